// The game's sound effects and background music, synthesised and written under their asset names.
#pragma once

#include <filesystem>

// Writes every sound effect and the music into outDir; logs each file it could not make and returns false
// if any is missing.
bool generateSounds(const std::filesystem::path& outDir);
