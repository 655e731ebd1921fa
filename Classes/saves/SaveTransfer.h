#pragma once
// Moving a bakery between devices: the whole saved store written to a save file and read back, judged
// key by key before anything of the current save is replaced.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Localize.h"
#include "engine/services/SaveFile.h"

class SaveTransfer {
  public:
    SaveTransfer() = delete;

    using Problem = engine::saveFile::Problem;

    // What the player is asked about before an import.
    struct Summary {
        int level = 0;
        int money = 0;
        int recipesOwned = 0;
        std::int64_t exportedAt = 0;  // wall-clock seconds
    };

    struct Checked {
        Problem problem = Problem::None;
        std::string detail;  // for the log
        Summary summary;
        std::vector<engine::UserDefaults::Entry> entries;
        bool ok() const { return problem == Problem::None; }
    };

    // The file a player's in-game export is written to: "ostrena-DATE-TIME.ostrena-save.json".
    static constexpr const char* kFilePrefix = "ostrena-";
    static constexpr const char* kFileSuffix = ".ostrena-save.json";

    // Reads and judges a save file (or its text): its format, its checksum, then every key the game
    // knows for its type and range. Keys the game does not know are kept as they are.
    static Checked checkFile(const std::string& path);
    static Checked checkText(std::string_view text);
    // Judges entries already read; used by both of the above.
    static Checked checkEntries(std::vector<engine::UserDefaults::Entry> entries, std::int64_t exportedAt);

    // The shared store as a save file's text, stamped now.
    static std::string exportText();
    // Writes the shared store to path, whole or not at all; false with the reason (logged) when it cannot.
    static bool exportTo(const std::string& path, std::string& error);
    // Replaces every key of the shared store with the checked entries, after a copy of the current save
    // is kept; false, logged, with the save unchanged, when it cannot.
    static bool importChecked(const Checked& checked);

    // Why a file was refused, in the player's language.
    static std::string reasonText(Problem problem);
    // The import question's text: level, money, recipes owned and when the file was written.
    static std::string questionText(const Summary& summary);
    // The result banner's text after an export, with the file's place.
    static std::string exportedText(const std::string& path);
    // What the player is told once an import is done.
    static std::string importedText(const Summary& summary);

    // Texts, by problem and for the question.
    static constexpr LocalizedName kReasonUnreadable{"saveUnreadable", "The file cannot be read."};
    static constexpr LocalizedName kReasonTooLarge{"saveTooLarge", "The file is too large to be a save."};
    static constexpr LocalizedName kReasonNotJson{"saveNotJson", "The file is not a save of this game."};
    static constexpr LocalizedName kReasonTruncated{"saveTruncated", "The save file is cut short."};
    static constexpr LocalizedName kReasonWrongVersion{"saveWrongVersion",
                                                       "The save file's format is not one this game reads."};
    static constexpr LocalizedName kReasonFutureVersion{
        "saveFutureVersion", "This save comes from a newer version of the game: please update it."};
    static constexpr LocalizedName kReasonChecksum{"saveChecksum", "The save file is damaged."};
    static constexpr LocalizedName kReasonBadEntry{"saveBadEntry",
                                                   "The save file holds a value of the wrong kind."};
    static constexpr LocalizedName kReasonOutOfRange{"saveOutOfRange",
                                                     "The save file holds a value the game cannot have."};
    static constexpr LocalizedName kQuestion{
        "saveImportQuestion",
        "Move the saved bakery in? Level %level%, money %money%, %recipes% recipes, saved %date%."};
    static constexpr LocalizedName kExported{"saveExported", "Saved the bakery to %path%"};
    static constexpr LocalizedName kImported{"saveImported",
                                             "The saved bakery has moved in: level %level%, money %money%."};
};
