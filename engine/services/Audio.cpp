/*
 * Loads, caches and plays sounds through AudioDevice, keeping a record of requests whether or not
 * a device is open. The calls share the AudioState of the current launch scope. An effect or track
 * goes from the game's file name to a full path, a one-time structure check, the decoder and then
 * a cache, so later plays skip all of these. The cached handles belong to the open device:
 * shutdown stops playback, frees them and only then closes it. Volumes and the record live outside
 * the device and can be set before init.
 */
#include "engine/services/Audio.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/assets/FileUtils.h"
#include "engine/core/LaunchStateImpl.h"
#include "engine/core/Log.h"
#include "engine/platform/AudioDevice.h"
#include "engine/services/SoundFileCheck.h"

namespace engine {

struct AudioState {
    // Stays true when opening the device failed, so init does not try again until shutdown has
    // run.
    bool started = false;
    bool deviceOpen = false;
    float effectsVolume = 1.0f;
    float musicVolume = 1.0f;
    // Keyed by the name the game gave, not the full path. A null value marks a file that was found
    // but failed to load.
    std::map<std::string, AudioDevice::Sound*> effects;
    std::map<std::string, AudioDevice::Track*> tracks;
    std::set<std::string> looked;  // sound files whose structure has been looked at
    AudioRecord record;
};

// Instantiated here because AudioState is complete only in this file; the header just declares it.
template class LaunchScope<AudioState>;

namespace {

AudioState& state() {
    return Audio::Scope::current();
}

// The full path of a sound file; the first time, its structure is looked at too, so a damaged file is told
// even where nothing decodes it.
std::string checkedPath(const std::string& file, bool* damaged = nullptr) {
    const std::string path = FileUtils::fullPathForFilename(file);
    // An empty path means the file was not found. It is not entered in looked, so a file that
    // turns up later still gets its check.
    if (path.empty() || !state().looked.insert(path).second) return path;
    if (auto bytes = FileUtils::readBytes(path)) {
        if (std::string problem = soundFileProblem(*bytes, path); !problem.empty()) {
            logWarningOnce("sound " + path + ": damaged (" + problem + ")");
            // Set only on the first look at a path; later calls leave it untouched, so the caller
            // must start it as false.
            if (damaged) *damaged = true;
        }
    }
    return path;
}

float clampVolume(float volume) {
    // NaN is handled apart because std::clamp would pass it through; 1.5 becomes 1 and -2 becomes
    // 0.
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

AudioDevice::Sound* loadedEffect(const std::string& file) {
    AudioState& s = state();
    if (const auto it = s.effects.find(file); it != s.effects.end()) return it->second;
    bool damaged = false;
    const std::string path = checkedPath(file, &damaged);
    // Returns before anything is cached, so a file that is missing now is looked for again on the
    // next call.
    if (path.empty() || !s.deviceOpen) return nullptr;
    std::string error;
    AudioDevice::Sound* chunk = AudioDevice::loadSound(path, error);
    if (!chunk && !damaged) logWarningOnce("sound " + path + ": cannot be decoded (" + error + ")");
    // A failed load is remembered as null so the file is not decoded again every time it is played.
    s.effects.emplace(file, chunk);
    return chunk;
}

AudioDevice::Track* loadedTrack(const std::string& file) {
    AudioState& s = state();
    if (const auto it = s.tracks.find(file); it != s.tracks.end()) return it->second;
    bool damaged = false;
    const std::string path = checkedPath(file, &damaged);
    if (path.empty() || !s.deviceOpen) return nullptr;
    std::string error;
    AudioDevice::Track* music = AudioDevice::loadTrack(path, error);
    if (!music && !damaged) logWarningOnce("music " + path + ": cannot be decoded (" + error + ")");
    // The entry, null or not, also tells startArrivedMusic that this track's file was found and
    // tried.
    s.tracks.emplace(file, music);
    return music;
}

}  // namespace

void Audio::init(bool silent) {
    AudioState& s = state();
    if (s.started) return;
    s.started = true;
    s.deviceOpen = AudioDevice::open(silent);
    if (!s.deviceOpen) return;
    // Volumes set before the device opened were only stored, so they are handed over now.
    AudioDevice::setSoundVolume(s.effectsVolume);
    AudioDevice::setTrackVolume(s.musicVolume);
}

bool Audio::hasDevice() {
    return state().deviceOpen;
}

void Audio::shutdown() {
    AudioState& s = state();
    if (s.deviceOpen) {
        AudioDevice::stopSounds();
        AudioDevice::stopTrack();
    }
    // Runs after playback has stopped and before the device closes. Entries of failed loads are
    // null and are passed on as well.
    for (auto& [file, chunk] : s.effects) AudioDevice::freeSound(chunk);
    for (auto& [file, music] : s.tracks) AudioDevice::freeTrack(music);
    s.effects.clear();
    s.tracks.clear();
    s.record.musicPlaying = false;
    // Tied to started rather than deviceOpen, so close is also called after a failed open.
    if (s.started) AudioDevice::close();
    s.deviceOpen = false;
    s.started = false;
}

void Audio::preloadEffect(const std::string& file) {
    if (state().deviceOpen) {
        loadedEffect(file);
    } else {
        checkedPath(file);  // still tells the log about a missing or damaged file
    }
}

void Audio::playEffect(const std::string& file) {
    AudioState& s = state();
    // Recorded before loading, so a missing or undecodable effect still counts as played.
    s.record.lastEffect = file;
    s.record.lastEffectVolume = s.effectsVolume;
    ++s.record.effectsPlayed;
    AudioDevice::Sound* chunk = s.deviceOpen ? loadedEffect(file) : nullptr;
    if (!chunk) {
        if (!s.deviceOpen) checkedPath(file);
        return;
    }
    AudioDevice::playSound(chunk);
}

void Audio::setEffectsVolume(float volume) {
    AudioState& s = state();
    s.effectsVolume = clampVolume(volume);
    if (s.deviceOpen) AudioDevice::setSoundVolume(s.effectsVolume);
}

float Audio::effectsVolume() {
    return state().effectsVolume;
}

void Audio::preloadMusic(const std::string& file) {
    if (state().deviceOpen) {
        loadedTrack(file);
    } else {
        checkedPath(file);
    }
}

void Audio::playMusic(const std::string& file, bool loop) {
    AudioState& s = state();
    s.record.music = file;
    // Set before the file is found, and left set when it is not: startArrivedMusic relies on this
    // to know what to start later.
    s.record.musicPlaying = true;
    s.record.musicLooping = loop;
    ++s.record.musicStarts;
    AudioDevice::Track* music = s.deviceOpen ? loadedTrack(file) : nullptr;
    if (!music) {
        if (!s.deviceOpen) checkedPath(file);
        return;
    }
    std::string error;
    if (!AudioDevice::playTrack(music, loop, error)) {
        logWarningOnce("music " + file + ": cannot be played (" + error + ")");
        return;
    }
    AudioDevice::setTrackVolume(s.musicVolume);
}

void Audio::startArrivedMusic() {
    AudioState& s = state();
    // A cached entry means playMusic or a preload already reached the file. If the file is still
    // missing, loadedTrack caches nothing and the next call tries again. A late start does not
    // raise musicStarts.
    if (!s.deviceOpen || !s.record.musicPlaying || s.tracks.count(s.record.music)) return;
    AudioDevice::Track* music = loadedTrack(s.record.music);
    std::string error;
    if (music && AudioDevice::playTrack(music, s.record.musicLooping, error))
        AudioDevice::setTrackVolume(s.musicVolume);
}

void Audio::stopMusic() {
    AudioState& s = state();
    s.record.musicPlaying = false;
    if (s.deviceOpen) AudioDevice::stopTrack();
}

void Audio::setMusicVolume(float volume) {
    AudioState& s = state();
    s.musicVolume = clampVolume(volume);
    if (s.deviceOpen) AudioDevice::setTrackVolume(s.musicVolume);
}

float Audio::musicVolume() {
    return state().musicVolume;
}

const AudioRecord& Audio::record() {
    return state().record;
}

void Audio::resetRecord() {
    AudioRecord& record = state().record;
    // Built from defaults with the three music fields copied back, so a field added to AudioRecord
    // is cleared unless it is copied here too.
    AudioRecord fresh;
    fresh.music = record.music;
    fresh.musicPlaying = record.musicPlaying;
    fresh.musicLooping = record.musicLooping;
    record = fresh;
}

}  // namespace engine
