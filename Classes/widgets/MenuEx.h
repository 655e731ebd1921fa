#pragma once
// A menu that refuses touches beginning outside its clip rectangle, so that list items scrolled out of the
// visible part of a list cannot be pressed.
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/input/Menu.h"

class MenuEx : public engine::Menu {
  public:
    // An empty menu with no clip rectangle: it takes touches anywhere, like a plain menu.
    static engine::Ptr<MenuEx> create();
    // A menu of the items, tagged 0, 1, 2 ... in order.
    static engine::Ptr<MenuEx> createWithArray(const std::vector<engine::Ptr<engine::MenuItem>>& items);
    const char* className() const override { return "MenuEx"; }

    // In world points; a rectangle of zero width or height clips nothing.
    void setClipRect(const engine::Rect& rect) { clipRect_ = rect; }
    const engine::Rect& clipRect() const { return clipRect_; }

    bool onTouchBegan(engine::Touch* touch) override;

  protected:
    // Made only through create().
    friend struct engine::Creation;
    MenuEx() = default;

  private:
    engine::Rect clipRect_;
};
