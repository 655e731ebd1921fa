#pragma once
// Text labels: UTF-8 text in a registered font, laid out on one or more lines, rendered white and tinted
// by the node's colour.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// One laid-out line: its text, its width and its left edge inside the label.
struct TextLine {
    std::string text;
    float width = 0;
    float x = 0;
};

// Width in pixels of a piece of text in the label's font.
using TextMeasure = std::function<float(std::string_view)>;

// Splits text into lines at "\n" and, when wrapWidth > 0, wherever a line would grow past wrapWidth: Latin
// text at spaces (the spaces at the break are dropped), Japanese and other CJK text between any two
// characters, never before closing punctuation (。、！？）」 and the like) nor after an opening bracket. Each
// line is aligned inside wrapWidth, or inside the widest line when there is no wrap width.
std::vector<TextLine> layoutText(std::string_view text, float wrapWidth, TextAlignment alignment,
                                 const TextMeasure& measure);

class Label : public Node {
  public:
    // Without dimensions the label is as big as its text; with a width the text wraps inside that box
    // from its top-left corner, and a height of 0 makes the box as tall as the text.
    static Ptr<Label> create(const std::string& text, const std::string& fontName, float fontSize,
                             Size dimensions = {}, TextAlignment alignment = TextAlignment::Center);
    bool init(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
              TextAlignment alignment);

    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    void setFontSize(float size);
    float fontSize() const { return fontSize_; }
    void setDimensions(Size dimensions);
    Size dimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextAlignment alignment);
    TextAlignment horizontalAlignment() const { return alignment_; }

    // The size the laid-out text takes (its widest line by the height of its lines), whatever the box.
    Size textSize() const;
    // Lowers the font size a point at a time until the text fits inside box (a side of 0 is not checked),
    // stopping at minimumSize; for text that can be long in some language.
    void shrinkToFit(Size box, float minimumSize);

    // The lines as last laid out.
    const std::vector<TextLine>& lines() const { return lines_; }
    // The rendered text, made on the first draw after a change; null before that or for empty text.
    Texture* texture() const { return texture_.get(); }

    void draw(Renderer& renderer, const Affine& world, float opacity) override;
    const char* className() const override { return "Label"; }
    std::vector<ShownContent> shownContent() const override;

  protected:
    // Made through create(), which hands out the owning pointer.
    friend struct Creation;
    Label() = default;

  private:
    // Lays the text out again and sets the content size; the texture is remade on the next draw.
    void relayout();
    void render(Renderer& renderer);

    std::string text_;
    std::string fontName_;
    float fontSize_ = 0;
    Size dimensions_;
    TextAlignment alignment_ = TextAlignment::Center;
    std::vector<TextLine> lines_;
    float lineHeight_ = 0;
    Ptr<Texture> texture_;
    bool textureDirty_ = true;
    int textureContext_ = 0;  // the renderer's context generation the texture was made in
    // Texture pixels per point: the renderer's text scale the texture was rasterised at.
    float textureScale_ = 1;
};

}  // namespace engine
