/*
 * Carries the bakery out to a save file and back in, telling the player the outcome in message
 * windows. Menu requests go through a replaceable pair of platform functions, by default the
 * desktop ones, which use the download folder. Files and texts offered for import meet in ask,
 * which shows the reason when the check failed and otherwise puts a question to the player. The
 * save is replaced only from that dialog's callback, and a relaunch is requested only after the
 * replacement succeeded.
 */
#include "SaveTransferFlow.h"

#include <ctime>
#include <filesystem>
#include <utility>

#include "NativeDesktopBackend.h"
#include "PopupWindow.h"
#include "SaveTransfer.h"
#include "SceneAccess.h"
#include "YesnoLayer.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/Clock.h"
#include "engine/services/SaveFile.h"

namespace {

// Returns the path in the form shown to the player, or an empty string when the write failed,
// which exportFromMenu takes as failure.
std::string desktopKeepExport(const std::string& text, const std::string& fileName, std::string& error) {
    const std::string folder = NativeExt::NativeDesktopBackend::downloadFolder();
    std::error_code ec;
    // The error code is not examined here: if the folder is unusable, the write below fails and
    // reports it.
    std::filesystem::create_directories(folder, ec);
    const std::string path = folder + "/" + fileName;
    if (!engine::saveFile::writeFileAtomically(path, text, error)) {
        engine::logWarning("save file " + path + ": cannot be written (" + error + ")");
        return {};
    }
    engine::logInfo("save file " + path + ": the bakery was saved to it");
    return NativeExt::NativeDesktopBackend::shownPath(path);
}

void desktopChooseImport() {
    // SDL has no file dialog and a desktop portal would need D-Bus; the download folder is where a file
    // carried from a phone or a browser lands, so the newest save file there is the one taken.
    const std::string folder = NativeExt::NativeDesktopBackend::downloadFolder();
    const std::string file = SaveTransferFlow::newestSaveFile(folder);
    if (file.empty()) {
        engine::logInfo("save file: none (*" + std::string(SaveTransfer::kFileSuffix) + ") in " + folder);
        std::string text = Localize::LocalizedString(SaveTransferFlow::kNoFile);
        // Only the first "%s" is replaced; a translation without one is shown as it stands.
        if (const size_t at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, NativeExt::NativeDesktopBackend::shownPath(folder));
        PopupWindow::showMessage(text);
        return;
    }
    SaveTransferFlow::askToImport(file);
}

SaveTransferFlow::Platform& platform() {
    static SaveTransferFlow::Platform current{desktopKeepExport, desktopChooseImport};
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
    // The question must be built first, as the callback below takes checked over by move.
    const std::string question = SaveTransfer::questionText(checked.summary);
    scene->addChild(dialog, YesnoLayer::kZOrder);
    dialog->showImportQuestion(question, [checked = std::move(checked)] {
        // A failed import leaves the game running, with a message and no relaunch.
        if (!SaveTransfer::importChecked(checked)) {
            PopupWindow::showMessage(Localize::LocalizedString(SaveTransferFlow::kNotReplaced));
            return;
        }
        engine::Runtime::requestRelaunch();
    });
}

}  // namespace

void SaveTransferFlow::setPlatform(Platform chosen) {
    platform() = std::move(chosen);
}

void SaveTransferFlow::resetPlatform() {
    platform() = {desktopKeepExport, desktopChooseImport};
}

void SaveTransferFlow::exportFromMenu() {
    std::string error;
    const std::string where =
        platform().keepExport(SaveTransfer::exportText(), exportFileName(engine::Clock::now()), error);
    PopupWindow::showMessage(where.empty() ? Localize::LocalizedString(kNotWritten)
                                           : SaveTransfer::exportedText(where));
}

void SaveTransferFlow::importFromMenu() {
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

// The name serves only the log line; the player gets the reason from ask.
void SaveTransferFlow::askToImportText(const std::string& text, const std::string& name) {
    SaveTransfer::Checked checked = SaveTransfer::checkText(text);
    if (!checked.ok()) engine::logWarning("save file " + name + ": refused (" + checked.detail + ")");
    ask(std::move(checked));
}

// The stamp is UTC with fixed-width fields, so names sort in order of time, which newestSaveFile
// uses for ties. For 0 seconds it is "19700101-000000", 15 characters and well inside the buffer.
std::string SaveTransferFlow::exportFileName(std::int64_t seconds) {
    const auto when = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&when, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    return std::string(SaveTransfer::kFilePrefix) + stamp + SaveTransfer::kFileSuffix;
}

std::string SaveTransferFlow::newestSaveFile(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string newest;
    // This starting time decides nothing: the first file found is taken because newest is still
    // empty.
    fs::file_time_type newestTime{};
    // With ec passed, a folder that cannot be opened gives an empty loop, and so an empty result,
    // rather than an exception.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // A directory whose name ends in the suffix is passed over too.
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
