// The groups of pictures, one drawing file each; main adds them all to one catalogue.
#pragma once

#include <filesystem>

#include "Catalogue.h"

namespace art {

void addFloorPictures(Catalogue& catalogue);      // walls, floors, shelf, trays, oven, counter, tools
void addCharacterPictures(Catalogue& catalogue);  // the shopkeeper's frames
void addFloorUiPictures(
    Catalogue& catalogue);                    // tray highlights, progress bars, name boards, share and phone
void addStoryPictures(Catalogue& catalogue);  // opening door animation, letter, floor tutorial
void addHudPictures(Catalogue& catalogue);    // information bar, navigation buttons, popups
void addDialogPictures(
    Catalogue& catalogue);  // confirmation cards, shared buttons, help and tutorial windows
void addShopPictures(Catalogue& catalogue, const std::filesystem::path& dataDir);
void addMapPictures(Catalogue& catalogue);      // the three expansion maps and the expansion dialog
void addRecordsPictures(Catalogue& catalogue);  // other menu, records list, trophy book, advertisement window
void addExtrasPictures(Catalogue& catalogue);   // the floor's later additions: welcome back, time, level-up

// Adds the language variants listed in the localised image table, drawn like their default picture.
void addLocalizedPictures(Catalogue& catalogue, const std::filesystem::path& table);

}  // namespace art
