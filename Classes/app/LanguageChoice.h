#pragma once
// The language the player chose on the settings card: the device's (the saved "language" empty), English
// or Japanese. It is applied at each launch before the first text is read, and at once when chosen; the
// device's language is what the platform gave the launch (the desktop's, or --lang).
#include <string>

namespace LanguageChoice {

// Saved values.
inline constexpr const char* kDevice = "";
inline constexpr const char* kEnglish = "en";
inline constexpr const char* kJapanese = "ja";

// At launch: remembers the device's language and plays the saved choice; a saved value that is none of
// the three is logged once and read as the device's.
void applySaved();
// The choice as saved and applied: kDevice, kEnglish or kJapanese.
std::string current();
// Saves the choice and plays it from the next text read; the screens showing are the caller's to rebuild.
void choose(const std::string& choice);

}  // namespace LanguageChoice
