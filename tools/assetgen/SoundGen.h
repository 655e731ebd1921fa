// The game's sound effects and background music, synthesised and written under their asset names.
#pragma once

#include <filesystem>

// Writes every sound effect and the music into outDir, and into pageDir the page's own copy of the music,
// smaller to fetch; logs each file it could not make and returns false if any is missing.
bool generateSounds(const std::filesystem::path& outDir, const std::filesystem::path& pageDir);
