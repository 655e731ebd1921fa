/*
 * Draws the menu, record book, trophy and phone pictures and enters them in the catalogue. The
 * small functions in the unnamed namespace each paint onto the canvas they are given, in
 * coordinates that assume the size registered for that picture. addRecordsPictures pairs every
 * file name and size with a lambda that calls one of them, so a change of size has to be made in
 * both places. Variants such as the pressed look, the kind of button or the medal's grade travel
 * as values captured by the lambda, while the words of a picture reach it through its Label.
 */
#include <array>
#include <string>

#include "Kit.h"
#include "Pictures.h"
#include "Shared.h"

namespace art {

using namespace palette;

namespace {

// The pill spans 4 to 476 across and 4 to 106 down, which leaves an even margin of 4 in the 480 by
// 110 frame. The pale disc is painted after it, so it lies on the face of the button in both
// states.
void menuButton(Canvas& c, bool pressed) {
    pill(c, 4, 4, 472, 102, pressed ? Color::hex(0xf6d9a8) : Color::hex(0xfff0d0), pressed);
    fill(c, Path::circle(140, 52, 36), kWhite.withAlpha(0.6f));
}

// The half-width button of the other menu's lower row, with room for an icon on its left.
void smallMenuButton(Canvas& c, bool pressed) {
    pill(c, 4, 4, 252, 82, pressed ? Color::hex(0xf6d9a8) : Color::hex(0xfff0d0), pressed);
    fill(c, Path::circle(46, 43, 30), kWhite.withAlpha(0.6f));
}

// A tray of bread with an arrow leaving it (out) or coming into it: a save file going or arriving.
void transferIcon(Canvas& c, bool out) {
    // The tray goes down first so that the arrow overlaps it. Going out, the shaft starts at y 36,
    // inside the tray, and ends near the top. Coming in, the head's tip at y 32 reaches just past
    // the tray's upper edge at y 30.
    shaded(c, Path::roundRect(6, 30, 44, 20, 6), out ? kHoney : kMint, 2.5f, 0.4f);
    const std::vector<Vec2> shaft =
        out ? std::vector<Vec2>{{28, 36}, {28, 8}} : std::vector<Vec2>{{28, 4}, {28, 30}};
    line(c, shaft, kInk, 5);
    const std::vector<Vec2> head = out ? std::vector<Vec2>{{18, 16}, {28, 6}, {38, 16}}
                                       : std::vector<Vec2>{{18, 22}, {28, 32}, {38, 22}};
    line(c, head, kInk, 5);
}

// kind is the index into the round[] names of addRecordsPictures: 0 is the speaker, 1 the letter
// f, and anything else the star. Pressing darkens the face of all three, but only the speaker also
// changes its figure.
void roundButton(Canvas& c, int kind, bool pressed) {
    Color face = kind == 0 ? kMint : kind == 1 ? kBlue : kHoney;
    shaded(c, Path::circle(60, 60, 54), pressed ? face.darker(0.2f) : face, 3.5f, 0.45f);
    if (kind == 0) {
        // The sound switch: a speaker, crossed out while pressed (music off).
        Path speaker = Path::polygon({{34, 50}, {48, 50}, {66, 34}, {66, 86}, {48, 70}, {34, 70}});
        shape(c, speaker, solid(kWhite), 3);
        line(c, {{76, 46}, {82, 60}, {76, 74}}, kWhite, 4);
        // Painted last, so the red stroke crosses both the speaker and its sound wave.
        if (pressed) line(c, {{30, 88}, {90, 32}}, Color::hex(0xe94f4f), 7);
    } else if (kind == 1) {
        caption(c, "f", 60, 62, 64, 0, kWhite, kInk, 4);
    } else {
        starIcon(c, 60, 60, 30, kWhite);
    }
}

// The rim colour is the only thing that differs between tiles; the strip along the top reuses it
// at 30 per cent, so a new tile needs just one more entry in the tiles table.
void tile(Canvas& c, Color rim) {
    board(c, 2, 2, 106, 136, 18, Color::hex(0xfffaf0), rim);
    fill(c, Path::roundRect(8, 8, 94, 20, 10), rim.withAlpha(0.3f));
}

void sortButton(Canvas& c, const std::string& text, bool pressed) {
    pill(c, 3, 3, 134, 64, Color::hex(0x9cc6ea), pressed);
    // The words move down with the press, from y 33 to y 35.
    caption(c, text, 70, 33 + (pressed ? 2 : 0), 20, 116, kWhite, kInk, 3);
}

// One grade of trophy: the colour its disc is shaded from, and the start of its file names, so
// "Silver" and picture 3 give Silver3.png.
struct Medal {
    Color metal;
    const char* prefix;
};

// What each trophy's medal shows: a figure for its family and, where the trophy counts something, its own
// number, so the medals that share a place on the three pages never read alike.
enum class Figure { Bread, Level, Book, OwnShop, Opened, Expanded };
// The number is kept as text because it is only ever drawn. An empty one means the figure stands
// alone in the middle of the disc.
struct MedalFace {
    Figure figure;
    const char* number;
};
// Indexed by trophy, counted from 0, with eight entries to a grade: 0 to 7 bronze, 8 to 15 silver,
// 16 to 23 gold. The order is what ties a face to its trophy, so an entry must not be moved or
// inserted without changing trophyOfPicture as well.
constexpr MedalFace kMedalFaces[24] = {
    {Figure::Bread, "1"},     {Figure::Level, "10"},  {Figure::Bread, "10"},   {Figure::Bread, "50"},
    {Figure::Book, "10"},     {Figure::OwnShop, ""},  {Figure::Opened, "9"},   {Figure::Level, "30"},
    {Figure::Level, "50"},    {Figure::Bread, "100"}, {Figure::Bread, "500"},  {Figure::Opened, "10"},
    {Figure::Book, "50"},     {Figure::Opened, "12"}, {Figure::Expanded, "9"}, {Figure::Level, "100"},
    {Figure::Expanded, "10"}, {Figure::Book, "100"},  {Figure::Bread, "1000"}, {Figure::Expanded, "12"},
    {Figure::Bread, "5000"},  {Figure::Level, "200"}, {Figure::Level, "500"},  {Figure::Level, "999"},
};

// The trophy whose medal is the picture n (1 to 8) of a grade (0 bronze, 1 silver, 2 gold): places 6 and
// 7 of a page swap the pictures 7 and 8.
int trophyOfPicture(int grade, int n) {
    // Pictures 1 to 6 take places 0 to 5. Bronze picture 8 therefore gives 0 * 8 + 6 = 6, the
    // opened shops with a 9, and gold picture 7 gives 2 * 8 + 7 = 23, level 999.
    const int place = n == 8 ? 6 : n == 7 ? 7 : n - 1;
    return grade * 8 + place;
}

// Draws a trophy's figure and number around the disc's centre (cx, cy). The trophy indexes
// kMedalFaces without a check, so it has to lie between 0 and 23.
void medalIcon(Canvas& c, int trophy, float cx, float cy) {
    const MedalFace& face = kMedalFaces[trophy];
    const bool numbered = face.number[0] != '\0';
    // A numbered figure moves up to make room for the number below: with the medal's centre at y
    // 100 the figure sits at 88 and the number at 116.
    const float figureY = numbered ? cy - 12 : cy;
    switch (face.figure) {
        case Figure::Bread:
            miniBread(c, cx, figureY, 30);
            break;
        case Figure::Level:
            caption(c, "Lv", cx, figureY, 18, 40, kInk, kWhite, 2);
            break;
        case Figure::Book:
            book(c, cx, figureY, 28);
            break;
        case Figure::OwnShop:
            // Placed from cy and not figureY, because the one OwnShop entry has no number to make
            // room for.
            shopHouse(c, cx, cy + 12, 40, kRose, kMint);
            // Three small stars at 16 points left of the centre, on it and 16 points right of it,
            // above the roof.
            for (int i = 0; i < 3; ++i) starIcon(c, cx - 16 + i * 16.0f, cy - 22, 6);
            break;
        // Both families share the pair of houses, the second overlapping the first; the star at
        // the upper right is what tells an expanded shop from an opened one.
        case Figure::Opened:
        case Figure::Expanded:
            shopHouse(c, cx - 9, figureY + 10, 24, kRose, kMint);
            shopHouse(c, cx + 9, figureY + 10, 24, kSky, kHoney);
            if (face.figure == Figure::Expanded) starIcon(c, cx + 20, figureY - 14, 7);
            break;
    }
    if (numbered) caption(c, face.number, cx, cy + 16, 20, 56, kInk, kWhite, 2);
}

// Paints one medal on a 100 by 150 canvas. grade and n only choose the icon and the ribbon's
// colour; the metal comes from m, so the caller must pass the Medal that belongs to the grade.
void medal(Canvas& c, const Medal& m, int grade, int n) {
    // Ribbon above, medal below: the point the book places is the medal's bottom centre.
    Path ribbon = Path::polygon({{26, 0}, {50, 0}, {58, 56}, {42, 62}});
    // The second tail joins the same path, so one fill and one outline cover the crossed pair.
    ribbon.add(Path::polygon({{74, 0}, {50, 0}, {42, 56}, {58, 62}}));
    // Odd pictures get a rose ribbon and even ones a blue one, so neighbours in the numbering
    // differ.
    fill(c, ribbon, n % 2 ? kRose : kBlue);
    outline(c, ribbon, kInk, 2.5f);
    // The disc comes after the ribbon and hides its tips: they reach down to y 62, while the disc
    // begins at 100 - 44 = 56.
    Path disc = Path::circle(50, 100, 44);
    // The light end of the gradient is centred up and to the left of the disc's middle, which
    // makes the metal look lit from that side.
    fill(c, disc, radial({36, 82}, 70, 70, m.metal.lighter(0.55f), m.metal.darker(0.2f)));
    outline(c, Path::circle(50, 100, 34), m.metal.darker(0.3f), 3);
    outline(c, disc, kInk, 3.5f);
    medalIcon(c, trophyOfPicture(grade, n), 50, 100);
}

// One frame of the shine that passes over a medal. It paints no medal itself, only the light, on a
// canvas of the medal's size and with the same disc centre, so the two must keep the same layout.
void glint(Canvas& c, int step) {
    // The rest frame (5) leaves the medal as it is.
    if (step >= 5) return;
    // The band's upper left corner moves from x 14 at step 0 to x 86 at step 4, 18 points a frame.
    float x = 14 + step * 18.0f;
    // The band gets a canvas of its own because it is cut to the disc afterwards; clipping the
    // target directly would also cut whatever else is drawn there.
    Canvas band(100, 150);
    fill(band, Path::polygon({{x, 50}, {x + 16, 50}, {x - 8, 150}, {x - 24, 150}}), kWhite.withAlpha(0.6f));
    // A radius of 42 keeps the light just inside the disc's edge at 44.
    clipTo(band, Path::circle(50, 100, 42));
    c.draw(band);
    // Drawn after the clipping, so the sparkle keeps its full shape; it runs from (30, 70) at step
    // 0 to (70, 102) at step 4.
    sparkle(c, 30 + step * 10.0f, 70 + step * 8.0f, 10);
}

void phone(Canvas& c, const std::string& heading) {
    shaded(c, Path::roundRect(6, 6, 428, 688, 56), kRose, 4, 0.35f);
    // The screen runs from y 90 to y 610, and the gradient below uses the same two values, so they
    // have to change together.
    Path screen = Path::roundRect(36, 90, 368, 520, 20);
    fill(c, screen, linear({0, 90}, {0, 610}, Color::hex(0xfff7e8), Color::hex(0xfde3c4)));
    outline(c, screen, kInk, 3);
    fill(c, Path::roundRect(170, 40, 100, 16, 8), kInk.withAlpha(0.6f));
    shaded(c, Path::circle(220, 650, 24), kPink, 3);
    caption(c, heading, 220, 140, 32, 320);
    for (int i = 0; i < 3; ++i) sparkle(c, 90 + i * 130.0f, 200, 8);
}

// kind is the index into the icons[] names below: 0 bread, 1 cup, 2 heart with a label. Another
// value would give a plain lilac face, since no figure matches it.
void appIcon(Canvas& c, int kind, bool pressed) {
    Color face = kind == 0 ? kHoney : kind == 1 ? kMint : kLilac;
    shaded(c, Path::roundRect(4, 4, 80, 80, 20), pressed ? face.darker(0.2f) : face, 3, 0.45f);
    if (kind == 0) miniBread(c, 44, 46, 56);
    if (kind == 1) cup(c, 44, 44, 52, kGold);
    if (kind == 2) {
        heart(c, 44, 42, 20);
        caption(c, "NEW", 44, 70, 14, 60, kWhite, kInk, 2);
    }
}

}  // namespace

// Registers each picture with its name, size, atlases and group. The lambdas capture by value what
// varies in a loop, so none of them depends on a local variable that has gone by the time it runs.
void addRecordsPictures(Catalogue& catalogue) {
    const std::vector<std::string> ui = {"AnotherLayerUI.plist"};
    catalogue.add(worded(frame("AnotherLayer-bord.png", 400, 90, ui, "records",
                               [](Canvas& c, const Label& l) { titleBoard(c, l.text, kSky); }),
                         "Menu"));
    catalogue.add(frame("AnotherLayer-button.png", 480, 110, ui, "records",
                        [](Canvas& c, const Label&) { menuButton(c, false); }));
    catalogue.add(frame("AnotherLayer-button-hover.png", 480, 110, ui, "records",
                        [](Canvas& c, const Label&) { menuButton(c, true); }));
    // The order must match the kinds of roundButton: the m button gets the speaker, the f button
    // the letter and the r button the star.
    const char* round[] = {"AnotherLayer-m-button", "AnotherLayer-f-button", "AnotherLayer-r-button"};
    for (int k = 0; k < 3; ++k)
        for (bool pressed : {false, true})
            catalogue.add(frame(std::string(round[k]) + (pressed ? "-hover.png" : ".png"), 120, 120, ui,
                                "records",
                                [k, pressed](Canvas& c, const Label&) { roundButton(c, k, pressed); }));
    for (bool pressed : {false, true})
        catalogue.add(frame(pressed ? "AnotherLayer-s-button-hover.png" : "AnotherLayer-s-button.png", 260,
                            90, ui, "records",
                            [pressed](Canvas& c, const Label&) { smallMenuButton(c, pressed); }));
    for (bool out : {true, false})
        catalogue.add(frame(out ? "AnotherLayer-export.png" : "AnotherLayer-import.png", 56, 56, ui,
                            "records", [out](Canvas& c, const Label&) { transferIcon(c, out); }));
    // The settings card's choices: a cream chip, and the honey one of the choice that holds.
    for (bool lit : {false, true})
        catalogue.add(
            frame(lit ? "Settings-chip-on.png" : "Settings-chip.png", 150, 64, ui, "records",
                  [lit](Canvas& c, const Label&) { pill(c, 3, 3, 144, 58, lit ? kHoney : kCream, lit); }));
    catalogue.add(frame("AnotherLayer-trophy.png", 64, 64, ui, "records",
                        [](Canvas& c, const Label&) { cup(c, 32, 32, 60); }));
    catalogue.add(frame("AnotherLayer-pan.png", 64, 64, ui, "records",
                        [](Canvas& c, const Label&) { miniBread(c, 32, 34, 58); }));
    catalogue.add(frame("AnotherLayer-invi-bord.png", 420, 90, ui, "records",
                        [](Canvas& c, const Label&) { titleBoard(c, "", kHoney); }));
    const std::pair<const char*, const char*> titles[] = {{"number", "By number"},
                                                          {"makeNum", "Most baked"},
                                                          {"money", "By price"},
                                                          {"popular", "Popularity"},
                                                          {"rank", "Baking time"}};
    // key and text are used only outside the lambda, which reads the words from its Label, so a
    // structured binding works here. The picture holds the caption alone, with no board behind it.
    for (auto [key, text] : titles)
        catalogue.add(worded(
            frame(std::string("AnotherLayer-invi-bord-string-") + key + ".png", 260, 44, ui, "records",
                  [](Canvas& c, const Label& l) { caption(c, l.text, 130, 22, 30, 256, kCream, kInk, 4); }),
            text));
    const std::pair<const char*, Color> tiles[] = {
        {"green", kLeaf}, {"blue", kBlue}, {"red", kRose}, {"gold", kGold}, {"silver", kSilver}};
    // Named, not a structured binding: clang 14, which the checks build with, cannot capture one.
    for (const auto& entry : tiles) {
        // A copy of the colour, so the lambda owns its value and keeps no reference into the
        // table.
        const Color rimColor = entry.second;
        catalogue.add(frame(std::string("AnotherLayer-invi-bg-") + entry.first + ".png", 110, 140, ui,
                            "records", [rimColor](Canvas& c, const Label&) { tile(c, rimColor); }));
    }
    catalogue.add(frame("AnotherLayer-invi-bord-star.png", 18, 18, ui, "records",
                        [](Canvas& c, const Label&) { starIcon(c, 9, 9.5f, 8.5f); }));
    catalogue.add(frame("AnotherLayer-invi-bord-time.png", 18, 18, ui, "records",
                        [](Canvas& c, const Label&) { clockIcon(c, 9, 10, 7); }));
    // Each sort button names the order it switches to.
    const std::pair<const char*, const char*> sorts[] = {
        {"no", "No."}, {"num", "Baked"}, {"money", "Price"}, {"per", "Popular"}, {"time", "Time"}};
    // Each order gives two pictures, for example p-button-no.png and p-button-no-hover.png, ten in
    // all.
    for (auto [key, text] : sorts)
        for (bool pressed : {false, true})
            catalogue.add(worded(
                frame(std::string("p-button-") + key + (pressed ? "-hover.png" : ".png"), 140, 70, ui,
                      "records", [pressed](Canvas& c, const Label& l) { sortButton(c, l.text, pressed); }),
                text));
    // The cup stands at the left and the sign at the right; the space between them stays clear.
    auto completion = [](Canvas& c, const Label&) {
        board(c, 2, 2, 196, 66, 30, kCream, kHoney);
        cup(c, 36, 35, 44);
        caption(c, "%", 176, 35, 26, 0);
    };
    // Read as an atlas frame or as an image file; both are shipped.
    Picture completionPicture = frame("PerLayer-bg3.png", 200, 70, ui, "records", completion);
    // Set before the picture is handed over, so what the catalogue receives already carries the
    // flag.
    completionPicture.file = true;
    catalogue.add(completionPicture);
    catalogue.add(imageFile("Another-bg1.png", 640, 1026, "records", [](Canvas& c, const Label&) {
        fill(c, Path::rect(0, 0, 640, 1026),
             grain(linear({0, 0}, {0, 1026}, Color::hex(0xfdf1dc), Color::hex(0xf3d9ae)), 40, 0.04f, 700));
        // Integer division numbers the rows, and every second row shifts by half the spacing: y 60
        // gives row 0 and starts at x 30, y 180 gives row 1 and starts at x 90.
        for (int y = 60; y < 1026; y += 120)
            for (int x = (y / 120 % 2) * 60 + 30; x < 640; x += 120) heart(c, x, y, 8, kPink.withAlpha(0.8f));
    }));

    const std::vector<std::string> trophy = {"Trophy.plist"};
    // The position is the grade, so bronze, silver, gold must stay in the order of the blocks in
    // kMedalFaces.
    const std::array<Medal, 3> medals = {{{kBronze, "Bronze"}, {kSilver, "Silver"}, {kGold, "Gold"}}};
    for (int grade = 0; grade < 3; ++grade)
        for (int n = 1; n <= 8; ++n) {
            // Copied so that the lambda can hold the medal by value; the array itself ends with
            // this function.
            const Medal m = medals[grade];
            catalogue.add(frame(std::string(m.prefix) + std::to_string(n) + ".png", 100, 150, trophy,
                                "trophies",
                                [m, grade, n](Canvas& c, const Label&) { medal(c, m, grade, n); }));
        }
    // Eight sets of six frames, from animation1-000.png to animation8-005.png. Only step is
    // captured, so the sets look alike. The name adds a single digit after the two zeros.
    for (int n = 1; n <= 8; ++n)
        for (int step = 0; step <= 5; ++step)
            catalogue.add(frame("animation" + std::to_string(n) + "-00" + std::to_string(step) + ".png", 100,
                                150, trophy, "trophies",
                                [step](Canvas& c, const Label&) { glint(c, step); }));
    catalogue.add(worded(frame("TrophyLayer-bord.png", 320, 90, trophy, "trophies",
                               [](Canvas& c, const Label& l) { titleBoard(c, l.text, kGold); }),
                         "Trophies"));
    auto descriptionStrip = [](Canvas& c, const Label&) { board(c, 2, 2, 596, 68, 30, kCream, kHoney); };
    auto completionBadge = [](Canvas& c, const Label&) {
        // The book prints the percentage right-aligned 237 points in, so the sign stands beyond that.
        board(c, 2, 2, 266, 60, 28, kCream, kGold);
        cup(c, 34, 31, 44);
        caption(c, "%", 252, 31, 24, 0);
    };
    // The book's backdrop pieces ship both as frames of its atlas and as image files.
    Picture strip = frame("Trophy-bg2.png", 600, 72, trophy, "trophies", descriptionStrip);
    Picture badge = frame("Trophy-bg3.png", 270, 64, trophy, "trophies", completionBadge);
    strip.file = badge.file = true;
    catalogue.add(strip);
    catalogue.add(badge);
    // The page spans the screen with a thin rim, so the outer medal columns (their edges 19 and 621 points
    // across) stand on the paper.
    catalogue.add(imageFile("Trophy-bg.png", 640, 470, "trophies", [](Canvas& c, const Label&) {
        const Color rim = Color::hex(0xc98f55);
        const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
        // The shadow has the page's size but lies 2 points further right and 4 further down, so
        // its far edges, at 639 and 469, still fit the 640 by 470 picture.
        fill(c, Path::roundRect(3, 5, w - 4, h - 6, 16), kShadow);
        Path outer = Path::roundRect(1, 1, w - 4, h - 6, 16);
        fill(c, outer, linear({0, 0}, {0, h}, rim.lighter(0.15f), rim.darker(0.1f)));
        // Leaves 8 points of rim on every side: the outer shape spans 1 to 637 across and the
        // paper 9 to 629.
        Path paper = Path::roundRect(9, 9, w - 20, h - 22, 9);
        fill(c, paper, linear({0, 0}, {0, h}, kCream.lighter(0.25f), kCream));
        outline(c, paper, rim.darker(0.25f).withAlpha(0.6f), 1.5f);
        outline(c, outer, kInk, 3);
        // Shelves under the two rows of medals, whose bottoms stand 199 and 421 points down the page.
        for (float y : {199.0f, 421.0f})
            shape(c, Path::roundRect(14, y - 4, w - 30, 18, 8), solid(Color::hex(0xd9a066)), 2.5f);
    }));

    const std::vector<std::string> ad = {"AdWindowSprite.plist"};
    catalogue.add(worded(
        imageFile("keitai-bg.png", 440, 700, "ui", [](Canvas& c, const Label& l) { phone(c, l.text); }),
        "Recommended"));
    // In the order of appIcon's kinds. These icons are atlas frames, while the phone they share a
    // group with is an image file.
    const char* icons[] = {"pan-88", "keitai-icon-2", "icon-88"};
    for (int k = 0; k < 3; ++k)
        for (bool pressed : {false, true})
            catalogue.add(frame(std::string(icons[k]) + (pressed ? "-hover.png" : ".png"), 88, 88, ad, "ui",
                                [k, pressed](Canvas& c, const Label&) { appIcon(c, k, pressed); }));
}

}  // namespace art
