// Every recipe, furnishing and spot name, and every card text, fits the box it is drawn in: measured from
// the rendered font, in both languages and on both screen sizes, on the records tiles, the floor's name
// boards, the bake, detail and furnishing cards, the shop's rows and the expansion dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ButtleLayer.h"
#include "ButtleMapLocks.h"
#include "ButtleSelectLayer.h"
#include "ButtleSpots.h"
#include "ItemTexts.h"
#include "LevelTable.h"
#include "LevelUpBanners.h"
#include "NewMainLayer.h"
#include "PanCatalogue.h"
#include "PopupWindow.h"
#include "RecipeCardParts.h"
#include "ScrollViewEx.h"
#include "SettingsCard.h"
#include "ShopLayer.h"
#include "ShopLayerBase.h"
#include "ThisAppLayer.h"
#include "TrayTimeLabel.h"
#include "TrophyLayer.h"
#include "TutorialWindow.h"
#include "Wallet.h"
#include "WelcomeBackPanel.h"
#include "YesnoLayer.h"
#include "engine/assets/Plist.h"
#include "engine/input/Menu.h"
#include "records_scene_fixture.h"
#include "shell/GameGlue.h"

namespace {

constexpr int kRecipes = 120;
constexpr int kKagus = 29;
// A text may reach this close to its box's edge (anti-aliasing of the last glyph).
constexpr float kSlack = 0.5f;

struct Play {
    const char* language;
    engine::Size screen;
    const char* name;
};
const Play kPlays[] = {{"en", kTallScreen, "English, tall"},
                       {"en", kShortScreen, "English, short"},
                       {"ja", kTallScreen, "Japanese, tall"},
                       {"ja", kShortScreen, "Japanese, short"}};

// Where a label's glyphs land in its parent's coordinates: its lines inside its box, from the box's top,
// scaled about its anchor as a label shrunk to fit is.
engine::Rect inkBox(const engine::Label& label) {
    const engine::Size content = label.contentSize();
    float left = content.width, right = 0;
    for (const auto& line : label.lines()) {
        left = std::min(left, line.x);
        right = std::max(right, line.x + line.width);
    }
    const float bottom = content.height - label.textSize().height;
    auto toParent = [&](float x, float y) {
        return engine::Vec2{
            label.position().x + (x - label.anchorPoint().x * content.width) * label.scaleX(),
            label.position().y + (y - label.anchorPoint().y * content.height) * label.scaleY()};
    };
    const engine::Vec2 low = toParent(left, bottom);
    const engine::Vec2 high = toParent(right, content.height);
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

class LabelFit : public ListScene {
  protected:
    // Measured in the game's own font, registered as the shell does it.
    static void SetUpTestSuite() { shell::gameHooks(true).prepare(); }
    void play(const Play& p) {
        resetWorld(p.screen);
        setLanguage(p.language);
    }
    void TearDown() override {
        for (const std::string& line : log_)
            EXPECT_EQ(line.find("font"), std::string::npos) << "measured in another font: " << line;
        ListScene::TearDown();
    }

    // Every label under node whose parent is a picture (a card, a board, a tile) keeps its ink inside that
    // picture.
    void expectLabelsInsideTheirPictures(const engine::Node* node, const std::string& where) {
        for (const auto& child : node->children()) {
            const auto* label = dynamic_cast<const engine::Label*>(child.get());
            const bool picture =
                dynamic_cast<const engine::Sprite*>(node) || dynamic_cast<const engine::MenuItem*>(node);
            if (label && picture && !label->string().empty()) {
                const engine::Rect ink = inkBox(*label);
                const engine::Size box = node->contentSize();
                EXPECT_TRUE(ink.minX() >= -kSlack && ink.minY() >= -kSlack &&
                            ink.maxX() <= box.width + kSlack && ink.maxY() <= box.height + kSlack)
                    << where << ": \"" << label->string() << "\" at size " << label->fontSize() << " spans ("
                    << ink.minX() << ", " << ink.minY() << ", " << ink.size.width << " x " << ink.size.height
                    << ") of its " << box.width << " x " << box.height << " picture";
            }
            expectLabelsInsideTheirPictures(child.get(), where);
        }
    }

    // Every row picture and button in the list's content can be scrolled, within the list's own scroll
    // limits, to stand whole inside the list's window on screen.
    static void expectEveryRowScrollsIntoView(ScrollViewEx* view, const std::string& where) {
        ASSERT_NE(view, nullptr) << where;
        engine::Node* content = view->container();
        std::vector<engine::Node*> parts;
        for (const auto& child : content->children()) {
            if (dynamic_cast<engine::Menu*>(child.get())) {
                for (const auto& item : child->children()) parts.push_back(item.get());
            } else if (dynamic_cast<engine::Sprite*>(child.get())) {
                parts.push_back(child.get());
            }
        }
        const engine::Vec2 origin = view->convertToWorldSpace({0, 0});
        const engine::Rect window{origin.x, origin.y, view->viewSize().width, view->viewSize().height};
        const float low = view->minContainerOffset().y, high = view->maxContainerOffset().y;
        for (engine::Node* part : parts) {
            const engine::Rect box = part->boundingBox();
            // The offset that brings the part's top to the window's top, kept within the scroll limits.
            const float wanted = window.size.height - box.maxY();
            view->setContentOffset({0, std::clamp(wanted, std::min(low, high), std::max(low, high))});
            const engine::Rect shown = part->worldBoundingBox();
            EXPECT_TRUE(shown.minY() >= window.minY() - kSlack && shown.maxY() <= window.maxY() + kSlack)
                << where << ": a " << part->contentSize().width << " x " << part->contentSize().height
                << " part at content y " << box.minY() << " to " << box.maxY() << " shows at best from "
                << shown.minY() << " to " << shown.maxY() << " in a window from " << window.minY() << " to "
                << window.maxY();
        }
        view->setContentOffset({0, low});
    }

    void expectFurnishingRowsReadWhole(ShopLayer* shop, const std::string& where);

    std::string shownTitle(const ItemCatalogue::Catalogue& list, int recipe) {
        return ItemTexts::title(list.recipeOrBlank(recipe));
    }
};

TEST_F(LabelFit, RecordsTilesShowEveryRecipeNameInsideTheTile) {
    for (const Play& p : kPlays) {
        SCOPED_TRACE(p.name);
        play(p);
        ownFirst(kRecipes);
        PerformanceLayer* panel = openList(false);
        seconds(1);
        expectLabelsInsideTheirPictures(panel, p.name);
        const ItemCatalogue::Catalogue& list = PanCatalogue::loadShopList();
        EXPECT_TRUE(showsText(panel, shownTitle(list, 119)))
            << "the tile shows the name in the language played";
        panel->removeFromParent();
    }
}

TEST_F(LabelFit, NameBoardsHoldEveryRecipeNameOnEveryBoard) {
    for (const Play& p : kPlays) {
        SCOPED_TRACE(p.name);
        play(p);
        engine::Director::instance().spriteFrameCache().addSpriteFramesWithFile("PanBord.plist");
        const ItemCatalogue::Catalogue& list = PanCatalogue::loadShopList();
        for (int board = 13; board <= 19; ++board)
            for (int r = 0; r < kRecipes; ++r) {
                const engine::Ptr<engine::Sprite> shown =
                    NewMainLayer::setPanBord(shownTitle(list, r), board);
                const std::string where = std::string(p.name) + " board " + std::to_string(board);
                expectLabelsInsideTheirPictures(shown.get(), where);
                // As large as the board holds it: the name fills the board's width or its height, so a
                // short name is not left small in the middle of its board.
                const engine::Size plate = shown->contentSize();
                for (const auto& part : shown->children())
                    if (auto* label = dynamic_cast<const engine::Label*>(part.get())) {
                        const engine::Rect ink = inkBox(*label);
                        EXPECT_TRUE(ink.size.width >= 0.6f * plate.width ||
                                    ink.size.height >= 0.4f * plate.height)
                            << where << ": \"" << label->string() << "\" at size " << label->fontSize()
                            << " takes " << ink.size.width << " x " << ink.size.height << " of its "
                            << plate.width << " x " << plate.height << " board";
                    }
            }
    }
}

TEST_F(LabelFit, BakeAndDetailCardsFitEveryRecipeAndKeepTheQuestionBelowTheCard) {
    for (const Play& p : kPlays) {
        SCOPED_TRACE(p.name);
        play(p);
        SaveData::saveInt(SaveData::makePanNumsKey(119), 99999);
        for (int r = 0; r < kRecipes; ++r) {
            const std::string where = std::string(p.name) + " recipe " + std::to_string(r);
            engine::Ptr<YesnoLayer> bake = YesnoLayer::create();
            scene_->addChild(bake, YesnoLayer::kZOrder);
            bake->setTextAndImage(r);
            engine::Ptr<ThisAppLayer> detail = ThisAppLayer::create();
            scene_->addChild(detail, YesnoLayer::kZOrder);
            detail->setTextAndImage(r);
            // The cards are still folded for their opening, which changes nothing inside them.
            expectLabelsInsideTheirPictures(bake.get(), where + " bake card");
            expectLabelsInsideTheirPictures(detail.get(), where + " detail card");

            // The opening folds the card sideways only, so its height is already the final one.
            const engine::Rect card = bake->getChildByTag(YesnoLayer::kCardTag)->worldBoundingBox();
            const engine::Rect question = bake->getChildByTag(YesnoLayer::kQuestionTag)->worldBoundingBox();
            EXPECT_LE(question.maxY(), card.minY()) << where << ": the question runs into the card";

            // The recipe purchase: its question box leaves the card's lowest row in sight and stays
            // above the buttons.
            engine::Ptr<YesnoLayer> purchase = YesnoLayer::create();
            scene_->addChild(purchase, YesnoLayer::kZOrder);
            purchase->setTextAndImage2(r);
            const engine::Rect buyCard = purchase->getChildByTag(YesnoLayer::kCardTag)->worldBoundingBox();
            const engine::Rect box = purchase->getChildByTag(YesnoLayer::kQuestionBoxTag)->worldBoundingBox();
            const engine::Rect yes =
                purchase->getChildByTag(YesnoLayer::kMenuTag)->children().front()->worldBoundingBox();
            EXPECT_LE(box.maxY(), buyCard.minY() + 8 + kSlack)
                << where << ": the question box covers the card";
            EXPECT_GE(box.minY(), yes.maxY() - kSlack) << where << ": the question box covers the buttons";
            expectLabelsInsideTheirPictures(purchase.get(), where + " purchase card");
            purchase->removeFromParent();
            bake->removeFromParent();
            detail->removeFromParent();
        }
    }
}

TEST_F(LabelFit, FurnishingCardsFitEveryName) {
    for (const Play& p : kPlays) {
        SCOPED_TRACE(p.name);
        play(p);
        for (int k = 0; k < kKagus; ++k) {
            engine::Ptr<YesnoLayer> card = YesnoLayer::create();
            scene_->addChild(card, YesnoLayer::kZOrder);
            card->setKageTextAndImage(k);
            expectLabelsInsideTheirPictures(card.get(), std::string(p.name) + " kagu " + std::to_string(k));
            card->removeFromParent();
        }
    }
}

// The shop shows at most ten waiting recipes at a time, so the recipes go through its list ten by ten: the
// shown ones are bought before the list is opened again.
TEST_F(LabelFit, ShopRowsFitEveryRecipeAndFurnishingNameOnTheirRows) {
    for (const Play& p : kPlays) {
        SCOPED_TRACE(p.name);
        play(p);
        engine::SpriteFrameCache& frames = engine::Director::instance().spriteFrameCache();
        frames.addSpriteFramesWithFile(ShopLayerBase::kUiAtlas);
        frames.addSpriteFramesWithFile(ShopLayerBase::kImageAtlas);
        for (int r = 0; r < kRecipes; ++r) SaveData::saveBool(SaveData::recipiKey(r), true);
        int shown = 0;
        for (std::vector<std::string> batch = ShopLayer::getRecipiNumber(); !batch.empty();
             batch = ShopLayer::getRecipiNumber()) {
            engine::Ptr<ShopLayer> shop = ShopLayer::create();
            scene_->addChild(shop, 10, ShopLayer::kTag);
            shop->touchRecipi();
            seconds(1);
            expectLabelsInsideTheirPictures(shop.get(),
                                            std::string(p.name) + " recipes from " + batch.front());
            const ItemCatalogue::Catalogue& list = PanCatalogue::loadShopList();
            EXPECT_TRUE(showsText(shop.get(), shownTitle(list, std::stoi(batch.front()))))
                << "the row shows the name in the language played";
            shop->removeFromParent();
            for (const std::string& recipe : batch)
                SaveData::saveBool(SaveData::panRecipiKey(std::stoi(recipe)), true);
            shown += static_cast<int>(batch.size());
        }
        EXPECT_EQ(shown, kRecipes);

        engine::Ptr<ShopLayer> shop = ShopLayer::create();
        scene_->addChild(shop, 10, ShopLayer::kTag);
        shop->touchDougu();
        seconds(1);
        EXPECT_EQ(ShopLayer::getItemNumber().size(), static_cast<size_t>(kKagus));
        expectLabelsInsideTheirPictures(shop.get(), std::string(p.name) + " furnishings");
        expectFurnishingRowsReadWhole(shop.get(), p.name);
        shop->removeFromParent();
    }
}

// Each furnishing row: its name at the rows' full text size, on one or two lines left of its buy button,
// and beside the price the arrows that buying it would bring, as its purchase card shows them.
void LabelFit::expectFurnishingRowsReadWhole(ShopLayer* shop, const std::string& where) {
    engine::Menu* buttons = shop->kaguMenu();
    ASSERT_NE(buttons, nullptr);
    const ItemCatalogue::Catalogue& list = ItemCatalogue::shared();
    std::vector<const engine::Node*> rows;
    for (const auto& child : shop->kaguContainer()->children())
        if (dynamic_cast<const engine::Sprite*>(child.get())) rows.push_back(child.get());
    ASSERT_EQ(rows.size(), buttons->children().size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const engine::Node* button = buttons->children()[i].get();
        const ItemCatalogue::Furnishing& item = list.furnishingOrBlank(button->tag());
        const std::string title = ItemTexts::title(item);
        const std::string at = where + " " + title;
        const engine::Label* shown = nullptr;
        for (const auto& part : rows[i]->children())
            if (auto* label = dynamic_cast<const engine::Label*>(part.get());
                label && label->string() == title)
                shown = label;
        ASSERT_NE(shown, nullptr) << at;
        EXPECT_EQ(shown->fontSize(), 24) << at << ": shrunk";
        EXPECT_EQ(shown->scaleX(), 1) << at << ": shrunk";
        EXPECT_LE(shown->lines().size(), 2u) << at;
        EXPECT_LE(rows[i]->boundingBox().minX() + inkBox(*shown).maxX(), button->boundingBox().minX())
            << at << ": runs into the buy button";

        const int effects[] = {YesnoLayer::returnShopPoputoer(item.popularity, item.kind),
                               YesnoLayer::returnShopTime(item.time, item.kind)};
        int up = 0, down = 0, wanted_up = 0, wanted_down = 0;
        for (int e : effects) (e > 0 ? wanted_up : wanted_down) += std::min(std::abs(e), 5);
        // The arrows glint, so any frame of their animation counts.
        for (const auto& part : rows[i]->children())
            for (const auto& content : part->shownContent()) {
                up += content.value.rfind("anime-up00", 0) == 0;
                down += content.value.rfind("anime-down00", 0) == 0;
            }
        EXPECT_EQ(up, wanted_up) << at << ": up arrows";
        EXPECT_EQ(down, wanted_down) << at << ": down arrows";
        EXPECT_TRUE(showsImage(rows[i], "ShopLayer-effect-heart.png") &&
                    showsImage(rows[i], "ShopLayer-effect-clock.png"))
            << at << ": the effects' icons";
    }
}

// The first-visit guides of the shop and of the map: the caption plate on the panel's top edge shows whole,
// below the window's header board and the information bar, and the strip the bar's hidden buttons leave
// above the bottom panel is covered.
TEST_F(LabelFit, GuideWindowsShowTheirCaptionWholeAndLeaveNoGapAboveTheBottomPanel) {
    for (const Play& p : kPlays) {
        SCOPED_TRACE(p.name);
        play(p);
        addBar();
        for (int mode : {TutorialWindow::kShopTopMode, TutorialWindow::kButtleMapMode}) {
            const std::string where = std::string(p.name) + " guide " + std::to_string(mode);
            engine::Ptr<TutorialWindow> guide = TutorialWindow::create();
            screen_->addChild(guide, 100);
            guide->initSetTutorial(mode, bar_.get());
            seconds(2);
            const engine::Node* panel = guide->getChildByTag(TutorialWindow::kPanelTag);
            ASSERT_TRUE(panel && !panel->children().empty()) << where;
            const engine::Rect caption = panel->children().front()->worldBoundingBox();
            const engine::Rect board = guide->getChildByTag(TutorialWindow::kBoardTag)->worldBoundingBox();
            EXPECT_FALSE(caption.intersects(board))
                << where << ": the caption plate runs under the header board";
            EXPECT_LE(caption.maxY(), p.screen.height - RecipeCardParts::kDimTopGap)
                << where << ": the caption plate runs under the information bar";
            EXPECT_TRUE(panel->worldBoundingBox().intersects(caption)) << where;

            const engine::Node* barButtons = bar_->getChildByTag(InfomationLayer::kMenuTag);
            const float strip = barButtons->children().front()->worldBoundingBox().maxY();
            bool covered = false;
            for (const auto& child : guide->children())
                if (auto* layer = dynamic_cast<const engine::LayerColor*>(child.get())) {
                    const engine::Rect box = layer->worldBoundingBox();
                    covered |= layer->opacity() == 255 && box.minY() <= 0 && box.maxY() >= strip &&
                               box.minX() <= 0 && box.maxX() >= p.screen.width;
                }
            EXPECT_TRUE(covered) << where << ": the bar's hidden buttons leave a black band";
            guide->removeFromParent();
        }
        bar_->removeFromParent();
    }
}

// Every result banner keeps its texts inside the banner and shows a picture in its icon circle: each type,
// every recipe won on the map with its title, and the experience won there.
TEST_F(LabelFit, BannersKeepTheirTextsInsideAndFillTheirIconCircle) {
    for (const Play& p : kPlays) {
        SCOPED_TRACE(p.name);
        play(p);
        std::vector<engine::Ptr<PopupWindow>> popups;
        for (int type = PopupWindow::kBreadSold; type <= PopupWindow::kNavigationUnlocked; ++type) {
            popups.push_back(PopupWindow::create());
            popups.back()->setPopUpWindowtype(type, 99999, 9999, 0);
        }
        const ItemCatalogue::Catalogue& list = PanCatalogue::loadShopList();
        for (int r = 0; r < kRecipes; ++r) {
            popups.push_back(PopupWindow::create());
            popups.back()->setGetRecipi("PopUpWindow-bg.png", r, shownTitle(list, r));
        }
        popups.push_back(PopupWindow::create());
        popups.back()->addExpUpAction(99999);
        popups.push_back(PopupWindow::create());
        popups.back()->showLockedNotice(InfomationLayer::kExpansionUnlockLevel);
        for (int map : {ButtleSpots::kCountry, ButtleSpots::kWorld}) {
            popups.push_back(PopupWindow::create());
            popups.back()->showLockText(ButtleMapLocks::noticeText(map));
        }
        // The level-up banner's note naming what a level opened, for every level that opens something.
        for (int level = 2; level <= LevelTable::lastRewardingLevel(); ++level) {
            const bool expansion = level == InfomationLayer::kExpansionUnlockLevel;
            if (LevelUpBanners::openedAt(level, expansion).empty()) continue;
            popups.push_back(PopupWindow::create());
            popups.back()->setLevelUpNote(LevelUpBanners::levelUpNote(level, expansion));
            popups.back()->setPopUpWindowtype(PopupWindow::kLevelUp, 0, 0, 0);
        }
        for (const auto& popup : popups)
            for (const auto& banner : popup->children()) {
                std::string text;
                bool icon = false;
                for (const auto& part : banner->children()) {
                    if (auto* label = dynamic_cast<const engine::Label*>(part.get())) {
                        text += label->string() + " ";
                    } else if (auto* sprite = dynamic_cast<const engine::Sprite*>(part.get())) {
                        icon |= sprite->displayFrame() != nullptr;
                    }
                }
                expectLabelsInsideTheirPictures(popup.get(), std::string(p.name) + " banner " + text);
                EXPECT_TRUE(icon) << p.name << ": the banner \"" << text << "\" leaves its icon circle empty";
            }
    }
}

// The welcome-back panel with the longest figures a save can give, and the time plates of trays and
// breads at their widest times.
TEST_F(LabelFit, WelcomeBackPanelAndTimePlatesHoldTheirLongestFigures) {
    for (const Play& p : kPlays) {
        SCOPED_TRACE(p.name);
        play(p);
        Wallet::addPendingSale(2147483647, 2147483647);
        for (std::int64_t away : {60LL, 86340LL, 400000000LL}) {
            engine::Ptr<WelcomeBackPanel> panel = WelcomeBackPanel::create({away, 99999, 99999}, {});
            ASSERT_NE(panel, nullptr);
            expectLabelsInsideTheirPictures(panel.get(),
                                            std::string(p.name) + " welcome back " + std::to_string(away));
        }
        for (TrayTimeLabel::Kind kind : {TrayTimeLabel::Kind::Baking, TrayTimeLabel::Kind::Selling})
            for (std::int64_t seconds : {-1LL, 0LL, 3599LL, 999LL * 3600}) {
                engine::Ptr<TrayTimeLabel> plate = TrayTimeLabel::create(kind);
                plate->showSeconds(seconds);
                expectLabelsInsideTheirPictures(plate.get(),
                                                std::string(p.name) + " time plate " + plate->text());
            }
    }
}

// The map's title board, once slid in, leaves every building and sign of the town and the country map in
// sight (the world's buildings are drawn over its whole map).
TEST_F(LabelFit, MapBoardLeavesEveryTownAndCountryLotInSight) {
    for (const Play& p : kPlays) {
        SCOPED_TRACE(p.name);
        play(p);
        SaveData::saveBool(SaveData::kTutorial3, true);
        for (int spot = 0; spot < ButtleSpots::kSpotCount; ++spot)
            SaveData::saveInt(SaveData::mapIconKey(spot), 0);
        engine::Ptr<ButtleLayer> map = ButtleLayer::create();
        scene_->addChild(map, 5);
        seconds(1);
        const engine::Rect board = map->getChildByTag(ButtleLayer::kBoardTag)->worldBoundingBox();
        for (int index : {ButtleSpots::kTown, ButtleSpots::kCountry})
            for (const auto& building : map->getChildByTag(ButtleLayer::kMapTags[index])->children())
                if (building->tag() != engine::Node::kInvalidTag) {
                    EXPECT_FALSE(board.intersects(building->worldBoundingBox()))
                        << p.name << ": the board covers the lot picture or sign tagged " << building->tag();
                }
        map->removeFromParent();
    }
}

// The trophy book's description, the first hint and every trophy's text, stays inside the strip's frame.
TEST_F(LabelFit, TrophyDescriptionsStayInsideTheirStrip) {
    // The strip's frame line is drawn this far inside its picture.
    constexpr float kFrameLine = 4;
    for (const Play& p : kPlays) {
        SCOPED_TRACE(p.name);
        play(p);
        engine::Ptr<TrophyLayer> book = TrophyLayer::create();
        scene_->addChild(book, 5);
        const engine::Node* strip = nullptr;
        for (const auto& child : book->children())
            if (showsImage(child.get(), "Trophy-bg2.png")) strip = child.get();
        ASSERT_NE(strip, nullptr);
        const engine::Rect frame = strip->worldBoundingBox();
        auto* label = book->childByTag<engine::Label>(TrophyLayer::kDescriptionTag);
        ASSERT_NE(label, nullptr);
        std::vector<std::string> texts{label->string()};
        for (int t = 0; t < 24; ++t)
            texts.push_back(Localize::LocalizedString("trophy" + std::to_string(t), ""));
        for (const std::string& text : texts) {
            book->changeString(text);
            const engine::Rect ink = inkBox(*label);
            EXPECT_TRUE(ink.minY() >= frame.minY() + kFrameLine && ink.maxY() <= frame.maxY() - kFrameLine &&
                        ink.minX() >= frame.minX() + kFrameLine && ink.maxX() <= frame.maxX() - kFrameLine)
                << p.name << ": \"" << text << "\" spans " << ink.minY() << " to " << ink.maxY()
                << " in a strip from " << frame.minY() << " to " << frame.maxY();
        }
        book->removeFromParent();
    }
}

// The shop's two lists at every length they can have, and the records list from no bread to all of them.
TEST_F(LabelFit, EveryRowOfEveryListScrollsWhollyIntoViewAtEveryLength) {
    constexpr int kFirstBuyable = 5;
    for (const Play& p : kPlays) {
        SCOPED_TRACE(p.name);
        play(p);
        engine::SpriteFrameCache& frames = engine::Director::instance().spriteFrameCache();
        frames.addSpriteFramesWithFile(ShopLayerBase::kUiAtlas);
        frames.addSpriteFramesWithFile(ShopLayerBase::kImageAtlas);
        for (int n = 0; n <= ShopLayer::kMostRecipes; ++n) {
            for (int r = 0; r < kRecipes; ++r)
                SaveData::saveBool(SaveData::recipiKey(r), r >= kFirstBuyable && r < kFirstBuyable + n);
            engine::Ptr<ShopLayer> shop = ShopLayer::create();
            scene_->addChild(shop, 10, ShopLayer::kTag);
            shop->touchRecipi();
            seconds(1);
            expectEveryRowScrollsIntoView(shop->recipiView(),
                                          std::string(p.name) + ", " + std::to_string(n) + " recipes");
            shop->removeFromParent();
        }
        for (int n = 0; n <= kKagus; ++n) {
            for (int k = 0; k < kKagus; ++k) SaveData::saveBool(SaveData::kagulistKey(k), k >= n);
            engine::Ptr<ShopLayer> shop = ShopLayer::create();
            scene_->addChild(shop, 10, ShopLayer::kTag);
            shop->touchDougu();
            seconds(1);
            expectEveryRowScrollsIntoView(shop->kaguView(),
                                          std::string(p.name) + ", " + std::to_string(n) + " furnishings");
            shop->removeFromParent();
        }
        for (int n = 0; n <= kRecipes; ++n) {
            for (int r = 0; r < kRecipes; ++r) SaveData::saveBool(SaveData::panRecipiKey(r), r < n);
            PerformanceLayer* records = openList(false);
            seconds(1);
            expectEveryRowScrollsIntoView(records->scrollView(),
                                          std::string(p.name) + ", " + std::to_string(n) + " breads");
            records->removeFromParent();
        }
    }
}

TEST_F(LabelFit, ExpansionDialogFitsEverySpotNameAndRewardAtEveryLevel) {
    for (const Play& p : kPlays) {
        SCOPED_TRACE(p.name);
        play(p);
        engine::Ptr<YesnoLayer> purchase = YesnoLayer::create();
        purchase->setTextAndImage2(5);
        const engine::Color3B shopQuestion = purchase->getChildByTag(YesnoLayer::kQuestionBoxTag)
                                                 ->getChildByTag(YesnoLayer::kQuestionTag)
                                                 ->color();
        for (int spot = 0; spot < ButtleSpots::kSpotCount; ++spot)
            for (int level = 0; level <= ButtleSpots::kMaxLevel; ++level) {
                const std::string where =
                    std::string(p.name) + " spot " + std::to_string(spot) + " level " + std::to_string(level);
                SaveData::saveInt(SaveData::mapIconKey(spot), level);
                engine::Ptr<ButtleSelectLayer> dialog = ButtleSelectLayer::create();
                scene_->addChild(dialog, 10);
                dialog->setInviTag(spot);
                seconds(1);
                expectLabelsInsideTheirPictures(dialog.get(), where);
                // The question and the price read as on the shop's purchase cards, on the same box.
                if (level < ButtleSpots::kMaxLevel)
                    for (const auto& part :
                         dialog->getChildByTag(ButtleSelectLayer::kTextWindowTag)->children())
                        if (auto* label = dynamic_cast<const engine::Label*>(part.get())) {
                            EXPECT_EQ(label->color(), shopQuestion)
                                << where << ": \"" << label->string() << "\"";
                        }
                // The level plate always holds its stars, the ones not reached faint, so it is never empty.
                int stars = 0;
                for (const auto& part : dialog->getChildByTag(ButtleSelectLayer::kBoardTag)->children())
                    for (const auto& content : part->shownContent())
                        stars += content.value == "buttleLayerLebelImage.png";
                EXPECT_EQ(stars, ButtleSpots::kMaxLevel) << where << ": stars on the level plate";
                EXPECT_TRUE(
                    showsText(dialog.get(), ItemTexts::name(*ItemCatalogue::shared().spot(spot), level)))
                    << where << ": the name in the language played";
                dialog->removeFromParent();
            }
    }
}

}  // namespace

// The settings card's texts stay on its window, clear of its chips, and each chip's text on its chip.
TEST_F(LabelFit, SettingsCardTextsStayOnTheCardAndOffTheChips) {
    for (const Play& p : kPlays) {
        SCOPED_TRACE(p.name);
        play(p);
        engine::Ptr<SettingsCard> card = SettingsCard::create({});
        ASSERT_TRUE(card);
        scene_->addChild(card, 5);
        frames(1);
        expectLabelsInsideTheirPictures(card.get(), std::string(p.name) + " settings chip");
        engine::Rect window;
        std::vector<engine::Rect> chips;
        for (const auto& child : card->children()) {
            if (auto* sprite = dynamic_cast<const engine::Sprite*>(child.get()))
                window = sprite->boundingBox();
            if (child->tag() == SettingsCard::kMenuTag)
                for (const auto& chip : child->children()) chips.push_back(chip->boundingBox());
        }
        for (const auto& child : card->children()) {
            const auto* label = dynamic_cast<const engine::Label*>(child.get());
            if (!label) continue;
            const engine::Rect ink = inkBox(*label);
            EXPECT_TRUE(ink.minX() >= window.minX() && ink.maxX() <= window.maxX() &&
                        ink.minY() >= window.minY() && ink.maxY() <= window.maxY())
                << p.name << ": \"" << label->string() << "\" leaves the card";
            for (const engine::Rect& chip : chips)
                EXPECT_FALSE(ink.intersects(chip))
                    << p.name << ": \"" << label->string() << "\" runs into a chip";
        }
        card->removeFromParent();
    }
}
