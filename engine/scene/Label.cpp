#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/assets/FontRegistry.h"
#include "engine/core/Utf8.h"
#include "engine/platform/Renderer.h"

namespace engine {
namespace {

// Code points of a UTF-8 string with the byte offset where each starts (plus the end).
struct DecodedText {
    std::vector<char32_t> codePoints;
    std::vector<size_t> offsets;
};

// A malformed sequence reads as U+FFFD and keeps its bytes, so a line cut from the text holds them as given.
DecodedText decodeText(std::string_view text) {
    DecodedText decoded;
    for (size_t i = 0; i < text.size();) {
        const Utf8Character character = decodeUtf8(text, i);
        decoded.codePoints.push_back(character.code);
        decoded.offsets.push_back(i);
        i += character.length;
    }
    decoded.offsets.push_back(text.size());
    return decoded;
}

// The ideographic space U+3000 is not counted here; it falls in isCjk's range, so a line may break
// beside it but it is not trimmed.
bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Scripts written without spaces, where a line may end between any two characters.
bool isCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing punctuation, small kana and the prolonged-sound mark never begin a line.
bool mayNotStartLine(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"、。，．・：；？！゛゜ヽヾゝゞ々ー〜）］｝〕〉》」』】〙〗〟’”"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
        U"｡｣､･ｧｨｩｪｫｬｭｮｯｰ,.!?:;)]}%";
    return kClosing.find(c) != std::u32string_view::npos;
}

// Opening brackets never end a line.
bool mayNotEndLine(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（［｛〔〈《「『【〘〖〝‘“｢([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

// The prohibitions come first and override the rest. Refusing a break before a space keeps spaces
// at the end of the line they follow, where they are trimmed.
bool mayBreakBetween(char32_t before, char32_t after) {
    if (isSpace(after) || mayNotStartLine(after) || mayNotEndLine(before)) return false;
    return isSpace(before) || isCjk(before) || isCjk(after);
}

std::string_view trimTrailingSpaces(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

void wrapParagraph(std::string_view paragraph, float wrapWidth, const TextMeasure& measure,
                   std::vector<std::string>& lines) {
    if (wrapWidth <= 0 || paragraph.empty()) {
        lines.emplace_back(paragraph);
        return;
    }
    DecodedText decoded = decodeText(paragraph);
    const auto& cps = decoded.codePoints;
    const size_t n = cps.size();
    auto slice = [&](size_t from, size_t to) {
        return paragraph.substr(decoded.offsets[from], decoded.offsets[to] - decoded.offsets[from]);
    };
    size_t start = 0;
    while (start < n) {
        size_t lastBreak = 0;
        size_t end = start + 1;
        // The first end whose line no longer fits; a line always keeps at least one character.
        for (; end <= n; ++end) {
            if (end > start + 1 && measure(trimTrailingSpaces(slice(start, end))) > wrapWidth) break;
            if (end < n && mayBreakBetween(cps[end - 1], cps[end])) lastBreak = end;
        }
        if (end > n) {
            lines.emplace_back(slice(start, n));
            return;
        }
        size_t cut = lastBreak;
        if (cut == 0) {
            // No allowed break fits: split the word, still keeping closing punctuation off the next line.
            cut = end - 1;
            while (cut > start + 1 && mayNotStartLine(cps[cut])) --cut;
        }
        lines.emplace_back(trimTrailingSpaces(slice(start, cut)));
        start = cut;
        while (start < n && isSpace(cps[start])) ++start;
    }
}

}  // namespace

std::vector<TextLine> layoutText(std::string_view text, float wrapWidth, TextAlignment alignment,
                                 const TextMeasure& measure) {
    std::vector<TextLine> lines;
    if (text.empty()) return lines;
    std::vector<std::string> pieces;
    size_t from = 0;
    while (true) {
        size_t newline = text.find('\n', from);
        // With no newline left, npos as the count takes the rest of the text. "a\n" gives two
        // lines, the second one empty.
        wrapParagraph(text.substr(from, newline == std::string_view::npos ? newline : newline - from),
                      wrapWidth, measure, pieces);
        if (newline == std::string_view::npos) break;
        from = newline + 1;
    }
    float widest = 0;
    for (auto& piece : pieces) {
        float width = measure(piece);
        widest = std::max(widest, width);
        lines.push_back({std::move(piece), width, 0});
    }
    float boxWidth = wrapWidth > 0 ? wrapWidth : widest;
    for (auto& line : lines) {
        switch (alignment) {
            case TextAlignment::Left:
                line.x = 0;
                break;
            case TextAlignment::Center:
                line.x = (boxWidth - line.width) / 2;
                break;
            case TextAlignment::Right:
                line.x = boxWidth - line.width;
                break;
        }
    }
    return lines;
}

Ptr<Label> Label::create(const std::string& text, const std::string& fontName, float fontSize,
                         Size dimensions, TextAlignment alignment) {
    return makeInit<Label>(text, fontName, fontSize, dimensions, alignment);
}

bool Label::init(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                 TextAlignment alignment) {
    setAnchorPoint({0.5f, 0.5f});
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    alignment_ = alignment;
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    // An unchanged value returns early and keeps the finished texture; the other setters do the
    // same.
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    relayout();
}

void Label::setDimensions(Size dimensions) {
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    relayout();
}

void Label::setHorizontalAlignment(TextAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    relayout();
}

// Measures the lines themselves, not a fixed box as contentSize does, which lets shrinkToFit
// notice text that overflows its box.
Size Label::textSize() const {
    float width = 0;
    for (const auto& line : lines_) width = std::max(width, line.width);
    return {width, lineHeight_ * static_cast<float>(lines_.size())};
}

// Goes down one unit at a time, laying the text out anew at each size, and never enlarges it. A
// box side of zero or less is not checked. From 24.5 with a minimum of 20 the smallest size tried
// is 20.5, and the text may still be too large then.
void Label::shrinkToFit(Size box, float minimumSize) {
    auto fits = [&] {
        const Size text = textSize();
        return (box.width <= 0 || text.width <= box.width) && (box.height <= 0 || text.height <= box.height);
    };
    while (!fits() && fontSize_ - 1 >= minimumSize) setFontSize(fontSize_ - 1);
}

void Label::relayout() {
    const Font* font = FontRegistry::font(fontName_, fontSize_);
    // Without a font the lines measure 0 wide but still take up height, based on the rounded font
    // size.
    lineHeight_ = font ? static_cast<float>(font->lineHeight()) : std::round(fontSize_);
    bool boxed = dimensions_.width > 0;
    lines_ = layoutText(text_, boxed ? dimensions_.width : 0, alignment_,
                        [font](std::string_view s) { return font ? font->width(s) : 0.0f; });
    float width = 0;
    for (const auto& line : lines_) width = std::max(width, line.width);
    float height = lineHeight_ * static_cast<float>(lines_.size());
    // A fixed width holds even when the text is narrower or wider; a height of zero or less still
    // follows the number of lines.
    if (boxed) {
        width = dimensions_.width;
        if (dimensions_.height > 0) height = dimensions_.height;
    }
    Node::setContentSize({width, height});
    textureDirty_ = true;
    markSceneChanged();
}

void Label::render(Renderer& renderer) {
    textureDirty_ = false;
    textureContext_ = renderer.contextGeneration();
    texture_ = nullptr;
    // Where the output has more pixels than points, the lines laid out in points are drawn with the font at
    // that many pixels, so the text is as sharp as the screen.
    const float sharpSize = std::round(fontSize_ * renderer.textScale());
    textureScale_ = sharpSize > fontSize_ ? sharpSize / fontSize_ : 1;
    const Font* font = FontRegistry::font(fontName_, fontSize_);
    if (!font || lines_.empty() || contentSize().width <= 0 || contentSize().height <= 0) return;
    const Font* sharp = textureScale_ > 1 ? FontRegistry::font(fontName_, sharpSize) : font;
    if (!sharp) sharp = font;
    int width = static_cast<int>(std::ceil(contentSize().width * textureScale_));
    int height = static_cast<int>(std::ceil(contentSize().height * textureScale_));
    // White everywhere, transparent where there is no ink, so scaled text gets no dark fringe.
    Image canvas = Image::filled(width, height, 0x00ffffffu);
    const float lineHeight = static_cast<float>(font->lineHeight()) * textureScale_;
    for (size_t i = 0; i < lines_.size(); ++i) {
        int top = static_cast<int>(std::lround(static_cast<float>(i) * lineHeight));
        if (top >= height) break;
        Image line = sharp->renderLine(lines_[i].text);
        if (line.empty()) continue;
        canvas.blendOver(line, static_cast<int>(std::lround(lines_[i].x * textureScale_)), top);
    }
    texture_ = renderer.createTexture(canvas, "label \"" + text_ + "\"");
}

void Label::draw(Renderer& renderer, const Affine& world, float opacity) {
    // A canvas that changed its pixels per point (a phone turned, a window moved to another screen) gets
    // its text rasterised again at the new scale.
    const float sharpSize = std::round(fontSize_ * renderer.textScale());
    const float wanted = sharpSize > fontSize_ ? sharpSize / fontSize_ : 1;
    // A renderer that lost its drawing context lost the text's texture with it.
    if (textureDirty_ || wanted != textureScale_ || textureContext_ != renderer.contextGeneration())
        render(renderer);
    if (!texture_) return;
    Size pixels = texture_->size();
    Size size{pixels.width / textureScale_, pixels.height / textureScale_};
    // The texture is whole pixels; its top edge sits on the label's top edge.
    Affine toTop{1, 0, 0, 1, 0, contentSize().height - size.height};
    renderer.drawTexture(*texture_, Rect(0, 0, pixels.width, pixels.height), size, world * toTop, color(),
                         opacity, false, false);
}

std::vector<ShownContent> Label::shownContent() const {
    return {{"text", text_}};
}

}  // namespace engine
