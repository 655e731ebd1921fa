#pragma once
// The trophy book, a scene of its own opened from the other menu: three pages of medals (gold, bronze,
// silver) in an endless carousel starting on bronze, a header line that describes the medal last tapped,
// the completion percentage in the corner, and a back button to the other menu.
#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

class PageScrollLayer;

class TrophyLayer : public engine::Layer {
  public:
    // Where the book stands in its scene.
    static constexpr int kTag = 1;
    static constexpr int kZOrder = 5;
    // Children.
    static constexpr int kBoardTag = 18;
    static constexpr int kDescriptionTag = 114;
    static constexpr int kBackdropTag = 9801;
    static constexpr int kPagesZOrder = 5;

    // The book's scene; its back button replaces it with the scene backTo builds (the opener's).
    using BackTo = std::function<engine::Ptr<engine::Scene>()>;
    static engine::Ptr<engine::Scene> scene(BackTo backTo);
    static engine::Ptr<TrophyLayer> create();
    bool init() override;
    const char* className() const override { return "TrophyLayer"; }

    // Percent of the 24 trophies earned, rounded down.
    static int returnConpreNumber();
    // Shows text in the header line.
    void changeString(const std::string& text);
    // The back button: the board slides out and the other menu comes back.
    void removeAnimation();

    PageScrollLayer* pages() const { return pages_; }

  protected:
    // Made only through create().
    friend struct engine::Creation;
    TrophyLayer() = default;

  private:
    void leave();

    BackTo backTo_;
    PageScrollLayer* pages_ = nullptr;
    // The room for the description inside its strip.
    engine::Size descriptionBox_;
    bool hdScreen_ = false;
    bool leaving_ = false;
};
