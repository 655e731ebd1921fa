#pragma once
// A look at a sound file's own structure, without decoding it: a WAV whose chunks run past its end, or an
// MP3 whose frames break off or stop lining up, is damaged even where nothing decodes it (a silent run).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// What is wrong with the WAV or MP3 file's structure, or empty when it holds together (or is of another
// kind, which is not looked at).
std::string soundFileProblem(const std::vector<std::uint8_t>& bytes, const std::string& name);

}  // namespace engine
