#include "shell/web/WebSaveFiles.h"

#include <emscripten.h>

#include <cstdint>
#include <string>

#include "Localize.h"
#include "PopupWindow.h"
#include "SaveTransfer.h"
#include "engine/core/Log.h"
#include "engine/services/SaveFile.h"
#include "engine/services/UserDefaults.h"

namespace shell {
namespace {
// What became of an offered save file, as the page reports it (page.js uses the same numbers).
enum class Offered { Downloaded = 0, Shared = 1, NotShared = 2, Failed = 3 };

// The page can only say what it did with the file, never where the browser put it; the browser shows its
// name in its downloads or share sheet.
constexpr LocalizedName kDownloaded{"saveDownloaded", "Save file offered as a download."};
constexpr LocalizedName kShared{"saveShared", "Save file shared."};
constexpr LocalizedName kNotShared{"saveNotShared", "Not shared: the save was not exported."};

// clang-format off
EM_JS(void, pageOfferSave, (const char* text, const char* fileName), {
    const name = UTF8ToString(fileName);
    const report = (outcome, detail) => {
        const bytes = lengthBytesUTF8(name) + 1;
        const block = _malloc(bytes);
        stringToUTF8(name, block, bytes);
        Module._ostrena_save_offered(outcome, block);
        _free(block);
        if (detail) console.warn("[ostrena] warning: page: the save file " + name + ": " + detail);
    };
    if (!Module.ostrenaOfferSave) {
        report(3, "the page cannot offer files");
        return;
    }
    Module.ostrenaOfferSave(UTF8ToString(text), name, report);
});

// The chooser opens from the touch that pressed the button: a browser refuses one at any other moment.
EM_JS(int, pageChooseSave, (double maxBytes), {
    if (!Module.ostrenaChooseSave) return 0;
    Module.ostrenaChooseSave(maxBytes, (name, bytes, tooLarge) => {
        const nameBytes = lengthBytesUTF8(name) + 1;
        const nameBlock = _malloc(nameBytes);
        stringToUTF8(name, nameBlock, nameBytes);
        const size = bytes ? bytes.length : 0;
        const block = _malloc(Math.max(1, size));
        if (size) HEAPU8.set(bytes, block);
        Module._ostrena_save_chosen(nameBlock, block, size, tooLarge ? 1 : 0, bytes ? 1 : 0);
        _free(block);
        _free(nameBlock);
    });
    return 1;
});

// The page starts again on the replaced store once its durable copy has it too.
EM_JS(void, pageRelaunch, (), {
    if (Module.ostrenaRelaunch) Module.ostrenaRelaunch();
    else location.reload();
});
// clang-format on

void offerExport(const std::string& text, const std::string& fileName) {
    pageOfferSave(text.c_str(), fileName.c_str());
}

void chooseImport() {
    if (!pageChooseSave(static_cast<double>(engine::saveFile::kMaxBytes)))
        engine::logWarningOnce("save file: the page has no file chooser");
}

void relaunch() {
    // Nothing more reaches the save the game was playing: it is no longer the player's.
    engine::UserDefaults::openSharedInMemory();
    engine::logInfo("save file: the page starts again on the bakery that moved in");
    pageRelaunch();
}

}  // namespace

SaveTransferFlow::Platform webSaveFiles() {
    SaveTransferFlow::Platform platform;
    platform.offerExport = offerExport;
    platform.chooseImport = chooseImport;
    platform.relaunch = relaunch;
    return platform;
}

}  // namespace shell

extern "C" {
// The page tells what became of an offered save file.
EMSCRIPTEN_KEEPALIVE void ostrena_save_offered(int outcome, const char* fileName) {
    const std::string file = fileName ? fileName : "";
    switch (static_cast<shell::Offered>(outcome)) {
        case shell::Offered::Downloaded:
            engine::logInfo("save file " + file + ": offered as a download");
            PopupWindow::showMessage(Localize::LocalizedString(shell::kDownloaded));
            return;
        case shell::Offered::Shared:
            engine::logInfo("save file " + file + ": shared");
            PopupWindow::showMessage(Localize::LocalizedString(shell::kShared));
            return;
        case shell::Offered::NotShared:
            engine::logInfo("save file " + file + ": the player closed the share sheet");
            PopupWindow::showMessage(Localize::LocalizedString(shell::kNotShared));
            return;
        case shell::Offered::Failed:
            break;
    }
    engine::logWarning("save file " + file + ": the page could not offer it");
    PopupWindow::showMessage(Localize::LocalizedString(SaveTransferFlow::kNotWritten));
}

// The player chose a file: its bytes, or none when it could not be read or was too large to read.
EMSCRIPTEN_KEEPALIVE void ostrena_save_chosen(const char* fileName, const std::uint8_t* bytes, int size,
                                              int tooLarge, int read) {
    const std::string name = fileName ? fileName : "(chosen file)";
    if (tooLarge || !read) {
        const auto problem = tooLarge ? SaveTransfer::Problem::TooLarge : SaveTransfer::Problem::Unreadable;
        engine::logWarning("save file " + name + ": refused (" +
                           (tooLarge ? "over " + std::to_string(engine::saveFile::kMaxBytes) + " bytes"
                                     : std::string("the browser could not read it")) +
                           ")");
        PopupWindow::showMessage(SaveTransfer::reasonText(problem));
        return;
    }
    SaveTransferFlow::askToImportText(
        std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size)), name);
}
}
