#include "engine/services/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "engine/assets/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kMixingChannels = 16;
constexpr int kDecoders = MIX_INIT_MP3 | MIX_INIT_OGG;

struct AudioState {
    bool sdlAudio = false;
    bool deviceOpen = false;
    float effectsVolume = 1.0f;
    float musicVolume = 1.0f;
    std::map<std::string, Mix_Chunk*> effects;
    std::map<std::string, Mix_Music*> tracks;
    AudioRecord record;
};

AudioState& state() {
    static AudioState s;
    return s;
}

float clampVolume(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

Mix_Chunk* loadedEffect(const std::string& file) {
    AudioState& s = state();
    if (const auto it = s.effects.find(file); it != s.effects.end()) return it->second;
    const std::string path = FileUtils::fullPathForFilename(file);
    if (path.empty() || !s.deviceOpen) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) logWarningOnce("sound " + path + ": cannot be decoded (" + Mix_GetError() + ")");
    // A failed load is remembered as null so the file is not decoded again every time it is played.
    s.effects.emplace(file, chunk);
    return chunk;
}

Mix_Music* loadedTrack(const std::string& file) {
    AudioState& s = state();
    if (const auto it = s.tracks.find(file); it != s.tracks.end()) return it->second;
    const std::string path = FileUtils::fullPathForFilename(file);
    if (path.empty() || !s.deviceOpen) return nullptr;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) logWarningOnce("music " + path + ": cannot be decoded (" + Mix_GetError() + ")");
    s.tracks.emplace(file, music);
    return music;
}

}  // namespace

void Audio::init() {
    AudioState& s = state();
    if (s.sdlAudio) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logInfo(std::string("audio: no audio system (") + SDL_GetError() + "); sound is silent");
        return;
    }
    s.sdlAudio = true;
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
        logInfo(std::string("audio: no output device (") + Mix_GetError() + "); sound is silent");
        return;
    }
    s.deviceOpen = true;
    if ((Mix_Init(kDecoders) & MIX_INIT_MP3) == 0)
        logWarning("audio: no MP3 decoder; .mp3 files stay silent");
    Mix_AllocateChannels(kMixingChannels);
    Mix_Volume(-1, mixerVolume(s.effectsVolume));
    Mix_VolumeMusic(mixerVolume(s.musicVolume));
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0) {
        logInfo("audio: SDL's dummy driver is in use; sound is silent");
    } else {
        logInfo(std::string("audio: playing through ") + (driver ? driver : "an unnamed driver"));
    }
}

bool Audio::hasDevice() {
    return state().deviceOpen;
}

void Audio::shutdown() {
    AudioState& s = state();
    if (s.deviceOpen) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (auto& [file, chunk] : s.effects) Mix_FreeChunk(chunk);
    for (auto& [file, music] : s.tracks) Mix_FreeMusic(music);
    s.effects.clear();
    s.tracks.clear();
    s.record.musicPlaying = false;
    if (s.deviceOpen) {
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (s.sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.deviceOpen = false;
    s.sdlAudio = false;
}

void Audio::preloadEffect(const std::string& file) {
    if (state().deviceOpen) {
        loadedEffect(file);
    } else {
        FileUtils::fullPathForFilename(file);  // still tells the log about a missing file
    }
}

void Audio::playEffect(const std::string& file) {
    AudioState& s = state();
    s.record.lastEffect = file;
    s.record.lastEffectVolume = s.effectsVolume;
    ++s.record.effectsPlayed;
    Mix_Chunk* chunk = s.deviceOpen ? loadedEffect(file) : nullptr;
    if (!chunk) {
        if (!s.deviceOpen) FileUtils::fullPathForFilename(file);
        return;
    }
    // When every channel is busy the oldest effect gives way to the new one.
    if (Mix_PlayChannel(-1, chunk, 0) < 0) {
        const int oldest = Mix_GroupOldest(-1);
        if (oldest >= 0) Mix_PlayChannel(oldest, chunk, 0);
    }
}

void Audio::setEffectsVolume(float volume) {
    AudioState& s = state();
    s.effectsVolume = clampVolume(volume);
    if (s.deviceOpen) Mix_Volume(-1, mixerVolume(s.effectsVolume));
}

float Audio::effectsVolume() {
    return state().effectsVolume;
}

void Audio::preloadMusic(const std::string& file) {
    if (state().deviceOpen) {
        loadedTrack(file);
    } else {
        FileUtils::fullPathForFilename(file);
    }
}

void Audio::playMusic(const std::string& file, bool loop) {
    AudioState& s = state();
    s.record.music = file;
    s.record.musicPlaying = true;
    s.record.musicLooping = loop;
    ++s.record.musicStarts;
    Mix_Music* music = s.deviceOpen ? loadedTrack(file) : nullptr;
    if (!music) {
        if (!s.deviceOpen) FileUtils::fullPathForFilename(file);
        return;
    }
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        logWarningOnce("music " + file + ": cannot be played (" + Mix_GetError() + ")");
        return;
    }
    Mix_VolumeMusic(mixerVolume(s.musicVolume));
}

void Audio::stopMusic() {
    AudioState& s = state();
    s.record.musicPlaying = false;
    if (s.deviceOpen) Mix_HaltMusic();
}

void Audio::setMusicVolume(float volume) {
    AudioState& s = state();
    s.musicVolume = clampVolume(volume);
    if (s.deviceOpen) Mix_VolumeMusic(mixerVolume(s.musicVolume));
}

float Audio::musicVolume() {
    return state().musicVolume;
}

const AudioRecord& Audio::record() {
    return state().record;
}

void Audio::resetRecord() {
    AudioRecord& record = state().record;
    AudioRecord fresh;
    fresh.music = record.music;
    fresh.musicPlaying = record.musicPlaying;
    fresh.musicLooping = record.musicLooping;
    record = fresh;
}

}  // namespace engine
