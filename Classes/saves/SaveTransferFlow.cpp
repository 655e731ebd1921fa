/*
 * Runs the player's side of moving a save: it turns button presses and chosen files into calls on
 * SaveTransfer and shows the outcome in a banner. Exports go to whichever callback the shell has
 * put in the one shared Platform. Both import routes judge the input first and then meet in ask,
 * which refuses it with a reason or puts the question. The question's callback replaces the store
 * and then relaunches the game.
 */
#include "SaveTransferFlow.h"

#include <ctime>
#include <filesystem>
#include <utility>

#include "PopupWindow.h"
#include "SaveTransfer.h"
#include "SceneAccess.h"
#include "YesnoLayer.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/Clock.h"
#include "engine/services/SaveFile.h"

namespace {

SaveTransferFlow::Platform& platform() {
    // None until the shell sets its platform's (the desktop's download folder, say).
    static SaveTransferFlow::Platform current;
    return current;
}

void ask(SaveTransfer::Checked checked) {
    if (!checked.ok()) {
        PopupWindow::showMessage(SaveTransfer::reasonText(checked.problem));
        return;
    }
    engine::Scene* scene = SceneAccess::runningScene();
    if (!scene) return;
    auto dialog = YesnoLayer::create();
    if (!dialog) return;
    const std::string question = SaveTransfer::questionText(checked.summary);
    scene->addChild(dialog, YesnoLayer::kZOrder);
    // The question text has to be built before this line, because checked is moved into the
    // callback here. The callback owns the entries, so they outlive this function while the dialog
    // waits.
    dialog->showImportQuestion(question, [checked = std::move(checked)] {
        if (!SaveTransfer::importChecked(checked)) {
            PopupWindow::showMessage(Localize::LocalizedString(SaveTransferFlow::kNotReplaced));
            return;
        }
        if (platform().relaunch)
            platform().relaunch();
        else
            engine::Runtime::requestRelaunch();
    });
}

}  // namespace

void SaveTransferFlow::setPlatform(Platform chosen) {
    platform() = std::move(chosen);
}

void SaveTransferFlow::resetPlatform() {
    // With every callback empty again, an export ends in the not-written banner and an import only
    // logs a warning.
    platform() = {};
}

void SaveTransferFlow::exportFromMenu() {
    if (platform().offerExport) {
        platform().offerExport(SaveTransfer::exportText(), exportFileName(engine::Clock::now()));
        return;
    }
    std::string error;
    if (!platform().keepExport) engine::logWarningOnce("save file: this platform has no place to keep one");
    const std::string where =
        platform().keepExport
            ? platform().keepExport(SaveTransfer::exportText(), exportFileName(engine::Clock::now()), error)
            : std::string();
    // An empty place is the failure signal, whether keepExport returned it or there was no
    // keepExport to call.
    PopupWindow::showMessage(where.empty() ? Localize::LocalizedString(kNotWritten)
                                           : SaveTransfer::exportedText(where));
}

void SaveTransferFlow::importFromMenu() {
    if (!platform().chooseImport) {
        engine::logWarningOnce("save file: this platform has no way to choose one");
        return;
    }
    platform().chooseImport();
}

bool SaveTransferFlow::exportTo(const std::string& path) {
    std::string error;
    const bool written = SaveTransfer::exportTo(path, error);
    PopupWindow::showMessage(written ? SaveTransfer::exportedText(path)
                                     : Localize::LocalizedString(kNotWritten));
    return written;
}

void SaveTransferFlow::askToImport(const std::string& path) {
    ask(SaveTransfer::checkFile(path));
}

void SaveTransferFlow::askToImportText(const std::string& text, const std::string& name) {
    SaveTransfer::Checked checked = SaveTransfer::checkText(text);
    if (!checked.ok()) engine::logWarning("save file " + name + ": refused (" + checked.detail + ")");
    ask(std::move(checked));
}

// The time is written in UTC with fixed-width fields, so names sort in the order of their seconds:
// 0 gives ostrena-19700101-000000.ostrena-save.json. The stamp takes 15 characters and a
// terminator, which the buffer holds.
std::string SaveTransferFlow::exportFileName(std::int64_t seconds) {
    const auto when = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&when, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    return std::string(SaveTransfer::kFilePrefix) + stamp + SaveTransfer::kFileSuffix;
}

// An error on opening the folder goes into ec instead of being thrown, so a missing folder gives
// an empty loop and an empty result.
std::string SaveTransferFlow::newestSaveFile(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string newest;
    fs::file_time_type newestTime{};
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(SaveTransfer::kFileSuffix) || !entry.is_regular_file(ec)) continue;
        const auto time = entry.last_write_time(ec);
        // Ties go to the later name, which for the game's own files is the later export.
        if (newest.empty() || time > newestTime || (time == newestTime && entry.path().string() > newest)) {
            newest = entry.path().string();
            newestTime = time;
        }
    }
    return newest;
}
