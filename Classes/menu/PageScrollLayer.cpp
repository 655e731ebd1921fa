/*
 * Makes a few pages look like an endless row by numbering them virtually: currentScreen_ may be
 * any whole number, also a negative one, and pageIndexFor() folds it onto a real page. Swipes and
 * wheel notches end in moveToPage(), which slides the whole layer and lets setLayer() carry one
 * page to the other end of the row. layoutEnd_ is one past the last virtual page laid out, so with
 * n pages the row covers layoutEnd_ - n to layoutEnd_ - 1. The dots are drawn apart from the
 * pages, in visit().
 */
#include "PageScrollLayer.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

using engine::Ptr;
using engine::Vec2;

namespace {

// The C++ remainder takes the sign of v, so -1 % 3 is -1 and is lifted to 2. n must be above zero.
int floorMod(int v, int n) {
    const int r = v % n;
    return r < 0 ? r + n : r;
}

}  // namespace

Ptr<PageScrollLayer> PageScrollLayer::create(const std::vector<Ptr<engine::Layer>>& pages,
                                             float widthOffset) {
    Ptr<PageScrollLayer> layer(new PageScrollLayer());
    if (!layer->initWithLayers(pages, widthOffset)) return nullptr;
    return layer;
}

// Refuses an empty list and null pages before anything is set up: pageIndexFor() divides by the
// page count, and updatePages() uses each page unchecked.
bool PageScrollLayer::initWithLayers(const std::vector<Ptr<engine::Layer>>& pages, float widthOffset) {
    if (pages.empty()) {
        engine::logWarning("PageScrollLayer: asked to page through no pages at all");
        return false;
    }
    for (const auto& page : pages) {
        if (!page) {
            engine::logWarning("PageScrollLayer: one of the pages given is missing");
            return false;
        }
    }
    if (!engine::Layer::init()) return false;
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    stealTouches_ = true;
    // The slide starts after 30 points and onTouchMoved then measures afresh, so a steady swipe
    // has to travel about 30 + 100 points to turn the page.
    minimumTouchLengthToSlide_ = 30;
    minimumTouchLengthToChangePage_ = 100;
    showPagesIndicator_ = true;
    const engine::Size size = contentSize();
    pagesIndicatorPosition_ = {size.width * 0.5f, std::ceil(size.height * 0.125f)};
    currentScreen_ = 0;
    pagesWidthOffset_ = widthOffset;
    pages_ = pages;
    // Has to follow the offset and the page list, since the places are worked out from both.
    updatePages();
    return true;
}

// A layer 640 wide with an offset of 40 gives a step of 600, so neighbours stand closer than a
// full width; offset 0 sets them edge to edge.
float PageScrollLayer::pageStep() const {
    return contentSize().width - pagesWidthOffset_;
}

int PageScrollLayer::pageIndexFor(int v) const {
    return floorMod(v, getTotalScreens());
}

void PageScrollLayer::updatePages() {
    const engine::Size screen = engine::Director::instance().winSize();
    for (size_t i = 0; i < pages_.size(); ++i) {
        engine::Layer* page = pages_[i].get();
        page->setAnchorPoint({0, 0});
        page->setContentSize(screen);
        page->setPosition(static_cast<float>(i) * pageStep(), 0);
        // The tag is the page's index, by which setLayer() finds it again. A page that already has
        // a parent is only moved, so a second call adds nothing twice.
        if (!page->parent()) addChild(pages_[i], kPageZOrder, static_cast<int>(i));
    }
    layoutEnd_ = getTotalScreens();
}

Vec2 PageScrollLayer::positionForPageWithNumber(int v) const {
    return {-static_cast<float>(v) * pageStep(), 0};
}

// At step 640 a row at x = -960 gives p = 1.5 and ceil(1.0) = 1, while p = 1.6 gives ceil(1.1) =
// 2. A step of zero cannot be divided by, so the current page is returned.
int PageScrollLayer::pageNumberForPosition() const {
    const float step = pageStep();
    if (step == 0) return currentScreen_;
    const float p = -position().x / step;
    // Nearest integer with exact halves going down.
    return static_cast<int>(std::ceil(p - 0.5f));
}

// Does not call setLayer(), so it suits a page that already has its neighbours in place, such as
// page 1 of 3 right after updatePages().
void PageScrollLayer::selectPage(int v) {
    stopActionByTag(kMoveActionTag);
    setPosition(positionForPageWithNumber(v));
    currentScreen_ = v;
}

void PageScrollLayer::moveToPage(int v) {
    stopActionByTag(kMoveActionTag);
    engine::Action* move = runAction(engine::MoveTo::create(kPageMoveDuration, positionForPageWithNumber(v)));
    if (move) move->setTag(kMoveActionTag);
    // setLayer() compares v with the old currentScreen_ to learn the direction, so it must run
    // before the next line changes it.
    setLayer(v);
    currentScreen_ = v;
}

// Moves at most one page a call, so callers go one step at a time. Three pages cover 0 to 2 with
// layoutEnd_ 3; going from 1 to 2 puts page index 0 to the right of page 2 and makes layoutEnd_ 4.
// Going back to 1 then meets 4 - 3 = 1, and the same page returns to the left end.
void PageScrollLayer::setLayer(int v) {
    const int n = getTotalScreens();
    const float step = pageStep();
    if (v > currentScreen_ && v == layoutEnd_ - 1) {
        engine::Node* far = getChildByTag(pageIndexFor(layoutEnd_));
        engine::Node* front = getChildByTag(pageIndexFor(v));
        if (far && front) far->setPosition(front->position().x + step, 0);
        ++layoutEnd_;
    } else if (v <= currentScreen_ && v == layoutEnd_ - n) {
        engine::Node* far = getChildByTag(pageIndexFor(v - 1));
        engine::Node* front = getChildByTag(pageIndexFor(v));
        if (far && front) far->setPosition(front->position().x - step, 0);
        --layoutEnd_;
    }
}

