// Sound effects and one looping music track on Web Audio. Browsers keep sound off until the player first
// touches the page, so the context starts suspended, wakes on the first tap, and music asked for before
// then starts at that moment. A hidden page is silent.
#include <emscripten.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AudioDevice.h"

namespace engine {

// Plays effects and a music track by passing integer ids to JavaScript, where one object on Module
// keeps the audio context, the decoded buffers and the two volume nodes. Loading reads the file
// here, hands its bytes to the browser and returns an id at once, while decoding finishes later.
// The webAudio functions need that object, so the methods other than open check playing() before
// calling them. While the device is silent or closed, sounds and tracks load with id 0 and playing
// them does nothing.
struct AudioDevice::Sound {
    int id = 0;
};
struct AudioDevice::Track {
    int id = 0;
};

namespace {
// Limits effects only; music has a source of its own and is not counted.
constexpr int kMixingChannels = 16;

// clang-format off
EM_JS(int, webAudioOpen, (int channels), {
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context) return 0;
    const a = { context: new Context(), buffers: new Map(), next: 1, playing: [], channels: channels,
                music: null, wanted: null };
    a.effects = a.context.createGain();
    a.effects.connect(a.context.destination);
    a.musicGain = a.context.createGain();
    a.musicGain.connect(a.context.destination);
    a.startMusic = () => {
        const w = a.wanted;
        if (!w || a.music || a.context.state !== "running" || !a.buffers.get(w.id)) return;
        const source = a.context.createBufferSource();
        source.buffer = a.buffers.get(w.id);
        source.loop = w.loop;
        source.connect(a.musicGain);
        source.start();
        a.music = source;
    };
    a.wake = () => {
        if (document.visibilityState === "hidden") return;
        if (a.context.state !== "running") a.context.resume().then(a.startMusic, () => {});
    };
    for (const kind of ["touchend", "pointerup", "mousedown", "keydown"])
        document.addEventListener(kind, a.wake, { capture: true });
    document.addEventListener("visibilitychange", () => {
        if (document.visibilityState === "hidden") a.context.suspend(); else a.wake();
    });
    Module.ostrenaAudio = a;
    return 1;
});

// The bytes are copied because decoding outlasts the call, and the caller's memory does not. The
// id maps to null until decoding ends, so playing it early does nothing. If webAudioForget removes
// the id meanwhile, the result is dropped. startMusic runs at the end in case this is the track
// being waited for.
EM_JS(int, webAudioDecode, (const unsigned char* bytes, int length, const char* name), {
    const a = Module.ostrenaAudio;
    const id = a.next++;
    const file = UTF8ToString(name);
    const copy = HEAPU8.slice(bytes, bytes + length).buffer;
    a.buffers.set(id, null);
    a.context.decodeAudioData(copy).then((buffer) => {
        if (!a.buffers.has(id)) return;
        a.buffers.set(id, buffer);
        a.startMusic();
    }, () => console.warn("[ostrena] warning: audio: " + file + " cannot be decoded by the browser; it stays silent"));
    return id;
});

// A source already playing keeps its buffer, so this does not cut it off.
EM_JS(void, webAudioForget, (int id), {
    Module.ostrenaAudio.buffers.delete(id);
});

// An effect asked for while the context is suspended or its file is still decoding is dropped, not
// queued as music is. Each play needs a new source, since a Web Audio source can start only once.
// With 16 playing, the next one stops the first in the list.
EM_JS(void, webAudioPlay, (int id), {
    const a = Module.ostrenaAudio;
    const buffer = a.buffers.get(id);
    if (!buffer || a.context.state !== "running") return;
    // When every channel is busy the oldest effect gives way.
    if (a.playing.length >= a.channels) a.playing.shift().stop();
    const source = a.context.createBufferSource();
    source.buffer = buffer;
    source.connect(a.effects);
    source.onended = () => { a.playing = a.playing.filter((s) => s !== source); };
    a.playing.push(source);
    source.start();
});

EM_JS(void, webAudioStopEffects, (), {
    const a = Module.ostrenaAudio;
    for (const source of a.playing) source.stop();
    a.playing = [];
});

// Stores the request in wanted and lets startMusic try it. That does nothing until the context
// runs and the buffer is decoded, so it is tried again after each decode and each resume.
EM_JS(void, webAudioPlayTrack, (int id, int loop), {
    const a = Module.ostrenaAudio;
    if (a.music) a.music.stop();
    a.music = null;
    a.wanted = { id: id, loop: loop !== 0 };
    a.startMusic();
});

// Clearing wanted matters as much as stopping: otherwise a later decode or wake would start the
// track after all.
EM_JS(void, webAudioStopTrack, (), {
    const a = Module.ostrenaAudio;
    if (a.music) a.music.stop();
    a.music = null;
    a.wanted = null;
});

// The volume sits on a lasting node, so it also holds for sounds started later.
EM_JS(void, webAudioVolume, (int music, double volume), {
    const a = Module.ostrenaAudio;
    (music ? a.musicGain : a.effects).gain.value = volume;
});

EM_JS(void, webAudioClose, (), {
    const a = Module.ostrenaAudio;
    if (!a) return;
    a.context.close();
    Module.ostrenaAudio = null;
});
// clang-format on

struct DeviceState {
    bool open = false;
    bool silent = false;
};

// One state serves the whole process, whichever AudioDevice method asks.
DeviceState& device() {
    static DeviceState state;
    return state;
}

bool playing() {
    return device().open && !device().silent;
}

// Returns 0 on failure, which no sound can have as its id because numbering starts at 1.
int decode(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return 0;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file),
                                           std::istreambuf_iterator<char>()};
    if (bytes.empty()) {
        error = path + " is empty";
        return 0;
    }
    // The browser decodes it in the background; a file it cannot decode is logged then and stays silent.
    return webAudioDecode(bytes.data(), static_cast<int>(bytes.size()), path.c_str());
}
}  // namespace

