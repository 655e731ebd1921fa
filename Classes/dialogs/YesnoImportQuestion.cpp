// The dialog's question before a saved bakery from a file moves in: what the file holds, yes and no.
#include "RecipeCardParts.h"
#include "SceneAccess.h"
#include "Screen.h"
#include "Sound.h"
#include "YesnoLayer.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr const char* kCardImage = "import-window.png";
constexpr float kCardY = 0.58f;
constexpr float kQuestionSize = 32;
constexpr float kQuestionInset = 48;
// The help button, third of the dialog's standard menu.
constexpr int kIntroItem = 2;
// The card is set in the warm brown of the outlines, as the other cards' texts are.
constexpr engine::Color3B kQuestionColor{92, 58, 30};
}  // namespace

void YesnoLayer::showImportQuestion(const std::string& question, std::function<void()> onYes) {
    dialogKind_ = kImportKind;
    onImportYes_ = std::move(onYes);
    const engine::Size win = SceneAccess::winSize();
    addChild(RecipeCardParts::makeDimmer(), RecipeCardParts::kDimZOrder);

    engine::Ptr<engine::Sprite> card = engine::Sprite::create(kCardImage);
    card->setPosition(win.width / 2, kCardY * win.height);
    addChild(card, 1, kCardTag);
    const engine::Size size = card->contentSize();
    auto text = engine::Label::create(question, Screen::kFontName, kQuestionSize,
                                      {size.width - 2 * kQuestionInset, 0}, engine::TextAlignment::Center);
    text->setColor(kQuestionColor);
    text->setPosition(win.width / 2, kCardY * win.height);
    // A long question (a long date, Japanese) still fits the card.
    text->shrinkToFit({size.width - 2 * kQuestionInset, size.height - kQuestionInset}, kQuestionSize / 2);
    addChild(text, 2, kQuestionTag);

    // No help page belongs to this question.
    if (auto* menu = getChildByTag(kMenuTag))
        if (engine::Node* intro = menu->getChildByTag(kIntroItem)) intro->setVisible(false);
    Sound::playerEffect(Sound::kMapDown);
}
