#pragma once
// The game's sound effects by number and its one background music track, honouring the player's switches:
// music and effects each on or off, and "SoundOFF", which an older save may hold alone and which means
// both off. A Sound node also stands in every floor scene; no operation needs it.
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

class Sound : public engine::Node {
  public:
    // Effect numbers, named by what they are mostly used for.
    static constexpr int kAdWindowAction = 0;
    static constexpr int kMenuButton = 2;
    static constexpr int kRecordsList = 3;
    static constexpr int kAlert = 4;
    static constexpr int kLevelUp = 5;
    static constexpr int kDoorBell = 6;
    static constexpr int kBinderDown = 7;
    static constexpr int kInfoButton = 8;
    static constexpr int kMapButton = 9;
    static constexpr int kUnlockButton = 10;
    static constexpr int kConfirm = 11;
    static constexpr int kMapDown = 12;
    static constexpr int kIntroWindow = 14;
    static constexpr int kDoorSign = 15;
    static constexpr int kDoorOpen = 16;
    static constexpr int kShareShutter = 17;
    static constexpr int kCoin = 18;
    static constexpr int kCursor = 19;
    static constexpr int kNoMoney = 20;
    static constexpr int kMapEvent = 21;
    // A bake done during play: the bread comes out of the oven.
    static constexpr int kOvenDone = 22;

    // The only music track.
    static constexpr int kMainBGM = 0;
    static constexpr const char* kMainBGMFile = "BGM2.mp3";
    static constexpr float kMusicVolume = 0.25f;

    static engine::Ptr<Sound> create();
    const char* className() const override { return "Sound"; }

    // Loads every effect file ahead of its first use.
    static void preLoadGameEffect();
    static void preLoadGameBackBGM(const char* file);
    // Plays effect n once; silent while sound is switched off.
    static void playerEffect(int n);
    // Starts music n, looping, at the volume the sound switch allows.
    static void playerBackBGM(int n);
    static void musicNO();
    static void musicYES();

    // The player's switches as saved: each is off when its own key says so or "SoundOFF" does.
    static bool musicOff();
    static bool effectsOff();
    // Saves one switch, keeping the other as it reads, and "SoundOFF" true exactly while both are off;
    // the music's volume follows at once.
    static void setMusicOff(bool off);
    static void setEffectsOff(bool off);
    // The music's volume as the switches allow it (after the background, say).
    static void applyMusicSwitch();

    // The volume effect n plays at with sound on, or a negative value for a number without a sound.
    static float effectVolume(int n);
    // The file effect n plays, or null for a number without a sound.
    static const char* effectFile(int n);

  protected:
    // Made only through create().
    friend struct engine::Creation;
    Sound() = default;
};
