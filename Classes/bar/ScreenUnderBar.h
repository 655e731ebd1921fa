#pragma once
// A screen the bar switches to whose lists and dialogs call on the bar later (take a price and count it
// down, take a badge off, hide the buttons for a while): the bar hands itself to the screen it puts under
// it, and the screen hands it on to what it opens.
class InfomationLayer;

class ScreenUnderBar {
  public:
    virtual void setInfomationLayer(InfomationLayer* bar) = 0;

  protected:
    ScreenUnderBar() = default;
    ScreenUnderBar(const ScreenUnderBar&) = default;
    ScreenUnderBar& operator=(const ScreenUnderBar&) = default;
    // Never deleted through this face: the screen is a node, owned as one.
    ~ScreenUnderBar() = default;
};