bool AudioDevice::open(bool silent) {
    DeviceState& d = device();
    // A second open keeps the mode of the first, even if it asks for a different one.
    if (d.open) return true;
    if (silent) {
        d = {true, true};
        logInfo("audio: silent, as asked");
        return true;
    }
    if (!webAudioOpen(kMixingChannels)) {
        logInfo("audio: this browser has no Web Audio; sound is silent");
        return false;
    }
    d = {true, false};
    logInfo("audio: playing through Web Audio from the first touch on");
    return true;
}

void AudioDevice::close() {
    // Must come before the reset, since playing() reads the state being cleared.
    if (playing()) webAudioClose();
    device() = {};
}

AudioDevice::Sound* AudioDevice::loadSound(const std::string& path, std::string& error) {
    // A handle with id 0 is not null, so callers do not take silence for a failed load.
    if (!playing()) return new Sound{0};
    const int id = decode(path, error);
    return id ? new Sound{id} : nullptr;
}

void AudioDevice::freeSound(Sound* sound) {
    // After close there is no buffer map left to clear, and only the handle is deleted.
    if (sound && sound->id && playing()) webAudioForget(sound->id);
    delete sound;
}

void AudioDevice::playSound(Sound* sound) {
    if (sound && sound->id && playing()) webAudioPlay(sound->id);
}

void AudioDevice::setSoundVolume(float volume) {
    if (playing()) webAudioVolume(0, volume);
}

void AudioDevice::stopSounds() {
    if (playing()) webAudioStopEffects();
}

AudioDevice::Track* AudioDevice::loadTrack(const std::string& path, std::string& error) {
    if (!playing()) return new Track{0};
    const int id = decode(path, error);
    return id ? new Track{id} : nullptr;
}

void AudioDevice::freeTrack(Track* track) {
    if (track && track->id && playing()) webAudioForget(track->id);
    delete track;
}

bool AudioDevice::playTrack(Track* track, bool loop, std::string&) {
    if (!track) return false;
    // Starts now, or once the file is decoded and the player has touched the page.
    if (track->id && playing()) webAudioPlayTrack(track->id, loop ? 1 : 0);
    // True means the request was accepted, not that anything is heard; only a null track gives
    // false.
    return true;
}

void AudioDevice::stopTrack() {
    if (playing()) webAudioStopTrack();
}

void AudioDevice::setTrackVolume(float volume) {
    if (playing()) webAudioVolume(1, volume);
}

}  // namespace engine
