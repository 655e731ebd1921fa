#pragma once
// A modal explanation window with one OK button: the one-time tutorial page of the shop top and of the
// expansion map, and the help page that the dialogs' small introduction button opens. While it is open
// nothing beneath it receives touches.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

class InfomationLayer;

class TutorialWindow : public engine::Layer {
  public:
    static constexpr int kTouchPriority = -135;
    static constexpr int kMenuTouchPriority = -136;
    static constexpr int kMenuTag = 20;
    static constexpr int kMenuZOrder = 2;
    static constexpr int kBoardTag = 18;
    static constexpr int kBoardZOrder = 5;
    static constexpr int kPanelTag = 238;
    static constexpr int kPanelZOrder = 2;

    // Tutorial modes; 0 is a help page.
    static constexpr int kIntroductionMode = 0;
    static constexpr int kShopTopMode = 1;
    static constexpr int kButtleMapMode = 2;
    // Help pages.
    static constexpr int kGeneralPage = 1;
    static constexpr int kButtlePage = 2;
    static constexpr int kKaguPage = 3;

    // The window with its header board sliding in and its OK button hidden; the caller adds it and then
    // calls one of the two set-ups.
    static engine::Ptr<TutorialWindow> create();
    bool init() override;
    const char* className() const override { return "TutorialWindow"; }

    // Claims every touch, so nothing beneath the window reacts.
    bool onTouchBegan(engine::Touch*) override { return true; }

    // The tutorial page of the shop top (1) or the expansion map (2), under the bar of the screen that
    // opens it: the bar's buttons hide while the page is open.
    void initSetTutorial(int mode, InfomationLayer* bar);
    // A help page: 1 general, 2 store expansion, 3 furniture and tools.
    void initSetIntroduct(int page);
    // The screen that opened a tutorial page goes on when it closes: the shop top slides its menu in, the
    // map shows its menus.
    void setOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }

    // The OK button: the board slides out and the window closes.
    void removeAnimation();
    void removeLayer();
    void startAnimation();
    void showMenu();
    void playSound();

    int tutorialMode() const { return tutorialMode_; }
    bool restoresIcon() const { return restoreIcon_; }

  protected:
    // Made only through create().
    friend struct engine::Creation;
    TutorialWindow() = default;

  private:
    engine::Node* okMenu() const { return getChildByTag(kMenuTag); }
    // Fills the strip above the bottom panel that the bar's hidden buttons leave empty.
    void coverHiddenBarButtons(const InfomationLayer* bar);

    int tutorialMode_ = kIntroductionMode;
    bool restoreIcon_ = false;
    bool hdScreen_ = false;
    bool closing_ = false;
    // The bar over the screen that opened a tutorial page; its buttons were hidden for the page.
    engine::Ptr<InfomationLayer> bar_;
    bool hidBarButtons_ = false;
    std::function<void()> onClosed_;
};
