// The game's text font, shipped with the assets: "HiraKakuProN-W6" is played by Noto Sans CJK JP Bold.
#pragma once

#include <filesystem>

// Copies the bold Japanese gothic and its licence into outDir/fonts; logs and returns false when the font
// is missing, unreadable or not the Japanese face first.
bool packageFont(const std::filesystem::path& outDir);
