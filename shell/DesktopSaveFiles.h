#pragma once
// Where the desktop keeps a bakery's save file and finds one to bring in: the user's download folder.
#include "SaveTransferFlow.h"

namespace shell {

// The export and import of the other menu, on the desktop.
SaveTransferFlow::Platform desktopSaveFiles();

}  // namespace shell
