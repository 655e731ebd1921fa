/*
 * Holds the atlas lists for pictures that several atlases carry, and draws boards and buttons that
 * fit themselves to the canvas. The drawing functions read the canvas size and derive margins and
 * text size from it, so one function serves many picture sizes.
 */
#include "Shared.h"

namespace art {

using namespace palette;

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const std::vector<std::string>& sharedButtonAtlases() {
    static const std::vector<std::string> atlases = {
        "buttons.plist", "anime-sprites.plist",  "ShopLayerUI.plist",       "AnotherLayerUI.plist",
        "Trophy.plist",  "AdWindowSprite.plist", "buttleLayerImages.plist", "buttleLayerButton.plist"};
    return atlases;
}

const std::vector<std::string>& newMarkAtlases() {
    static const std::vector<std::string> atlases = {"info-button.plist", "ShopLayerUI.plist",
                                                     "buttleLayerButton.plist", "AnotherLayerUI.plist"};
    return atlases;
}

const std::vector<std::string>& coinAtlases() {
    static const std::vector<std::string> atlases = {"info-button.plist", "anime-sprites.plist",
                                                     "buttleLayerImages.plist"};
    return atlases;
}

// On a 400 by 90 canvas the caption is 37.8 high, and its centre is moved 4 points right because
// the accent strip takes up the left end.
void titleBoard(Canvas& c, const std::string& text, Color accent) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    woodSign(c, 0, 6, w - 6, h - 8, Color::hex(0xb97a44));
    fill(c, Path::roundRect(0, 6, 18, h - 14, 6), accent);
    outline(c, Path::roundRect(0, 6, 18, h - 14, 6), kInk, 2.5f);
    caption(c, text, w / 2 + 4, h / 2, h * 0.42f, w - 70, kCream, kInk, 4);
}

void labelButton(Canvas& c, const std::string& text, Color face, bool pressed) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    pill(c, 3, 2, w - 6, h - 4, face, pressed);
    caption(c, text, w / 2, h / 2 + (pressed ? 1 : -1), h * 0.42f, w - 28, kWhite, kInk, 3.5f);
}

void creamPanel(Canvas& c, Color rimColor) {
    board(c, 2, 2, static_cast<float>(c.width()) - 4, static_cast<float>(c.height()) - 4, 26, kCream,
          rimColor);
}

}  // namespace art
