// Pieces several screens share: the atlas lists for common buttons and the common board and button looks.
#pragma once

#include <string>
#include <vector>

#include "Kit.h"

namespace art {

// Every atlas loaded by a layer that draws the OK and back buttons (dialogs, lists, tutorials, cards).
const std::vector<std::string>& sharedButtonAtlases();
// Every atlas loaded by a layer that draws the "new" badge.
const std::vector<std::string>& newMarkAtlases();
// Every atlas loaded by a layer that draws the big coin beside a price.
const std::vector<std::string>& coinAtlases();

// A title board that slides in from the left edge: a wooden plank with a cream caption.
void titleBoard(Canvas& c, const std::string& text, Color accent);
// A labelled push button filling the canvas.
void labelButton(Canvas& c, const std::string& text, Color face, bool pressed);
// A cream panel with a honey rim filling the canvas.
void creamPanel(Canvas& c, Color rim = palette::kHoney);

}  // namespace art
