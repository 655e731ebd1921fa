#include "shell/SaveTransferCommand.h"

#include <filesystem>
#include <iostream>

#include "GameApp.h"
#include "SaveTransfer.h"
#include "engine/assets/FileUtils.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/UserDefaults.h"
#include "shell/HeadlessSession.h"

namespace shell {
namespace {

std::string storePathFor(const Arguments& args) {
    if (!args.dataDir.empty()) engine::FileUtils::setWritablePath(args.dataDir);
    return engine::FileUtils::writablePath() + kStoreFileName;
}

// The save, opened as a launch opens it; false when it cannot be used (another game holds it, say).
bool openSave(const std::string& path, int backups) {
    const auto& store = engine::UserDefaults::openShared(path, backups);
    if (!store.path().empty()) return true;
    std::cerr << "ostrena: the save " << path << " cannot be opened (is the game running?)\n";
    engine::UserDefaults::closeShared();
    return false;
}

int exportSave(const Arguments& args) {
    const std::string path = storePathFor(args);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        std::cerr << "ostrena: there is no save at " << path << "\n";
        return 1;
    }
    // No backup is pushed: an export changes nothing.
    if (!openSave(path, 0)) return 1;
    std::string error;
    const bool written = SaveTransfer::exportTo(args.exportSave, error);
    engine::UserDefaults::closeShared();
    if (!written) {
        std::cerr << "ostrena: cannot write " << args.exportSave << ": " << error << "\n";
        return 1;
    }
    std::cout << SaveTransfer::exportedText(args.exportSave) << "\n";
    return 0;
}

int importSave(const Arguments& args) {
    // Judged before the save is even opened, so a refused file leaves it as it was, byte for byte.
    const SaveTransfer::Checked checked = SaveTransfer::checkFile(args.importSave);
    if (!checked.ok()) {
        std::cerr << "ostrena: " << args.importSave << ": " << SaveTransfer::reasonText(checked.problem)
                  << " (" << checked.detail << ")\n";
        return 2;
    }
    const std::string path = storePathFor(args);
    // Opened as a launch opens it, so the save as it stands becomes the newest backup of its ring.
    if (!openSave(path, kStoreBackups)) return 1;
    const bool imported = SaveTransfer::importChecked(checked);
    engine::UserDefaults::closeShared();
    if (!imported) {
        std::cerr << "ostrena: the save " << path << " was left as it was: it could not be replaced\n";
        return 1;
    }
    std::cout << SaveTransfer::importedText(checked.summary) << "\n";
    return 0;
}

}  // namespace

int runSaveTransferCommand(const Arguments& args, const std::string& resourceRoot) {
    // The game's texts, in the player's language.
    engine::FileUtils::setResourceRoot(resourceRoot);
    engine::FileUtils::setSearchPaths({GameApp::kAssetDirectory});
    if (!args.language.empty()) engine::DeviceInfo::setLanguageOverride(args.language);
    return args.importSave.empty() ? exportSave(args) : importSave(args);
}

}  // namespace shell
