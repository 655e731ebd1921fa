// assetgen: draws every picture the game reads and writes the asset directory the game runs from.
//   assetgen <asset source dir> <output asset dir> <contact sheet dir> <page's own files dir>
// The last directory holds what the browser build carries in place of the game's file of the same name.
#include <filesystem>
#include <iostream>
#include <system_error>

#include "BreadArt.h"
#include "BreadLooks.h"
#include "Catalogue.h"
#include "Output.h"
#include "Pictures.h"
#include "Text.h"

#if __has_include("SoundGen.h")
#include "SoundGen.h"
// Defined only when the header is found, so the tool also builds without the sound generator; the
// call in main sits behind the same macro.
#define ASSETGEN_HAS_SOUNDS 1
#endif
#if __has_include("FontPack.h")
#include "FontPack.h"
#define ASSETGEN_HAS_FONT 1
#endif

namespace fs = std::filesystem;

namespace {

// The authored data shipped beside the pictures, copied unchanged.
constexpr const char* kAuthoredData[] = {"shop.plist", "kagu.plist", "buttleList.plist",
                                         "ja.lproj/Localizable.strings", "Base.lproj/Localizable.strings"};

// Returns false only when a copy fails. A missing source file is reported and skipped without
// affecting the result, and the loop carries on after a failure, so one run reports them all.
bool copyAuthoredData(const fs::path& source, const fs::path& out) {
    bool ok = true;
    for (const char* name : kAuthoredData) {
        fs::path from = source / name, to = out / name;
        std::error_code ec;
        // The data is authored beside the art; until it lands the pictures are still worth generating.
        if (!fs::exists(from)) {
            std::cerr << "assetgen: authored file " << from << " is missing; not copied\n";
            continue;
        }
        // The .lproj entries need their subdirectory first. An error here is overwritten by the
        // next call, but copy_file then fails for want of the directory and reports it.
        fs::create_directories(to.parent_path(), ec);
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            std::cerr << "assetgen: cannot copy " << from << " to " << to << ": " << ec.message() << "\n";
            ok = false;
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: assetgen <asset source dir> <output asset dir> <contact sheet dir> <page's own "
                     "files dir>\n";
        return 2;
    }
    fs::path source = argv[1], out = argv[2], sheets = argv[3], page = argv[4];
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
        std::cerr << "assetgen: cannot create " << out << ": " << ec.message() << "\n";
        return 1;
    }
    if (!art::openFonts()) return 1;

    art::Catalogue catalogue;
    art::addBreads(catalogue, art::loadBreadLooks(source / "bread_looks.txt"));
    art::addFloorPictures(catalogue);
    art::addFloorUiPictures(catalogue);
    art::addCharacterPictures(catalogue);
    art::addStoryPictures(catalogue);
    art::addHudPictures(catalogue);
    art::addDialogPictures(catalogue);
    art::addShopPictures(catalogue, source);
    art::addMapPictures(catalogue);
    art::addRecordsPictures(catalogue);
    art::addExtrasPictures(catalogue);
    art::addLocalizedPictures(catalogue, source / "localized_images.txt");

    bool ok = art::writeCatalogue(catalogue, out, sheets);
    art::closeFonts();
    ok = copyAuthoredData(source, out) && ok;
#ifdef ASSETGEN_HAS_SOUNDS
    ok = generateSounds(out, page) && ok;
#endif
#ifdef ASSETGEN_HAS_FONT
    ok = packageFont(out) && ok;
#endif
    return ok ? 0 : 1;
}
