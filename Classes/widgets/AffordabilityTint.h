#pragma once
// Prices the player cannot pay yet, and the buttons that would pay them, are drawn faded, and brighten in
// the frame the saved money comes to cover them (while the bar is still counting up, say). A tap on a faded
// button still opens its card and the not-enough-money banner: the fading only tells, it never refuses.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

class AffordabilityTint : public engine::Node {
  public:
    // A faded price still reads on the light row cards and the brown text window.
    static constexpr std::uint8_t kUnaffordableOpacity = 110;
    static constexpr std::uint8_t kAffordableOpacity = 255;

    static engine::Ptr<AffordabilityTint> create();
    bool init() override;
    const char* className() const override { return "AffordabilityTint"; }

    // Fades the node while the saved money is below price; it is kept until the tint goes.
    void track(engine::Node* node, int price);
    // Tints what is tracked when the money moved since the last look.
    void update(float dt) override;
    void onEnter() override;

  protected:
    // Made only through create().
    friend struct engine::Creation;
    AffordabilityTint() = default;

  private:
    void apply(int money);

    struct Tracked {
        engine::Ptr<engine::Node> node;
        int price = 0;
    };
    std::vector<Tracked> tracked_;
    int tintedFor_ = 0;
    bool tinted_ = false;
};
