#include "PanBoard.h"

#include <algorithm>
#include <string>

#include "GameApp.h"
#include "SaveData.h"
#include "engine/core/Log.h"
#include "engine/scene/Label.h"

using engine::Vec2;

namespace {

constexpr const char* kFontName = GameApp::kFontName;
constexpr int kPanBordLabelTag = PanBoard::kLabelTag;

// Bread name boards by installed board item.
struct PanBord {
    int item;
    const char* frame;
    float fontSize;
    bool blackText;
    Vec2 labelAt;     // fractions of the board's size
    float textWidth;  // the plain part of the board a title may fill, centred on labelAt
};
constexpr PanBord kPanBords[] = {
    {13, "pan-bord-1.png", 11, true, {0.575f, 0.5f}, 92},
    {14, "pan-bord-2.png", 13, true, {0.58f, 0.5f}, 90},
    {15, "pan-bord-3.png", 11, true, {0.5f, 2.0f / 3}, 94},
    {16, "pan-bord-4.png", 12, true, {0.5f, 1.0f / 3}, 106},
    {17, "pan-bord-5.png", 10, false, {0.56f, 0.6f}, 86},
    {18, "pan-bord-6.png", 11, true, {0.5f, 0.55f}, 84},
    {19, "pan-bord-7.png", 11, true, {0.5f, 0.38f}, 106},
};
// A long name first shrinks on one line down to the readable size, then takes two lines.
constexpr float kReadableBordTextSize = 9;
constexpr float kSmallestBordTextSize = 6;
constexpr int kUnshiftedLabelBordItem = 16;
constexpr float kSmallScreenLabelDrop = 4;
// The style of a name board item; an unknown item shows the first board, logged once.
const PanBord& bordStyle(int item) {
    for (const PanBord& bord : kPanBords)
        if (bord.item == item) return bord;
    engine::logWarningOnce("NewMainLayer: saved \"" + std::string(SaveData::kPanNameFlagNum) + "\" " +
                           std::to_string(item) + " is no name board; showing the first board");
    return kPanBords[0];
}

// Fits a title to its board: one line if it stays readable, else wrapped; always inside the board.
void fitBordTitle(engine::Label* label, const PanBord& style, engine::Size board, float y) {
    label->setDimensions({});
    label->setFontSize(style.fontSize);
    label->shrinkToFit({style.textWidth, 0}, kReadableBordTextSize);
    if (label->textSize().width <= style.textWidth) return;
    label->setFontSize(style.fontSize);
    label->setDimensions({style.textWidth, 0});
    label->shrinkToFit({style.textWidth, 2 * std::min(y, board.height - y)}, kSmallestBordTextSize);
}

}  // namespace

engine::Ptr<engine::Sprite> PanBoard::create(const std::string& title, int item) {
    const PanBord* style = &bordStyle(item);
    engine::Ptr<engine::Sprite> board = engine::Sprite::createWithSpriteFrameName(style->frame);
    engine::Ptr<engine::Label> label = engine::Label::create(title, kFontName, style->fontSize);
    const engine::Size size = board->contentSize();
    const float drop = GameApp::isHD() || style->item == kUnshiftedLabelBordItem ? 0 : kSmallScreenLabelDrop;
    label->setPosition(style->labelAt.x * size.width, style->labelAt.y * size.height - drop);
    fitBordTitle(label.get(), *style, size, label->position().y);
    if (style->blackText) label->setColor(engine::kBlack);
    board->addChild(label, 1, kPanBordLabelTag);
    return board;
}

void PanBoard::showTitle(engine::Node* board, const std::string& title) {
    if (!board) return;
    if (auto* label = board->childByTag<engine::Label>(kPanBordLabelTag)) {
        label->setString(title);
        fitBordTitle(label, bordStyle(SaveData::loadInt(SaveData::kPanNameFlagNum)), board->contentSize(),
                     label->position().y);
        label->setVisible(true);
    }
}
