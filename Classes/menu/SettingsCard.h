#pragma once
// The small settings card the other menu's sound button opens: music and effects each on or off, and the
// language (the device's, English or Japanese). Each choice is saved and played at once; a new language
// is handed to the other menu, which shows its screen again in it. Nothing beneath the card can be
// touched while it is open; its back button closes it.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class MenuItemSprite;
}  // namespace engine

class SettingsCard : public engine::Layer {
  public:
    // A child of the other menu, above its buttons.
    static constexpr int kTag = 1004;
    static constexpr int kZOrder = 20;
    static constexpr int kTouchPriority = -133;
    static constexpr int kMenuTouchPriority = -134;
    static constexpr int kMenuTag = 20;
    // Items of the menu, in menu order.
    static constexpr int kMusicOn = 0;
    static constexpr int kMusicOff = 1;
    static constexpr int kEffectsOn = 2;
    static constexpr int kEffectsOff = 3;
    static constexpr int kDeviceLanguage = 4;
    static constexpr int kEnglish = 5;
    static constexpr int kJapanese = 6;
    static constexpr int kClose = 7;

    static constexpr const char* kWindowImage = "settings-window.png";
    static constexpr const char* kChipFrame = "Settings-chip.png";
    static constexpr const char* kLitChipFrame = "Settings-chip-on.png";

    // What the card tells its opener: the sound switches changed, or a language was chosen.
    struct Callbacks {
        std::function<void()> soundChanged;
        std::function<void()> languageChosen;
    };
    static engine::Ptr<SettingsCard> create(Callbacks callbacks);
    bool init(Callbacks callbacks);
    const char* className() const override { return "SettingsCard"; }

    // Claims every touch that nothing above it took.
    bool onTouchBegan(engine::Touch*) override { return true; }

    // Lights the chips of the saved choices.
    void showChoices();
    engine::MenuItemSprite* item(int tag) const;
    // The texts the card shows, for the label-fit checks: its labels in the language played.
    static std::string chipText(int tag);

  protected:
    // Made only through create().
    friend struct engine::Creation;
    SettingsCard() = default;

  private:
    void choose(int tag);
    void close();

    Callbacks callbacks_;
};
