#pragma once
// A list's scroll bar: the sprite itself is the track and a thumb sprite rides on it. It is invisible until
// the list is touched, fades in while it is, fades out after, and its thumb follows the list's position.
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"

class MyScrollSprite : public engine::Sprite {
  public:
    // Action tags on the track and the thumb.
    static constexpr int kTrackFadeInTag = 101;
    static constexpr int kThumbFadeInTag = 102;
    static constexpr int kTrackFadeOutTag = 103;
    static constexpr int kThumbFadeOutTag = 104;

    static constexpr float kFadeInSeconds = 0.5f;
    static constexpr float kFadeOutSeconds = 1.0f;

    // A bar whose track is the image file; a missing file gives an empty track.
    static engine::Ptr<MyScrollSprite> create(const std::string& trackFile);
    const char* className() const override { return "MyScrollSprite"; }

    // Makes the thumb for a list that scrolls range points, at the top of the track, and hides the bar.
    void setScrollBar(int range);
    // Places the thumb for the content's y inside its view: -range at the top of the list, 0 at the bottom.
    void updateMoving(float y);
    void showScrollBar();
    void removeScrollBar();

    // The thumb image file for a range on the current screen class.
    static const char* thumbImageFor(int range, bool hdScreen);

    engine::Sprite* thumb() const { return thumb_; }
    int range() const { return range_; }
    int lowestY() const { return lowestY_; }
    int highestY() const { return highestY_; }
    float ratio() const { return ratio_; }

  protected:
    // Made only through create().
    friend struct engine::Creation;
    MyScrollSprite() = default;

  private:
    engine::Sprite* thumb_ = nullptr;
    int range_ = 0;
    int lowestY_ = 0;
    int highestY_ = 0;
    float ratio_ = 0;
};
