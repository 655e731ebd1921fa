// Sound effects and one music track on SDL_mixer.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>  // Required for: dlopen(), dlsym()

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/AudioDevice.h"

namespace engine {

// Owns its chunk: loadSound makes the pair and freeSound frees both.
struct AudioDevice::Sound {
    Mix_Chunk* chunk = nullptr;
};
struct AudioDevice::Track {
    Mix_Music* music = nullptr;
};

namespace {
constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kMixingChannels = 16;
constexpr int kDecoders = MIX_INIT_MP3 | MIX_INIT_OGG;

// The subsystem can be up while no device is open, so the two steps are remembered apart.
struct DeviceState {
    bool sdlAudio = false;
    bool open = false;
};

DeviceState& device() {
    static DeviceState state;
    return state;
}

// ALSA's error handler, as its documentation declares snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

extern "C" void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// SDL probes ALSA on a machine with no sound card, and ALSA prints a screenful of its configuration
// errors to standard error before SDL gives up; the game's own line says that sound is silent, and why.
// SDL loads ALSA at run time, so the library is opened here the same way (and kept open, so SDL finds
// it with the quiet handler in place); without ALSA there is nothing to quiet.
void quietAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(ignoreAlsaError);
}

// Maps 0 to 1 onto SDL_mixer's 0 to 128, rounded to the nearest step: 0.3 gives 38.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}
}  // namespace

bool AudioDevice::open(bool silent) {
    DeviceState& d = device();
    if (d.open) return true;
    // SDL's dummy driver takes every sound and plays none.
    if (silent) setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!d.sdlAudio) {
        if (const char* driver = std::getenv("SDL_AUDIODRIVER"); !driver || std::strcmp(driver, "dummy") != 0)
            quietAlsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            logInfo(std::string("audio: no audio system (") + SDL_GetError() + "); sound is silent");
            return false;
        }
        d.sdlAudio = true;
    }
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
        logInfo(std::string("audio: no output device (") + Mix_GetError() + "); sound is silent");
        return false;
    }
    d.open = true;
    if ((Mix_Init(kDecoders) & MIX_INIT_MP3) == 0)
        logWarning("audio: no MP3 decoder; .mp3 files stay silent");
    Mix_AllocateChannels(kMixingChannels);
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0) {
        logInfo("audio: SDL's dummy driver is in use; sound is silent");
    } else {
        logInfo(std::string("audio: playing through ") + (driver ? driver : "an unnamed driver"));
    }
    return true;
}

void AudioDevice::close() {
    DeviceState& d = device();
    if (d.open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (d.sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Cleared flags let open start afresh and make a second close do nothing.
    d = {};
}

AudioDevice::Sound* AudioDevice::loadSound(const std::string& path, std::string& error) {
    // Mix_LoadWAV converts the samples to the device's format, so the device has to be open
    // before.
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        error = Mix_GetError();
        return nullptr;
    }
    return new Sound{chunk};
}

void AudioDevice::freeSound(Sound* sound) {
    if (!sound) return;
    Mix_FreeChunk(sound->chunk);
    delete sound;
}

void AudioDevice::playSound(Sound* sound) {
    if (!sound) return;
    // Channel -1 means the first free one. When all 16 are busy the call fails, and the sound that
    // has played longest is cut off for the new one.
    if (Mix_PlayChannel(-1, sound->chunk, 0) < 0) {
        const int oldest = Mix_GroupOldest(-1);
        if (oldest >= 0) Mix_PlayChannel(oldest, sound->chunk, 0);
    }
}

void AudioDevice::setSoundVolume(float volume) {
    // The volume belongs to the channels, so sounds started later get it too.
    if (device().open) Mix_Volume(-1, mixerVolume(volume));
}

void AudioDevice::stopSounds() {
    if (device().open) Mix_HaltChannel(-1);
}

AudioDevice::Track* AudioDevice::loadTrack(const std::string& path, std::string& error) {
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        error = Mix_GetError();
        return nullptr;
    }
    return new Track{music};
}

void AudioDevice::freeTrack(Track* track) {
    if (!track) return;
    Mix_FreeMusic(track->music);
    delete track;
}

bool AudioDevice::playTrack(Track* track, bool loop, std::string& error) {
    if (!track) return false;
    // Here 1 plays the music once and -1 repeats it without end, unlike Mix_PlayChannel, where 0
    // plays a sound once.
    if (Mix_PlayMusic(track->music, loop ? -1 : 1) != 0) {
        error = Mix_GetError();
        return false;
    }
    return true;
}

void AudioDevice::stopTrack() {
    if (device().open) Mix_HaltMusic();
}

void AudioDevice::setTrackVolume(float volume) {
    if (device().open) Mix_VolumeMusic(mixerVolume(volume));
}

}  // namespace engine
