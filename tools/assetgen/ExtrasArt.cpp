// What the floor adds beside the first pictures: the welcome-back panel, the time plates of trays and
// breads, and the level-up burst.
#include <cmath>
#include <string>
#include <vector>

#include "Kit.h"
#include "Pictures.h"
#include "Shared.h"

namespace art {

using namespace palette;

namespace {

constexpr float kPi = 3.14159265f;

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

// Golden rays round a glow, the level-up's burst; stars and sparkles fly out from it.
void levelUpBurst(Canvas& c) {
    const float w = static_cast<float>(c.width());
    const float cx = w / 2, cy = w / 2;
    constexpr int kRays = 16;
    for (int i = 0; i < kRays; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kRays;
        const float spread = 2 * kPi / kRays * 0.28f;
        const float outer = (i % 2 ? 0.42f : 0.5f) * w;
        fill(c,
             Path::polygon({{cx + std::cos(a - spread) * w * 0.1f, cy + std::sin(a - spread) * w * 0.1f},
                            {cx + std::cos(a) * outer, cy + std::sin(a) * outer},
                            {cx + std::cos(a + spread) * w * 0.1f, cy + std::sin(a + spread) * w * 0.1f}}),
             radial({cx, cy}, outer, outer, kGold.withAlpha(0.95f), kHoney.withAlpha(0)));
    }
    fill(c, Path::circle(cx, cy, w * 0.2f),
         radial({cx, cy}, w * 0.2f, w * 0.2f, kWhite.withAlpha(0.95f), kGold.withAlpha(0)));
    for (int i = 0; i < 6; ++i) {
        const float a = 2 * kPi * (static_cast<float>(i) + 0.5f) / 6;
        sparkle(c, cx + std::cos(a) * w * 0.3f, cy + std::sin(a) * w * 0.3f, w * 0.05f);
    }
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
    // The burst stands over whatever screen is showing, so it rides in the bar's atlas.
    const std::vector<std::string> bar = {"info-button.plist"};
    catalogue.add(
        frame("levelup-burst.png", 360, 360, bar, "ui", [](Canvas& c, const Label&) { levelUpBurst(c); }));
    catalogue.add(frame("levelup-star.png", 40, 40, bar, "ui",
                        [](Canvas& c, const Label&) { starIcon(c, 20, 20, 17); }));
}

}  // namespace art
