#include "PanBoard.h"

#include <algorithm>
#include <string>

#include "SaveData.h"
#include "Screen.h"
#include "engine/core/Log.h"
#include "engine/scene/Label.h"

using engine::Vec2;

namespace {

constexpr const char* kFontName = Screen::kFontName;
constexpr int kPanBordLabelTag = PanBoard::kLabelTag;

// Bread name boards by installed board item.
struct PanBord {
    int item;
    const char* frame;
    bool blackText;
    Vec2 labelAt;  // fractions of the board's size
    // The plain part of the board a title may fill, centred on labelAt.
    float textWidth;
    float textHeight;
};
constexpr PanBord kPanBords[] = {
    {13, "pan-bord-1.png", true, {0.575f, 0.5f}, 92, 29},
    {14, "pan-bord-2.png", true, {0.58f, 0.5f}, 90, 33},
    {15, "pan-bord-3.png", true, {0.5f, 2.0f / 3}, 94, 24},
    {16, "pan-bord-4.png", true, {0.5f, 1.0f / 3}, 106, 26},
    {17, "pan-bord-5.png", false, {0.56f, 0.6f}, 86, 28},
    {18, "pan-bord-6.png", true, {0.5f, 0.55f}, 84, 28},
    {19, "pan-bord-7.png", true, {0.5f, 0.38f}, 106, 26},
};
// A name is written as large as its board holds it, from this size down.
constexpr float kLargestBordTextSize = 24;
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

// Fits a title to its board as large as the board's plain part allows: on one line, or on two where that
// gives the bigger letters; always inside the board.
void fitBordTitle(engine::Label* label, const PanBord& style) {
    // The short screen sets most titles a little lower on their board, nearer its rim.
    const float drop = Screen::isHD() || style.item == kUnshiftedLabelBordItem ? 0 : kSmallScreenLabelDrop;
    const engine::Size room{style.textWidth, style.textHeight - drop};
    label->setDimensions({});
    label->setFontSize(kLargestBordTextSize);
    label->shrinkToFit(room, kSmallestBordTextSize);
    const float oneLine = label->textSize().width <= room.width ? label->fontSize() : 0;
    label->setDimensions({style.textWidth, 0});
    label->setFontSize(kLargestBordTextSize);
    label->shrinkToFit(room, kSmallestBordTextSize);
    if (oneLine >= label->fontSize()) {
        label->setDimensions({});
        label->setFontSize(oneLine);
    }
}

}  // namespace

engine::Ptr<engine::Sprite> PanBoard::create(const std::string& title, int item) {
    const PanBord* style = &bordStyle(item);
    engine::Ptr<engine::Sprite> board = engine::Sprite::createWithSpriteFrameName(style->frame);
    engine::Ptr<engine::Label> label = engine::Label::create(title, kFontName, kLargestBordTextSize);
    const engine::Size size = board->contentSize();
    const float drop = Screen::isHD() || style->item == kUnshiftedLabelBordItem ? 0 : kSmallScreenLabelDrop;
    label->setPosition(style->labelAt.x * size.width, style->labelAt.y * size.height - drop);
    fitBordTitle(label.get(), *style);
    if (style->blackText) label->setColor(engine::kBlack);
    board->addChild(label, 1, kPanBordLabelTag);
    return board;
}

void PanBoard::showTitle(engine::Node* board, const std::string& title) {
    if (!board) return;
    if (auto* label = board->childByTag<engine::Label>(kPanBordLabelTag)) {
        label->setString(title);
        fitBordTitle(label, bordStyle(SaveData::loadInt(SaveData::kPanNameFlagNum)));
        label->setVisible(true);
    }
}
