/*
 * Registers the pictures of the game's dialogs: buttons, recipe cards, help and tutorial pages,
 * rank marks and short animations. addDialogPictures paints nothing itself; it gives the catalogue
 * a name, a size and a drawing function for each picture, and those functions are kept there to be
 * called with a canvas and a label. The painters above it use fixed pixel coordinates, so a size
 * registered here and the numbers in its painter have to change together. Wording reaches a
 * painter through the label, which lets a localised text replace the English default. Animations
 * use one painter per motion, with the frame's step captured in the function.
 */
#include <array>
#include <cmath>  // Required for: std::sin
#include <string>
#include <utility>

#include "Kit.h"
#include "Pictures.h"
#include "Shared.h"

namespace art {

using namespace palette;

namespace {

// One recipe card variant: the image file to write and the colour from which recipeCard derives
// its rim, outlines, ruled lines and count bar.
struct Grade {
    const char* card;
    Color rim;
};

const std::array<Grade, 5> kGrades = {{{"YesNoLayer-bg-green.png", Color::hex(0x7fbf6a)},
                                       {"YesNoLayer-bg-blue.png", Color::hex(0x6fa6d8)},
                                       {"YesNoLayer-bg-red.png", Color::hex(0xe9807a)},
                                       {"YesNoLayer-bg-gold.png", Color::hex(0xf0bb2e)},
                                       {"YesNoLayer-bg-silver.png", Color::hex(0xaeb8c4)}}};

// The recipe card: picture window upper left, description area right, price, popularity, time and count rows.
void recipeCard(Canvas& c, Color rimColor) {
    // These repeat the size the cards are registered with in addDialogPictures. The icon rows are
    // measured up from the bottom edge as fractions of h, while the panels use plain pixels from
    // the top, so changing h alone would shift the rows against the picture window and the
    // description area.
    float w = 560, h = 380;
    board(c, 2, 2, w - 4, h - 4, 28, kCream, rimColor);
    fill(c, Path::roundRect(40, 26, 235, 128, 20), kWhite.withAlpha(0.8f));
    outline(c, Path::roundRect(40, 26, 235, 128, 20), rimColor.darker(0.2f), 2.5f);
    fill(c, Path::roundRect(296, 30, 236, 290, 16), Color::hex(0xfffdf6));
    outline(c, Path::roundRect(296, 30, 236, 290, 16), rimColor.darker(0.2f), 2);
    // Eight ruled lines at y = 70, 102, ... 294, inside the description panel that spans y 30 to
    // 320. They run from x = 310 to 518, which leaves 14 pixels to the panel's edge on both sides.
    for (int i = 0; i < 8; ++i)
        line(c, {{310, 70.0f + i * 32}, {518, 70.0f + i * 32}}, rimColor.withAlpha(0.35f), 1.5f);
    // Row icons: popularity (stars) at 0.435 h, time (clocks) at 0.32 h, price at 0.207 h, count at 0.095 h.
    heart(c, 105, h - 0.435f * h, 11);
    clockIcon(c, 105, h - 0.32f * h, 11);
    coin(c, 105, h - 0.207f * h, 12);
    // The bar is 34 high and starts 17 above the row's centre line, so it is centred on the row:
    // with h = 380 the centre is 343.9 and the bar covers 326.9 to 360.9. It is painted before the
    // bread, which overlaps its left end.
    fill(c, Path::roundRect(30, h - 0.095f * h - 17, 250, 34, 17), rimColor.withAlpha(0.25f));
    miniBread(c, 26, h - 0.095f * h, 28);
}

// shine is the glint's progress across the star, from 0 at the left to 1 at the right; a negative
// value draws the mark without a glint.
void rankMark(Canvas& c, const std::string& letter, Color color, float shine) {
    shaded(c, Path::star(32, 32, 30, 24, 12), color, 2.5f, 0.5f);
    fill(c, Path::circle(32, 32, 19), color.lighter(0.3f));
    // Two letters get a smaller size, so that "SS" fits the same disc as a single letter.
    caption(c, letter, 32, 32, letter.size() > 1 ? 20 : 26, 36, kWhite, kInk, 3);
    if (shine >= 0) {
        float x = 6 + shine * 52;
        // A slanted band 10 pixels wide whose top lies to the right of its foot. At shine 0.5, x
        // is 32 and the band runs from 26..36 at the top to 18..28 at the bottom. Atop limits it
        // to pixels the mark has already painted, so it must come after the star and the letter;
        // with Over it would also show on the clear corners.
        fill(c, Path::polygon({{x - 6, 4}, {x + 4, 4}, {x - 4, 60}, {x - 14, 60}}), kWhite.withAlpha(0.55f),
             Blend::Atop);
        sparkle(c, 10 + shine * 44, 10 + shine * 10, 7);
    }
}

// Steps 0 to 5 move a sparkle over the star from lower left to upper right, and from step 6 on the
// star is plain. The sparkle is largest in the middle: step 0 puts size 4 at (4.5, 19.5), step 3
// puts size 10 at (12, 12), and step 5 puts size 6 at (17, 7).
void starShine(Canvas& c, int step) {
    starIcon(c, 12, 12, 11);
    if (step < 6)
        sparkle(c, 12 + (step - 3) * 2.5f, 12 - (step - 3) * 2.5f, 4 + (3 - std::abs(step - 3)) * 2.0f);
}

void updown(Canvas& c, bool up, int step) {
    // The arrow moves the way it points, by 0, 1.5 and 3 pixels for steps 0 to 2, and is back at
    // its resting place from step 3 on. Up is negative because y grows downwards.
    float lift = (up ? -1 : 1) * (step < 3 ? step * 1.5f : 0);
    arrow(c, 12, 12 + lift, 20, up, up ? Color::hex(0xf08a6e) : Color::hex(0x6fa6d8));
}

void bookShine(Canvas& c, int step) {
    // The last frame paints nothing, so the sequence ends with the gleam gone. The picture holds
    // only the gleam, not a book.
    if (step >= 5) return;
    // The band moves 24 pixels a step, from x = 10 to x = 106 at step 4, where its top already
    // runs past the right edge of the 110 pixel canvas.
    float x = 10 + step * 24;
    fill(c, Path::polygon({{x, 10}, {x + 18, 10}, {x - 10, 130}, {x - 28, 130}}), kWhite.withAlpha(0.35f));
    sparkle(c, x + 6, 30 + step * 16, 10);
}

// A help page's words: its title, " | ", then its body.
const char* const kHelpTexts[] = {
    "How baking works | Pick a bread and a free tray. The tray bakes it, then the bread waits under its name "
    "board and sells by itself. Stars show how popular it is, clocks how long it bakes.",
    "Expanding stores | Pay to open a store on an empty lot, then invest twice more to grow it. Each step "
    "pays "
    "experience or a new recipe.",
    "Furniture and tools | Each piece replaces the one of its kind. Up arrows on popularity sell bread "
    "sooner; "
    "up arrows on time bake it faster."};
// A translated help text needs this exact separator too. Without it helpPage takes the whole text
// as the title and leaves the body empty.
constexpr const char* kHelpTitleEnd = " | ";

// page is the number of the content, not the number in the file name; addDialogPictures maps one
// to the other.
void helpPage(Canvas& c, int page, const std::string& words) {
    // Only the first separator splits the text, so a later one stays in the body. For "A | B"
    // split is 1, the title is "A", and the body starts at 1 + 3 = 4. When nothing is found,
    // substr(0, npos) returns the whole text.
    const size_t split = words.find(kHelpTitleEnd);
    const std::string title = words.substr(0, split);
    const std::string bodyText =
        split == std::string::npos ? std::string() : words.substr(split + std::string(kHelpTitleEnd).size());
    fill(c, Path::roundRect(10, 10, 520, 580, 24), Color::hex(0xfffdf6));
    outline(c, Path::roundRect(10, 10, 520, 580, 24), kHoney, 3);
    caption(c, title, 270, 60, 34, 480);
    if (page == 1) {
        miniBread(c, 170, 200, 110);
        clockIcon(c, 300, 190, 30);
        starIcon(c, 390, 190, 30);
    } else if (page == 2) {
        shopHouse(c, 190, 260, 150, kRose, kMint, 1);
        shopHouse(c, 360, 260, 150, kSky, kHoney, 2);
    } else {
        arrow(c, 200, 190, 70, true, Color::hex(0xf08a6e));
        arrow(c, 340, 190, 70, true, kSky);
    }
    TextStyle body;
    body.size = 28;
    body.fill = kInk;
    body.wrapWidth = 460;
    body.maxHeight = 260;
    drawText(c, bodyText, 270, 430, body);
}

// The text limits follow the canvas, so this painter suits other picture sizes: 440 x 240 gives a
// wrap width of 420 and a height limit of 224.
void pageText(Canvas& c, const Label& label, float size) {
    TextStyle style;
    style.size = size;
    style.fill = kInk;
    style.wrapWidth = c.width() - 20.0f;
    style.maxHeight = c.height() - 16.0f;
    style.lineSpacing = 1.35f;
    drawText(c, label.text, c.width() / 2.0f, c.height() / 2.0f, style);
}

// shop selects the illustration in the upper panel: breads, a clock and a coin for the shop page,
// or a street of houses for the expansion page. The words below are laid out the same way for
// both.
void tutorialPage(Canvas& c, const Label& label, bool shop) {
    fill(c, Path::roundRect(6, 6, 488, 190, 20), Color::hex(0xfff2dc));
    if (shop) {
        for (int i = 0; i < 3; ++i) miniBread(c, 110 + i * 70.0f, 100, 60);
        clockIcon(c, 360, 90, 26);
        coin(c, 420, 110, 24);
    } else {
        shopHouse(c, 130, 170, 120, kRose, kMint, 1);
        shopHouse(c, 250, 170, 120, kSky, kHoney, 2);
        tree(c, 350, 170, 90);
        shopHouse(c, 420, 170, 100, kLilac, kPink, 1);
    }
    TextStyle style;
    style.size = 28;
    style.fill = kInk;
    style.wrapWidth = 470;
    style.maxHeight = 180;
    style.lineSpacing = 1.3f;
    drawText(c, label.text, 250, 305, style);
}

}  // namespace

void addDialogPictures(Catalogue& catalogue) {
    const auto& shared = sharedButtonAtlases();
    catalogue.add(
        worded(frame("ok-button.png", 200, 80, shared, "ui",
                     [](Canvas& c, const Label& l) { labelButton(c, l.text, Color::hex(0x8fcf6a), false); }),
               "OK"));
    // The hover picture is a separate entry with its own label, so a changed default wording has
    // to be changed in both entries.
    catalogue.add(
        worded(frame("ok-button-hover.png", 200, 80, shared, "ui",
                     [](Canvas& c, const Label& l) { labelButton(c, l.text, Color::hex(0x8fcf6a), true); }),
               "OK"));
    catalogue.add(
        worded(frame("back-button.png", 200, 80, shared, "ui",
                     [](Canvas& c, const Label& l) { labelButton(c, l.text, Color::hex(0xf29a8a), false); }),
               "Back"));
    catalogue.add(
        worded(frame("back-button-hover.png", 200, 80, shared, "ui",
                     [](Canvas& c, const Label& l) { labelButton(c, l.text, Color::hex(0xf29a8a), true); }),
               "Back"));
    const std::vector<std::string> dialog = {"anime-sprites.plist"};
    catalogue.add(worded(frame("review-button-en.png", 200, 80, dialog, "ui",
                               [](Canvas& c, const Label& l) { labelButton(c, l.text, kHoney, false); }),
                         "Review"));
    catalogue.add(worded(frame("review-button-hover-en.png", 200, 80, dialog, "ui",
                               [](Canvas& c, const Label& l) { labelButton(c, l.text, kHoney, true); }),
                         "Review"));
    // pressed is captured by value because the stored function outlives this loop; a reference
    // would dangle. The same holds for the captures in the loops below.
    for (bool pressed : {false, true}) {
        catalogue.add(frame(
            pressed ? "Intro-button-hover.png" : "Intro-button.png", 72, 72,
            {"anime-sprites.plist", "buttleLayerImages.plist"}, "ui", [pressed](Canvas& c, const Label&) {
                shaded(c, Path::circle(36, 36, 32), pressed ? kBlue.darker(0.1f) : kSky, 3, 0.5f);
                caption(c, "?", 36, 36, 40, 0, kWhite, kInk, 3.5f);
            }));
    }
    for (const auto& g : kGrades)
        catalogue.add(
            imageFile(g.card, 560, 380, "ui", [g](Canvas& c, const Label&) { recipeCard(c, g.rim); }));
    catalogue.add(imageFile("YesNoLayer-bg-clock.png", 24, 24, "ui",
                            [](Canvas& c, const Label&) { clockIcon(c, 12, 13, 9); }));
    catalogue.add(imageFile("string-window1.png", 580, 72, "ui", [](Canvas& c, const Label&) {
        // Dark wood, so the white number and name on it read clearly.
        board(c, 2, 2, 576, 68, 30, Color::hex(0x6a3b1c), Color::hex(0x4a2812));
    }));
    catalogue.add(imageFile("string-window4.png", 600, 360, "ui", [](Canvas& c, const Label&) {
        board(c, 2, 2, 596, 356, 28, kCream, Color::hex(0xc98f55));
        fill(c, Path::roundRect(30, 80, 190, 190, 22), kWhite.withAlpha(0.8f));
        outline(c, Path::roundRect(30, 80, 190, 190, 22), kBrown, 2.5f);
        // Measured up from the bottom edge: the heart lands at y = 86.4 and the clock at y =
        // 136.8, both above the description panel that starts at 206.
        heart(c, 310, 360 - 0.76f * 360, 12);
        clockIcon(c, 310, 360 - 0.62f * 360, 12);
        // The description is written in dark ink on a light panel that stays below the clock row.
        fill(c, Path::roundRect(250, 206, 336, 138, 14), Color::hex(0xfffdf6));
        outline(c, Path::roundRect(250, 206, 336, 138, 14), kBrown, 2);
    }));
    // The purchase question is written in white on this box.
    catalogue.add(imageFile("YesNoLayer-bg2.png", 480, 140, "ui", [](Canvas& c, const Label&) {
        board(c, 2, 2, 476, 136, 26, Color::hex(0x9a5b2e), Color::hex(0x6e3f1f));
    }));
    catalogue.add(imageFile("review-window.png", 520, 380, "ui", [](Canvas& c, const Label&) {
        creamPanel(c, kRose);
        // Centres at x = 160 to 360, so the row is centred on 260, the middle of the 520 pixel
        // card.
        for (int i = 0; i < 5; ++i) starIcon(c, 160 + i * 50.0f, 48, 20);
    }));
    // The question before a saved bakery moves in: a plain card for the game's own text.
    catalogue.add(imageFile("import-window.png", 520, 380, "ui", [](Canvas& c, const Label&) {
        creamPanel(c, kMint);
        for (int i = 0; i < 3; ++i) heart(c, 210 + i * 50.0f, 48, 10);
    }));
    // The settings card: its texts and chips are the game's own.
    catalogue.add(imageFile("settings-window.png", 560, 600, "ui",
                            [](Canvas& c, const Label&) { creamPanel(c, kHoney); }));
    catalogue.add(worded(imageFile("review-string-en.png", 440, 240, "ui",
                                   [](Canvas& c, const Label& l) { pageText(c, l, 30); }),
                         "Enjoying Ostrena? A review in the store helps our little bakery a lot!"));
    catalogue.add(worded(imageFile("YesNoIntoro-bord.png", 420, 90, "ui",
                                   [](Canvas& c, const Label& l) { titleBoard(c, l.text, kSky); }),
                         "Guide"));
    catalogue.add(imageFile("YesNoIntoro-bg.png", 580, 640, "ui",
                            [](Canvas& c, const Label&) { creamPanel(c, kSky); }));
    for (int page = 1; page <= 3; ++page) {
        // YesNoIntoro1 is the general page, 2 furniture, 3 store expansion, as the help window picks them.
        int content = page == 1 ? 1 : page == 2 ? 3 : 2;
        // content selects both the illustration and the default text, which keeps them matched.
        // File 2 has content 3, so it shows the two arrows with kHelpTexts[2], the furniture text.
        // Reordering kHelpTexts therefore also means changing the branches in helpPage.
        catalogue.add(
            worded(imageFile("YesNoIntoro" + std::to_string(page) + ".png", 540, 600, "ui",
                             [content](Canvas& c, const Label& l) { helpPage(c, content, l.text); }),
                   kHelpTexts[content - 1]));
    }
    // Capturing the bare pointer is fine here, since string literals live as long as the program.
    for (const char* letter : {"C", "B", "A"}) {
        Color col = letter[0] == 'C' ? kLeaf : letter[0] == 'B' ? kBlue : kRose;
        catalogue.add(frame(std::string(letter) + "-mark.png", 64, 64, dialog, "ui",
                            [letter, col](Canvas& c, const Label&) { rankMark(c, letter, col, -1); }));
    }
    for (int i = 0; i <= 5; ++i) {
        // Frames 0 to 4 give 0, 0.25, 0.5, 0.75 and 1, and frame 5 gets -1, the mark at rest
        // without a glint. The float divisor matters: i / 4 in integers would give 0 for the first
        // four frames.
        float shine = i < 5 ? i / 4.0f : -1;
        catalogue.add(frame("S-mark00" + std::to_string(i) + ".png", 64, 64, dialog, "ui",
                            [shine](Canvas& c, const Label&) { rankMark(c, "S", kGold, shine); }));
        catalogue.add(frame("SS-mark00" + std::to_string(i) + ".png", 64, 64, dialog, "ui",
                            [shine](Canvas& c, const Label&) { rankMark(c, "SS", kSilver, shine); }));
    }
    // The last index of this loop and of the two after it is the step at which the painter comes
    // to rest: 6 for the star, 3 for the arrows, 5 for the book. Raising a bound alone only adds
    // copies of the resting frame.
    for (int i = 0; i <= 6; ++i)
        catalogue.add(frame("anime-shine-star00" + std::to_string(i) + ".png", 24, 24, dialog, "ui",
                            [i](Canvas& c, const Label&) { starShine(c, i); }));
    for (int i = 0; i <= 3; ++i) {
        catalogue.add(frame("anime-up00" + std::to_string(i) + ".png", 24, 24, dialog, "ui",
                            [i](Canvas& c, const Label&) { updown(c, true, i); }));
        catalogue.add(frame("anime-down00" + std::to_string(i) + ".png", 24, 24, dialog, "ui",
                            [i](Canvas& c, const Label&) { updown(c, false, i); }));
    }
    for (int i = 0; i <= 5; ++i)
        catalogue.add(frame("anime-shine-book00" + std::to_string(i) + ".png", 110, 140, dialog, "ui",
                            [i](Canvas& c, const Label&) { bookShine(c, i); }));

    catalogue.add(imageFile("tutorial-bg.png", 560, 520, "story",
                            [](Canvas& c, const Label&) { creamPanel(c, kHoney); }));
    catalogue.add(imageFile("tutorial-bg2.png", 320, 70, "story", [](Canvas& c, const Label&) {
        board(c, 2, 2, 316, 66, 30, kRose, Color::hex(0xc9605a));
    }));
    // std::pair deduces const char* for both members, so the two entries share one type although
    // their literals differ in length. The drawing function reads the words from its label instead
    // of capturing them, so a localised title is drawn as well.
    for (auto [name, words] :
         {std::pair{"tutorial-string2.png", "The Shop"}, std::pair{"tutorial-string3.png", "Expansion"}})
        catalogue.add(worded(imageFile(name, 280, 50, "story",
                                       [](Canvas& c, const Label& l) {
                                           caption(c, l.text, 140, 25, 32, 270, kWhite, kInk, 3.5f);
                                       }),
                             words));
    catalogue.add(worded(imageFile("tutorial2-1-en.png", 500, 420, "story",
                                   [](Canvas& c, const Label& l) { tutorialPage(c, l, true); }),
                         "Buy new recipes and furniture here with the money you earn."));
    catalogue.add(worded(imageFile("tutorial3-1-en.png", 500, 420, "story",
                                   [](Canvas& c, const Label& l) { tutorialPage(c, l, false); }),
                         "Open new stores and expand them for rewards."));
}

}  // namespace art
