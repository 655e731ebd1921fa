#pragma once
// A look at a sound file's own structure, without decoding it: a WAV whose chunks run past its end, an MP3
// whose frames break off or stop lining up, or a FLAC stream cut short, is damaged even where nothing
// decodes it (a silent run). A browser build may carry an effect as FLAC under its WAV name, since the
// browser decodes by content.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// What is wrong with the WAV, MP3 or FLAC file's structure, or empty when it holds together (or is of
// another kind, which is not looked at). FLAC is known by its first bytes, WAV and MP3 by the name.
std::string soundFileProblem(const std::vector<std::uint8_t>& bytes, const std::string& name);

}  // namespace engine
