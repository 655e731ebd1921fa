/*
 * Checks how text breaks into lines, how label nodes size themselves from those lines, and what
 * ends up as pixels. The layout tests call layoutText directly with a made-up measure of 10 pixels
 * a character, so each expected break is plain arithmetic and needs no font. The LabelNode tests
 * use a real system font and take their expected sizes from that same font, so no glyph width is
 * written down here. LabelRendering adds a software canvas on top; there a frame has to be drawn
 * before a label has a texture or the canvas has pixels to read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "SoftwareCanvas.h"
#include "engine/assets/FontRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Label.h"

using namespace engine;

namespace {

// Read from the system rather than from the project, so the LabelNode tests fail in SetUp on a
// machine without it.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Every character is 10 pixels wide, whatever its script.
float monospaced(std::string_view text) {
    // Counts the UTF-8 bytes that are not continuation bytes (10xxxxxx), which is one per
    // character. "あい" is six bytes with two lead bytes, so 20 wide; a lone lead byte such as \xE3
    // also counts as one character.
    float width = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) width += 10;
    return width;
}

// Keeps only the text of each line, so the wrap cases compare where lines break and ignore their
// positions and widths.
std::vector<std::string> texts(const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines) out.push_back(line.text);
    return out;
}

// One row of the wrap table. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores, as GoogleTest requires.
struct WrapCase {
    const char* name;
    const char* text;
    // In the pixels of monospaced, so 50 holds five characters. Zero turns wrapping off, and then
    // only newlines break the text.
    float width;
    std::vector<std::string> expected;
};

class LabelWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(LabelWrap, Wrap_BreaksWhereTheScriptAllows) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(texts(layoutText(c.text, c.width, TextAlignment::Left, monospaced)), c.expected)
        << "text \"" << c.text << "\" in a box " << c.width << " wide";
}

// Some rows turn on what may not start or end a line. In FullStopNotFirst, あいうえお fills the 50
// exactly, but the full stop may not begin the next line, so お goes down with it and the first
// line is left 40 wide. In OpeningBracketNotLast, あいう「 would fit in 40, yet the bracket may not
// end a line and moves down to its contents. NarrowerThanACharacter shows that a line takes at
// least one character even when the box is too small for it, so layout always moves forward.
INSTANTIATE_TEST_SUITE_P(
    Label, LabelWrap,
    ::testing::Values(
        WrapCase{"LatinAtSpaces", "the quick brown fox", 100, {"the quick", "brown fox"}},
        WrapCase{"SpacesAtTheBreakDropped", "aaa   bbb", 50, {"aaa", "bbb"}},
        WrapCase{"LongWordSplit", "abcdefghijkl", 50, {"abcde", "fghij", "kl"}},
        // A character cut short reads as one U+FFFD and swallows nothing after it: the space still breaks.
        WrapCase{"CutShortCharacterKeepsTheSpaceAfterIt", "ab\xE3 cd", 40, {"ab\xE3", "cd"}},
        WrapCase{"NoWrapWidth", "the quick brown fox", 0, {"the quick brown fox"}},
        WrapCase{"JapaneseAnywhere", "あいうえおかきくけこさ", 50, {"あいうえお", "かきくけこ", "さ"}},
        WrapCase{"FullStopNotFirst", "あいうえお。かき", 50, {"あいうえ", "お。かき"}},
        WrapCase{"CommaNotFirst", "あいうえお、か", 50, {"あいうえ", "お、か"}},
        WrapCase{"ClosingBracketNotFirst", "「あいう」えお", 40, {"「あい", "う」えお"}},
        WrapCase{"OpeningBracketNotLast", "あいう「えお」", 40, {"あいう", "「えお」"}},
        WrapCase{"LatinThenJapanese", "OK です", 40, {"OK で", "す"}},
        WrapCase{"ExplicitNewlines", "one\ntwo", 0, {"one", "two"}},
        WrapCase{"EmptyLineKept", "a\n\nb", 0, {"a", "", "b"}},
        WrapCase{"NewlineThenWrap", "ab cd\nあいうえおか", 50, {"ab cd", "あいうえお", "か"}},
        WrapCase{"NarrowerThanACharacter", "あい", 5, {"あ", "い"}}),
    [](const auto& p) { return std::string(p.param.name); });

// Without a wrap width the box is as wide as the longest line, here 40, so centring "ab" gives (40
// - 20) / 2 = 10 and right alignment gives 20. In a box of 100 both lines shift: centred at (100 -
// 20) / 2 = 40 and (100 - 40) / 2 = 30, right aligned at 80 and 60.
TEST(LabelLayout, Alignment_OffsetsEachLineInItsBox) {
    struct Case {
        TextAlignment alignment;
        float wrapWidth;
        float shortLineX;
        float longLineX;
    };
    // "ab" is 20 wide, "abcd" 40.
    for (const Case& c : {Case{TextAlignment::Left, 0, 0, 0}, Case{TextAlignment::Center, 0, 10, 0},
                          Case{TextAlignment::Right, 0, 20, 0}, Case{TextAlignment::Center, 100, 40, 30},
                          Case{TextAlignment::Right, 100, 80, 60}}) {
        auto lines = layoutText("ab\nabcd", c.wrapWidth, c.alignment, monospaced);
        // Fatal on failure, since the checks below index both lines.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_FLOAT_EQ(lines[0].x, c.shortLineX)
            << "alignment " << static_cast<int>(c.alignment) << ", box " << c.wrapWidth;
        EXPECT_FLOAT_EQ(lines[1].x, c.longLineX)
            << "alignment " << static_cast<int>(c.alignment) << ", box " << c.wrapWidth;
        // A line's width is that of its own text, not of the box: still 40 in a box of 100.
        EXPECT_FLOAT_EQ(lines[1].width, 40);
    }
}

// An empty text yields no line at all, unlike the empty line between two newlines, which the wrap
// cases keep.
TEST(LabelLayout, EmptyText_HasNoLines) {
    EXPECT_TRUE(layoutText("", 100, TextAlignment::Left, monospaced).empty());
}

class LabelNode : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        FontRegistry::registerFont("LabelTestFont", kDejaVu);
        font_ = FontRegistry::font("LabelTestFont", 24);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use font_
        // without checking it again.
        ASSERT_NE(font_, nullptr) << "the system font " << kDejaVu << " is needed";
    }
    // Borrowed from FontRegistry at size 24 and not freed here. It does not follow a label whose
    // size changes, so tests of other sizes ask the registry again.
    const Font* font_ = nullptr;
};

// A label without a box is as wide as its widest line and one line height tall per line. A box
// width takes the place of the text's width, and a box height, when it is not zero, takes the
// place of the text's height.
TEST_F(LabelNode, Size_FollowsTextOrBox) {
    float lineHeight = static_cast<float>(font_->lineHeight());
    auto single = Label::create("Bread", "LabelTestFont", 24);
    EXPECT_EQ(single->contentSize(), Size(font_->width("Bread"), lineHeight));
    EXPECT_EQ(single->anchorPoint(), Vec2(0.5f, 0.5f));

    auto twoLines = Label::create("Bread\nshop", "LabelTestFont", 24);
    EXPECT_EQ(twoLines->contentSize(), Size(font_->width("Bread"), 2 * lineHeight));

    auto asTallAsText = Label::create("fresh bread every morning", "LabelTestFont", 24, Size(150, 0));
    // With a single line the height check below would pass without showing that wrapped lines are
    // added up.
    ASSERT_GT(asTallAsText->lines().size(), 1u) << "the text should wrap in a box 150 wide";
    EXPECT_EQ(asTallAsText->contentSize(),
              Size(150, lineHeight * static_cast<float>(asTallAsText->lines().size())));

    auto boxed = Label::create("Bread", "LabelTestFont", 24, Size(300, 200));
    EXPECT_EQ(boxed->contentSize(), Size(300, 200));
}

// Sizes are read straight after each setter with no frame drawn in between, so a setter must leave
// the layout current by the time it is read.
TEST_F(LabelNode, Setters_LayOutAgain) {
    auto label = Label::create("Bread", "LabelTestFont", 24);
    label->setString("Croissant");
    EXPECT_EQ(label->contentSize().width, font_->width("Croissant"));
    label->setFontSize(48);
    EXPECT_EQ(label->contentSize().width, FontRegistry::font("LabelTestFont", 48)->width("Croissant"));
    label->setDimensions(Size(400, 0));
    label->setHorizontalAlignment(TextAlignment::Right);
    ASSERT_EQ(label->lines().size(), 1u);
    // A box 400 wide holds the word on one line even at size 48, and right alignment puts its
    // start at 400 minus its own width.
    EXPECT_FLOAT_EQ(label->lines()[0].x, 400 - label->lines()[0].width);
    EXPECT_EQ(label->string(), "Croissant");
    auto shown = label->shownContent();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].key, "text");
    EXPECT_EQ(shown[0].value, "Croissant");
}

TEST_F(LabelNode, ShrinkToFit_LowersTheSizeUntilTheTextFitsItsBox) {
    // A single line too wide for its box: the largest size at which it fits.
    auto line = Label::create("Hiroshima Melon Bun", "LabelTestFont", 24);
    // Taken before shrinking, because shrinkToFit changes the label it is called on. Text width
    // grows roughly with the size, so a box 0.6 times as wide calls for about 24 * 0.6 = 14
    // points, well above the minimum of 6.
    const float wide = line->contentSize().width;
    // A height of 0 sets no limit. Were it taken as a real height, the line would go down to the
    // minimum of 6 and the check one point larger would fail.
    line->shrinkToFit(Size(wide * 0.6f, 0), 6);
    EXPECT_LE(line->textSize().width, wide * 0.6f);
    EXPECT_GT(FontRegistry::font("LabelTestFont", line->fontSize() + 1)->width("Hiroshima Melon Bun"),
              wide * 0.6f)
        << "one point larger would not fit, so it shrank no further than needed";

    // Wrapped text taller than its box shrinks until its lines fit the height.
    auto wrapped = Label::create("A boat-shaped melon bun from Kure, full of custard cream.", "LabelTestFont",
                                 24, Size(200, 0));
    wrapped->shrinkToFit(Size(200, 60), 6);
    // Reads textSize because contentSize would give the box's width of 200 whatever the text does.
    EXPECT_LE(wrapped->textSize().height, 60);
    EXPECT_LE(wrapped->textSize().width, 200);

    // Text that already fits keeps its size; text that cannot fit stops at the minimum.
    auto fits = Label::create("Bun", "LabelTestFont", 24);
    fits->shrinkToFit(Size(500, 100), 6);
    EXPECT_EQ(fits->fontSize(), 24);
    auto never = Label::create("Hiroshima Melon Bun", "LabelTestFont", 24);
    // No size from 24 down to 10 brings this text to 5 pixels, so the minimum wins and the text
    // stays wider than its box.
    never->shrinkToFit(Size(5, 0), 10);
    EXPECT_EQ(never->fontSize(), 10);
}

// The size is zero in both directions: an empty label does not keep the height of one line.
TEST_F(LabelNode, EmptyText_HasNoSize) {
    EXPECT_EQ(Label::create("", "LabelTestFont", 24)->contentSize(), Size());
}

TEST_F(LabelNode, UnknownFont_FallsBackWithOneLogLine) {
    // Fresh names on every run: a warning already logged is not logged again in the same process.
    static int run = 0;
    std::string unknown = "NoSuchFont" + std::to_string(++run);
    std::string missingFile = "no-such-font-" + std::to_string(run) + ".ttf";
    std::vector<std::string> warnings;
    // The sink writes into a local vector, so it has to be taken out before the test returns. That
    // is why no ASSERT stands between here and the call that clears it: a failing one would return
    // early and leave the sink pointing at a dead vector.
    setLogSink([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Warning) warnings.push_back(text);
    });
    auto first = Label::create("Bread", unknown, 24);
    // The same unknown name at another size adds no second warning.
    auto second = Label::create("Bread", unknown, 30);
    FontRegistry::registerFont("MissingFile" + unknown, missingFile);
    auto third = Label::create("Bread", "MissingFile" + unknown, 24);
    setLogSink({});

    EXPECT_GT(first->contentSize().width, 0) << "the fallback font should still measure the text";
    EXPECT_GT(third->contentSize().width, 0);
    ASSERT_EQ(warnings.size(), 2u) << "one line per missing font, not per label";
    EXPECT_NE(warnings[0].find(unknown), std::string::npos) << warnings[0];
    // Looks for the file name, since for a registered font the file is what could not be found,
    // not the name.
    EXPECT_NE(warnings[1].find(missingFile), std::string::npos) << warnings[1];
}

// Draws into a software renderer over a 640 x 1136 surface.
class LabelRendering : public LabelNode {
  protected:
    void SetUp() override {
        LabelNode::SetUp();
        canvas_ = std::make_unique<SoftwareCanvas>();
        ASSERT_TRUE(canvas_->ok());
    }
    void TearDown() override {
        // The canvas goes last, so it still exists while the base class tears down.
        LabelNode::TearDown();
        canvas_.reset();
    }
    void drawFrame() { canvas_->draw(); }
    // Pixel at a design point (y up).
    Color4B pixel(int x, int y) const { return canvas_->pixel(x, y); }
    // Whether any pixel in the design-point rectangle [x0, x1) x [y0, y1) is lit.
    bool anyInk(int x0, int y0, int x1, int y1) const {
        // Reads only the red channel, which is enough for white or red text over a dark
        // background. The threshold of 128 passes over the faint edges of smoothed glyphs.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (pixel(x, y).r > 128) return true;
        return false;
    }

    std::unique_ptr<SoftwareCanvas> canvas_;
};

TEST_F(LabelRendering, Texture_RemadeOncePerChangeOnNextDraw) {
    auto label = Label::create("Bread", "LabelTestFont", 24);
    scene()->addChild(label);
    EXPECT_EQ(label->texture(), nullptr) << "nothing is rendered before the first draw";
    drawFrame();
    // Holding a reference keeps the first texture alive, so a new one cannot be given the same
    // address and the pointer comparisons below mean what they say.
    Ptr<Texture> first(label->texture());
    ASSERT_NE(first, nullptr);
    drawFrame();
    EXPECT_EQ(label->texture(), first.get()) << "an unchanged label keeps its texture";

    // Two changes come before one draw, and the texture made by that draw must match the last
    // string.
    label->setString("Melon bread");
    label->setString("Melon bread!");
    EXPECT_EQ(label->texture(), first.get()) << "changes wait for the next draw";
    drawFrame();
    ASSERT_NE(label->texture(), nullptr);
    EXPECT_NE(label->texture(), first.get());
    // A texture has whole pixels, so a fractional text width is rounded up: 130.2 would need 131.
    EXPECT_EQ(label->texture()->width(), static_cast<int>(std::ceil(label->contentSize().width)));
}

TEST_F(LabelRendering, BoxedText_StartsTopLeftInNodeColour) {
    auto label = Label::create("MMM", "LabelTestFont", 40, Size(300, 200), TextAlignment::Left);
    // Labels are anchored at their middle by default. With the anchor at the corner, the position
    // is the bottom left of the box, which then spans x 100 to 400 and y 100 to 300, its top at
    // 300 because y points up.
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 100);
    label->setColor({255, 0, 0});
    scene()->addChild(label);
    drawFrame();

    EXPECT_TRUE(anyInk(100, 250, 250, 300)) << "the first line should be in the top 50 points of the box";
    EXPECT_FALSE(anyInk(100, 100, 400, 240)) << "nothing below the first line";
    EXPECT_FALSE(anyInk(260, 250, 400, 300)) << "left aligned: the right of the box stays empty";
    bool tinted = false;
    // One clearly red pixel is enough, because smoothed glyph edges blend with the background and
    // would fail a check of every lit pixel. Both loops stop at the first find.
    for (int x = 100; x < 250 && !tinted; ++x)
        for (int y = 250; y < 300 && !tinted; ++y) {
            Color4B c = pixel(x, y);
            tinted = c.r > 200 && c.g < 40 && c.b < 40;
        }
    EXPECT_TRUE(tinted) << "white text tinted red should draw red pixels";
}

}  // namespace
