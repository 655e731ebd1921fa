#pragma once
// Texts and text-bearing image names in the device's language, from "Localizable.strings" of "ja.lproj"
// (Japanese devices) or "Base.lproj" (every other language). Every call carries its own fallback.
#include <map>
#include <string>
#include <string_view>

// A localised text or image: its key in the strings table and what the game shows when the table has none.
struct LocalizedName {
    const char* key;
    const char* fallback;
};

class Localize {
  public:
    Localize() = delete;

    // The value for key, or fallback when the table has none (or cannot be read at all).
    static std::string LocalizedString(std::string_view key, std::string_view fallback);
    static std::string LocalizedString(const LocalizedName& name) {
        return LocalizedString(name.key, name.fallback);
    }

    // The buttons several screens share.
    static constexpr LocalizedName kBackButton{"backbutton", "back-button.png"};
    static constexpr LocalizedName kBackButtonPressed{"backbutton2", "back-button-hover.png"};
    // The dialogs' no button, the same picture as back under its own keys.
    static constexpr LocalizedName kNoButton{"nobutton", "back-button.png"};
    static constexpr LocalizedName kNoButtonPressed{"nobutton2", "back-button-hover.png"};
    static constexpr LocalizedName kYesButton{"yesbutton", "ok-button.png"};
    static constexpr LocalizedName kYesButtonPressed{"yesbutton2", "ok-button-hover.png"};
    // The badge on a button or item that has something new.
    static constexpr LocalizedName kNewMark{"newmark", "new-mark.png"};

    // Lines of a strings file that are neither an entry ("key" = "value";), a comment nor blank, or that
    // are not UTF-8: a damaged or cut file.
    struct StringsProblems {
        int badLines = 0;
        int firstBadLine = 0;  // 1-based
    };
    // Fills a table from the text of a strings file; the first entry of a key wins. Bad lines are counted
    // in problems when given.
    static void parseStrings(std::string_view content, std::map<std::string, std::string, std::less<>>& table,
                             StringsProblems* problems = nullptr);
    // The language directory for a device language code.
    static const char* languageDirectory(std::string_view languageCode);
    // True when the device language reads the Japanese table; the item lists follow the same choice.
    static bool japaneseDevice();

    // Forgets the loaded table, as a new process would.
    static void reset();
};
