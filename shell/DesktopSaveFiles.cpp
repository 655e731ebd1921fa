#include "shell/DesktopSaveFiles.h"

#include <filesystem>
#include <string>

#include "PopupWindow.h"
#include "SaveTransfer.h"
#include "engine/core/Log.h"
#include "engine/services/SaveFile.h"
#include "shell/NativeDesktopBackend.h"

namespace shell {
namespace {

std::string desktopKeepExport(const std::string& text, const std::string& fileName, std::string& error) {
    const std::string folder = NativeExt::NativeDesktopBackend::downloadFolder();
    std::error_code ec;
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
        if (const size_t at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, NativeExt::NativeDesktopBackend::shownPath(folder));
        PopupWindow::showMessage(text);
        return;
    }
    SaveTransferFlow::askToImport(file);
}

}  // namespace

SaveTransferFlow::Platform desktopSaveFiles() {
    SaveTransferFlow::Platform platform;
    platform.keepExport = desktopKeepExport;
    platform.chooseImport = desktopChooseImport;
    return platform;
}

}  // namespace shell
