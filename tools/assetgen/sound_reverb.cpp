/*
 * Gives a looping stereo piece the echo of a small room. Each side has its own Room, in which four
 * damped Combs run in parallel and their sum passes through two AllPasses in series. Both rooms
 * hear the same mono mix, and the echo is gathered in separate buffers before any of it is added
 * to the music.
 */
#include "sound_reverb.h"

#include <array>
#include <cstddef>
#include <vector>

namespace sound {

namespace {

class Comb {
  public:
    explicit Comb(std::size_t delay) : line_(delay, 0.0f) {}
    float process(float in) {
        // The slot is read before it is overwritten, so a sample comes back exactly one line
        // length later.
        const float out = line_[pos_];
        damped_ = out * (1 - kDamp) + damped_ * kDamp;  // walls soak up the highs
        line_[pos_] = in + damped_ * kFeedback;
        pos_ = (pos_ + 1) % line_.size();
        return out;
    }

  private:
    static constexpr float kFeedback = 0.78f;
    static constexpr float kDamp = 0.35f;
    std::vector<float> line_;
    std::size_t pos_ = 0;
    float damped_ = 0;
};

class AllPass {
  public:
    explicit AllPass(std::size_t delay) : line_(delay, 0.0f) {}
    float process(float in) {
        const float delayed = line_[pos_];
        line_[pos_] = in + delayed * 0.5f;
        pos_ = (pos_ + 1) % line_.size();
        return delayed - in;
    }

  private:
    std::vector<float> line_;
    std::size_t pos_ = 0;
};

// One side of the room; the other side uses slightly longer lines so the two decorrelate.
class Room {
  public:
    explicit Room(std::size_t spread)
        : combs_{Comb(1116 + spread), Comb(1188 + spread), Comb(1277 + spread), Comb(1356 + spread)},
          allPasses_{AllPass(556 + spread), AllPass(441 + spread)} {}
    float process(float in) {
        float sum = 0;
        for (Comb& c : combs_) sum += c.process(in);
        for (AllPass& a : allPasses_) sum = a.process(sum);
        // Scales the sum of the four combs back to their average.
        return sum * 0.25f;
    }

  private:
    std::array<Comb, 4> combs_;
    std::array<AllPass, 2> allPasses_;
};

}  // namespace

void addLoopedRoom(Mono& left, Mono& right, double wet) {
    const std::size_t n = left.size();
    // The 23 extra samples, about half a millisecond, set the two sides apart.
    Room roomLeft(0), roomRight(23);
    std::vector<float> wetLeft(n), wetRight(n);
    // The rooms are not reset between passes, so the second starts with the loop's own tail still
    // ringing and overwrites the first.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            const float in = 0.5f * (left[i] + right[i]);
            wetLeft[i] = roomLeft.process(in);
            wetRight[i] = roomRight.process(in);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        left[i] += static_cast<float>(wet) * wetLeft[i];
        right[i] += static_cast<float>(wet) * wetRight[i];
    }
}

}  // namespace sound
