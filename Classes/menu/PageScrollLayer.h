#pragma once
// Full-screen pages side by side, one swipe per page, as an endless carousel: the page out of sight is
// moved from one end of the row to the other, so swiping on past the last page brings back the first.
// A row of dots under the pages shows which one is in front.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"

class PageScrollLayer : public engine::Layer {
  public:
    static constexpr int kTouchPriority = -129;
    static constexpr int kPageZOrder = 2;
    static constexpr float kPageMoveDuration = 0.3f;
    static constexpr float kDotSpacing = 48;
    static constexpr float kDotSize = 18;
    static constexpr engine::Color4B kDotColor{150, 150, 150, 255};
    static constexpr engine::Color4B kFrontDotColor{255, 255, 255, 255};

    // The pages in their order (at least one); the list is copied.
    static engine::Ptr<PageScrollLayer> create(const std::vector<engine::Ptr<engine::Layer>>& pages,
                                               float widthOffset);
    bool initWithLayers(const std::vector<engine::Ptr<engine::Layer>>& pages, float widthOffset);
    const char* className() const override { return "PageScrollLayer"; }

    // Centre of the dot row, in the parent's coordinates.
    void setPagesIndicatorPosition(engine::Vec2 point) { pagesIndicatorPosition_ = point; }
    engine::Vec2 pagesIndicatorPosition() const { return pagesIndicatorPosition_; }
    void setShowPagesIndicator(bool show) { showPagesIndicator_ = show; }
    // The page whose dot stands first (leftmost); the others follow in the swiping order, so a book that
    // opens on that page has its white dot on the first dot. Page 0 unless set.
    void setFirstDotPage(int index) { firstDotPage_ = index; }
    // Which dot (0 leftmost) is white: the one of the page in front.
    int frontDot() const;

    // Virtual page v in front at once.
    void selectPage(int v);
    // Slides virtual page v to the front; also the entry point for paging without a swipe.
    void moveToPage(int v);
    int getTotalScreens() const { return static_cast<int>(pages_.size()); }
    engine::Vec2 positionForPageWithNumber(int v) const;
    // The virtual page nearest the row's present place; exact halves go to the lower number.
    int pageNumberForPosition() const;
    // Lays the pages out from virtual page 0.
    void updatePages();
    // Moves the page beyond the far end of the row over to the near end when v needs it there.
    void setLayer(int v);

    int currentScreen() const { return currentScreen_; }
    // Index of the page showing at virtual page v.
    int pageIndexFor(int v) const;
    // The distance between neighbouring pages.
    float pageStep() const;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    // On the desktop each notch of the mouse wheel turns one page: towards the player the next one.
    bool onWheel(engine::Vec2 point, float steps) override;

    void visit(engine::Renderer& renderer, const engine::Affine& parentTransform,
               float parentOpacity) override;
    std::vector<engine::ShownContent> shownContent() const override;

  protected:
    // Made only through create().
    friend struct engine::Creation;
    PageScrollLayer() = default;

  private:
    static constexpr int kMoveActionTag = 8201;
    bool isTracked(const engine::Touch* touch) const;
    void drawDot(engine::Renderer& renderer, const engine::Affine& parentTransform, engine::Vec2 centre,
                 engine::Color4B color, float opacity) const;

    std::vector<engine::Ptr<engine::Layer>> pages_;
    float pagesWidthOffset_ = 0;
    int currentScreen_ = 0;
    int layoutEnd_ = 0;
    float minimumTouchLengthToSlide_ = 30;
    float minimumTouchLengthToChangePage_ = 100;
    bool stealTouches_ = true;
    bool showPagesIndicator_ = true;
    engine::Vec2 pagesIndicatorPosition_;
    engine::Ptr<engine::Touch> trackedTouch_;
    float swipeStartX_ = 0;
    bool sliding_ = false;
    bool stealingInProgress_ = false;
    int firstDotPage_ = 0;
    float wheelSteps_ = 0;  // a touchpad's part notches, until they make a whole one
};
