#pragma once
// The machine's sound output: decoded effects on mixing channels and one streamed music track.
#include <string>

namespace engine {

class AudioDevice {
  public:
    // Decoded by the back end.
    struct Sound;
    struct Track;

    // Opens the output (a silent one when asked); false, logged, when there is none.
    static bool open(bool silent);
    // Stops everything and closes the output; sounds and tracks must be freed first.
    static void close();

    // Null, with the reason in error, when the file cannot be decoded.
    static Sound* loadSound(const std::string& path, std::string& error);
    static void freeSound(Sound* sound);
    // Plays once; when every channel is busy the oldest effect gives way.
    static void playSound(Sound* sound);
    static void setSoundVolume(float volume);
    static void stopSounds();

    static Track* loadTrack(const std::string& path, std::string& error);
    static void freeTrack(Track* track);
    // Replaces any playing track; false, with the reason in error, when it cannot start.
    static bool playTrack(Track* track, bool loop, std::string& error);
    static void stopTrack();
    static void setTrackVolume(float volume);
};

}  // namespace engine