bool PageScrollLayer::isTracked(const engine::Touch* touch) const {
    return trackedTouch_ && touch && trackedTouch_->id() == touch->id();
}

bool PageScrollLayer::onTouchBegan(engine::Touch* touch) {
    // One finger at a time: a second one is refused until the first has ended or been cancelled.
    if (trackedTouch_) return false;
    trackedTouch_ = Ptr<engine::Touch>(touch);
    swipeStartX_ = touch->location().x;
    sliding_ = false;
    return true;
}

void PageScrollLayer::onTouchMoved(engine::Touch* touch) {
    if (!isTracked(touch)) return;
    const float x = touch->location().x;
    if (!sliding_ && std::abs(x - swipeStartX_) >= minimumTouchLengthToSlide_) {
        sliding_ = true;
        // Measured from here on, the row starts to move from its own place and does not jump by
        // the distance that triggered the slide.
        swipeStartX_ = x;
        stopActionByTag(kMoveActionTag);
        if (stealTouches_) {
            // The swipe is ours now: whatever else holds this finger (a medal) is told it was cancelled.
            stealingInProgress_ = true;
            // Should the cancel reach this layer too, the flag makes onTouchCancelled() return at
            // once; otherwise it would drop the finger and snap the row back.
            engine::Director::instance().touchDispatcher().cancelOtherClaimers(touch, this);
            stealingInProgress_ = false;
        }
    }
    if (sliding_) setPosition(positionForPageWithNumber(currentScreen_).x + (x - swipeStartX_), 0);
}

void PageScrollLayer::onTouchEnded(engine::Touch* touch) {
    if (!isTracked(touch)) return;
    trackedTouch_ = nullptr;
    const float delta = touch->location().x - swipeStartX_;
    int target = currentScreen_;
    // On page 1 with step 640, a drag 150 to the left gives p = 1.23, which rounds to the current
    // page, so the direction decides and the target is 2. A drag of 400 rounds to 2 by itself.
    // Anything under the limit slides back to the current page.
    if (std::abs(delta) >= minimumTouchLengthToChangePage_) {
        target = pageNumberForPosition();
        if (target == currentScreen_) target += delta < 0 ? 1 : -1;
    }
    sliding_ = false;
    moveToPage(target);
}

void PageScrollLayer::onTouchCancelled(engine::Touch* touch) {
    if (stealingInProgress_ || !isTracked(touch)) return;
    trackedTouch_ = nullptr;
    sliding_ = false;
    selectPage(currentScreen_);
}

bool PageScrollLayer::onWheel(engine::Vec2, float steps) {
    if (!isRunning() || !isVisibleInTree() || trackedTouch_) return false;
    // Parts add up over calls: three moves of 0.4 make 1.2, which turns one page and keeps 0.2.
    wheelSteps_ += steps;
    // One page at a time, so the carousel moves its far page over before each step.
    for (; wheelSteps_ >= 1; wheelSteps_ -= 1) moveToPage(currentScreen_ - 1);
    for (; wheelSteps_ <= -1; wheelSteps_ += 1) moveToPage(currentScreen_ + 1);
    return true;
}

void PageScrollLayer::visit(engine::Renderer& renderer, const engine::Affine& parentTransform,
                            float parentOpacity) {
    // The pages go first, so the dots are drawn over them.
    engine::Layer::visit(renderer, parentTransform, parentOpacity);
    if (!showPagesIndicator_ || !isVisible()) return;
    // The dots stand in the parent's coordinates, so they stay put while the row slides.
    const int n = getTotalScreens();
    const float opacity = parentOpacity * static_cast<float>(this->opacity()) / 255.0f;
    for (int i = 0; i < n; ++i) {
        // Centres the row on the given point: three dots stand at -48, 0 and +48.
        const Vec2 centre{pagesIndicatorPosition_.x +
                              (static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f) * kDotSpacing,
                          pagesIndicatorPosition_.y};
        drawDot(renderer, parentTransform, centre, i == frontDot() ? kFrontDotColor : kDotColor, opacity);
    }
}

int PageScrollLayer::frontDot() const {
    const int n = getTotalScreens();
    if (n == 0) return 0;
    // With three pages and page 1 first, pages 1, 2 and 0 get dots 0, 1 and 2; adding n lifts the
    // negative remainder of page 0.
    return ((pageIndexFor(currentScreen_) - firstDotPage_) % n + n) % n;
}

void PageScrollLayer::drawDot(engine::Renderer& renderer, const engine::Affine& parentTransform, Vec2 centre,
                              engine::Color4B color, float opacity) const {
    // A round dot built from thin horizontal bands.
    constexpr int kBands = 9;
    const float radius = kDotSize / 2;
    const float band = kDotSize / kBands;
    for (int b = 0; b < kBands; ++b) {
        const float y = -radius + (static_cast<float>(b) + 0.5f) * band;
        // With size 18 there are nine bands of 2. The middle one has y = 0 and is 18 wide, the
        // outermost y = 8 and about 8.2 wide. The max keeps a rounding error from reaching the
        // root as a negative number.
        const float half = std::sqrt(std::max(0.0f, radius * radius - y * y));
        const engine::Affine at{
            1, 0, 0, 1, centre.x - half, centre.y - radius + static_cast<float>(b) * band};
        fillRect(renderer, {2 * half, band}, parentTransform * at, color, opacity);
    }
}

std::vector<engine::ShownContent> PageScrollLayer::shownContent() const {
    return {{"page", std::to_string(pageIndexFor(currentScreen_)), true},
            {"dot", std::to_string(frontDot()), true}};
}
