#pragma once
// Moving a bakery from inside the game: the other menu's export and import buttons, the question that
// shows what a file holds, and the relaunch into the bakery that moved in.
#include <cstdint>
#include <functional>
#include <string>

#include "Localize.h"

class SaveTransferFlow {
  public:
    SaveTransferFlow() = delete;

    // Where the platform keeps an exported file and finds one to import.
    struct Platform {
        // Keeps the save file's text under the file name; returns where it went as the player knows it,
        // or empty with the reason in error.
        std::function<std::string(const std::string& text, const std::string& fileName, std::string& error)>
            keepExport;
        // Lets the player choose a file; calls askToImportText (now or later) when one is chosen.
        std::function<void()> chooseImport;
        // Where a platform learns only later what became of the file (the page's download or share sheet),
        // this takes it in place of keepExport and shows the result banner itself once it knows.
        std::function<void(const std::string& text, const std::string& fileName)> offerExport;
        // Starts the game again on the store an import has just replaced; without it the game relaunches
        // in place.
        std::function<void()> relaunch;
    };
    // The desktop's, until a shell sets its own: files in the download folder.
    static void setPlatform(Platform platform);
    static void resetPlatform();

    // The other menu's buttons.
    static void exportFromMenu();
    static void importFromMenu();

    // Writes the save to path and says where in a banner (or why not); used by a headless script.
    static bool exportTo(const std::string& path);
    // Reads a save file: a refused one gets a banner with its reason, a good one the question.
    static void askToImport(const std::string& path);
    static void askToImportText(const std::string& text, const std::string& name);

    // "ostrena-20260101-093000.ostrena-save.json" for that second (UTC).
    static std::string exportFileName(std::int64_t seconds);
    // The desktop's choice: the newest save file in the folder, or empty.
    static std::string newestSaveFile(const std::string& folder);

    static constexpr LocalizedName kExportCaption{"exportsave", "Export save"};
    static constexpr LocalizedName kImportCaption{"importsave", "Import save"};
    static constexpr LocalizedName kNoFile{"saveNoFile", "No save file (*.ostrena-save.json) in %s"};
    static constexpr LocalizedName kNotWritten{"saveNotWritten", "The save file could not be written."};
    static constexpr LocalizedName kNotReplaced{"saveNotReplaced",
                                                "The bakery could not move in; nothing changed."};
};
