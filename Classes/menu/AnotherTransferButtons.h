#pragma once
// The other menu's two small buttons that move a bakery: export the save to a file, import one.
#include "engine/core/Ref.h"
#include "engine/input/Menu.h"

namespace AnotherTransferButtons {

inline constexpr int kMenuTag = 24;
inline constexpr int kExportButton = 0;
inline constexpr int kImportButton = 1;

// The menu, its buttons at their home places; the caller slides the menu in as a whole.
engine::Ptr<engine::Menu> create(bool hdScreen);

}  // namespace AnotherTransferButtons
