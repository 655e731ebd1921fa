// The sound file check on any bytes, under each name the game gives its sounds: it tells a problem or
// none, never a crash; a FLAC stream is looked at whatever the name.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/services/SoundFileCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    for (const char* name : {"effect.wav", "music.mp3", "other.ogg"})
        (void)engine::soundFileProblem(bytes, name);
    return 0;
}
