#pragma once
// Sound effects and one music track on the audio device. Without an output device everything still answers
// and records what was asked, silently, so the game and its tests run the same everywhere.
#include <string>

#include "engine/core/LaunchState.h"

namespace engine {

// What the game last asked of the audio player, for tests that have no device to listen to.
struct AudioRecord {
    std::string lastEffect;         // file name as the game gave it
    float lastEffectVolume = 0.0f;  // effects volume at the moment it started
    int effectsPlayed = 0;
    std::string music;          // the track started last
    bool musicPlaying = false;  // started and not stopped since
    bool musicLooping = false;
    int musicStarts = 0;
};

struct AudioState;

class Audio {
  public:
    // The sound of one launch: no device, full volumes, an empty record; init opens the device and shutdown
    // closes it before the scope ends.
    using Scope = LaunchScope<AudioState>;

    // Opens the output device (a silent one when asked); when there is none sound stays silent, logged once.
    static void init(bool silent = false);
    // Whether sound actually reaches a device (a silent one included).
    static bool hasDevice();
    // Closes the device and frees every loaded sound; the volumes and the record are kept.
    static void shutdown();

    // Loads an effect found through the search paths; a no-op when it is already loaded.
    static void preloadEffect(const std::string& file);
    // Plays an effect once, not looping, at the effects volume.
    static void playEffect(const std::string& file);
    // One volume for all effects, clamped to 0..1; effects still sounding take it too.
    static void setEffectsVolume(float volume);
    static float effectsVolume();

    static void preloadMusic(const std::string& file);
    // Starts the track (replacing any other), looping forever when loop is set, else playing it once.
    static void playMusic(const std::string& file, bool loop);
    static void stopMusic();
    // Starts the track asked for while its file was still on its way (a page fetching its sounds late),
    // now that files have arrived; nothing when it already plays or none is asked for.
    static void startArrivedMusic();
    // The music volume, clamped to 0..1; applies to the track playing now and to later ones.
    static void setMusicVolume(float volume);
    static float musicVolume();

    static const AudioRecord& record();
    // Clears the effect record and the counts; what music is playing stays as it is.
    static void resetRecord();
};

}  // namespace engine
