#pragma once
// Where the page keeps a bakery's save file and finds one to bring in: a download or the share sheet out,
// the page's file chooser in.
#include "SaveTransferFlow.h"

namespace shell {

// The export and import of the other menu, in the page.
SaveTransferFlow::Platform webSaveFiles();

}  // namespace shell
