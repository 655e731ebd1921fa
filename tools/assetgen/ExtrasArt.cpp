// What the floor adds beside the first pictures: the welcome-back panel and the time plates of trays
// and breads.
#include <string>
#include <vector>

#include "Kit.h"
#include "Pictures.h"
#include "Shared.h"

namespace art {

using namespace palette;

namespace {

// A cream board under a wooden title plank, with three soft strips for the figures the floor writes on it.
void welcomePanel(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    board(c, 2, 16, w - 4, h - 18, 28, kCream, kHoney);
    woodSign(c, 60, 2, w - 120, 70, Color::hex(0xb97a44));
    for (float x : {84.0f, w - 84.0f}) {
        fill(c, Path::circle(x, 37, 5), kDarkWood);
        sparkle(c, x < w / 2 ? x - 36 : x + 36, 30, 10);
    }
    fill(c, Path::roundRect(28, 96, w - 56, 40, 20), kWheat.withAlpha(0.45f));
    // The strips of the three figures: baked, sold, earned (centres 174, 232 and 290 from the top).
    const Color strips[] = {kHoney.withAlpha(0.28f), kMint.withAlpha(0.45f), kPink.withAlpha(0.4f)};
    for (int i = 0; i < 3; ++i) {
        const float y = 150 + 58.0f * static_cast<float>(i);
        fill(c, Path::roundRect(28, y, w - 56, 48, 24), strips[i]);
        fill(c, Path::circle(78, y + 24, 26), kWhite.withAlpha(0.75f));
    }
    for (int i = 0; i < 5; ++i) miniBread(c, 70 + (w - 140) * static_cast<float>(i) / 4, h - 14, 26);
}

// A little rounded plate with an icon at its left end: the clock of a bake, the coin of a sale.
void timePlate(Canvas& c, bool selling) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    Path plate = Path::roundRect(1.5f, 1.5f, w - 3, h - 3, (h - 3) / 2);
    fill(c, plate, linear({0, 0}, {0, h}, kPaper, selling ? kMint.lighter(0.3f) : kCream));
    outline(c, plate, kInk, 2);
    if (selling)
        coin(c, h / 2 + 1, h / 2, h / 2 - 4);
    else
        clockIcon(c, h / 2 + 1, h / 2, h / 2 - 4);
}

}  // namespace

void addExtrasPictures(Catalogue& catalogue) {
    const std::vector<std::string> floor = {"buttons.plist"};
    catalogue.add(frame("welcome-back-panel.png", 520, 430, floor, "floor-ui",
                        [](Canvas& c, const Label&) { welcomePanel(c); }));
    catalogue.add(frame("tray-time-bg.png", 96, 28, floor, "floor-ui",
                        [](Canvas& c, const Label&) { timePlate(c, false); }));
    catalogue.add(frame("pan-sell-time-bg.png", 96, 28, floor, "floor-ui",
                        [](Canvas& c, const Label&) { timePlate(c, true); }));
}

}  // namespace art
