/*
 * Builds the banners that follow a level-up as PopupWindow nodes and hangs them on the screen
 * layer under fixed tags, by which later calls find a standing banner to update, replace or push
 * aside. The level-up note is put together first, from the level table, the shop list and the
 * string table, and then handed to the popup. A trophy picks its row by what already stands, so
 * new recipes have to be announced before the trophy.
 */
#include "LevelUpBanners.h"

#include "ItemTexts.h"
#include "LevelTable.h"
#include "Localize.h"
#include "PanCatalogue.h"
#include "PopupWindow.h"
#include "RecipeCardParts.h"

namespace {

constexpr LocalizedName kLevelNote{"levelupnote", "Lv %i"};
constexpr LocalizedName kOnSaleNote{"levelupsale", "新発売：%s"};
constexpr LocalizedName kExpansionNote{"levelupexpand", "「出店」が開きました"};
// Two names of a list joined, in the order given.
constexpr LocalizedName kNamesJoined{"levelupjoin", "%s、%s"};
// Past two names the rest are counted, so the note stays readable on one line.
constexpr int kMostNamed = 2;
constexpr LocalizedName kMoreNames{"levelupmore", "%sほか%i種"};
constexpr const char* kPartSeparator = " · ";

// Each %s of the joining pattern takes its part in turn, filled in and never handed to printf.
std::string joined(const std::string& first, const std::string& second) {
    // The search for the second slot starts behind the inserted name, so a %s inside that name is
    // left alone. With A and B the default pattern gives A、B. A pattern without a slot falls back
    // to joining the names directly, and one with a single slot gets the second name at its end.
    std::string out = Localize::LocalizedString(kNamesJoined);
    const size_t at = out.find("%s");
    if (at == std::string::npos) return first + second;
    out.replace(at, 2, first);
    if (const size_t next = out.find("%s", at + first.size()); next != std::string::npos)
        out.replace(next, 2, second);
    else
        out += second;
    return out;
}

}  // namespace

std::string LevelUpBanners::openedAt(int level, bool expansionOpened) {
    std::string opened;
    const std::vector<int> recipes = LevelTable::recipesListedAt(level);
    if (!recipes.empty()) {
        const ItemCatalogue::Catalogue& list = PanCatalogue::loadShopList();
        std::string names;
        int named = 0;
        for (int recipe : recipes)
            if (const ItemCatalogue::Recipe* record = list.recipe(recipe); record && named < kMostNamed) {
                names = names.empty() ? ItemTexts::title(*record) : joined(names, ItemTexts::title(*record));
                ++named;
            }
        // Counts the recipes not named, including those the shop list has no record of. Four
        // recipes with records A to D give the names A、B and more = 2, so the default text reads
        // A、Bほか2種.
        if (const int more = static_cast<int>(recipes.size()) - named; more > 0 && !names.empty()) {
            std::string withMore = RecipeCardParts::formatInt(Localize::LocalizedString(kMoreNames), more);
            if (const size_t at = withMore.find("%s"); at != std::string::npos)
                withMore.replace(at, 2, names);
            names = withMore;
        }
        opened = Localize::LocalizedString(kOnSaleNote);
        if (const size_t at = opened.find("%s"); at != std::string::npos) opened.replace(at, 2, names);
    }
    if (expansionOpened) {
        if (!opened.empty()) opened += kPartSeparator;
        opened += Localize::LocalizedString(kExpansionNote);
    }
    return opened;
}

std::string LevelUpBanners::levelUpNote(int level, bool expansionOpened) {
    std::string note = RecipeCardParts::formatInt(Localize::LocalizedString(kLevelNote), level);
    if (const std::string opened = openedAt(level, expansionOpened); !opened.empty())
        note += kPartSeparator + opened;
    return note;
}

bool LevelUpBanners::showLevelUp(engine::Node* screen, int level, bool expansionOpened) {
    if (!screen) return false;
    const std::string note = levelUpNote(level, expansionOpened);
    // One level-up banner at a time, however many levels a count crosses; it names the newest level.
    if (auto* standing = screen->childByTag<PopupWindow>(kLevelTag)) {
        standing->setLevelUpNote(note);
        return false;
    }
    auto popup = PopupWindow::create();
    if (!popup) return false;
    // The note goes in before the type, because setPopUpWindowtype builds the banner and then lays
    // out the note the popup already keeps.
    popup->setLevelUpNote(note);
    popup->setPopUpWindowtype(PopupWindow::kLevelUp, 0, 0, 0);
    screen->addChild(popup, kZOrder, kLevelTag);
    return true;
}

void LevelUpBanners::showRecipesForSale(engine::Node* screen, BarFace& bar) {
    auto popup = PopupWindow::create();
    if (!popup) return;
    popup->setBadgeBar(&bar);
    // Setting the type also asks for the shop badge, so it comes before the screen check and the
    // badge does not depend on a screen being there.
    popup->setPopUpWindowtype(PopupWindow::kRecipeForSale, 0, 0, 0);
    if (!screen) return;
    // removeLevelPopup clears the older popup's tag at once, so kRecipeTag finds the new banner
    // while the old one still slides out. The older one may be a trophy, which takes this tag when
    // no recipe banner stands.
    if (auto* older = screen->childByTag<PopupWindow>(kRecipeTag)) older->removeLevelPopup();
    screen->addChild(popup, kZOrder, kRecipeTag);
}

void LevelUpBanners::showTrophy(engine::Node* screen, BarFace& bar) {
    auto popup = PopupWindow::create();
    if (!popup) return;
    popup->setBadgeBar(&bar);
    // Beside a recipe banner in row 3 the trophy goes to row 4 under its own tag; alone it takes
    // row 3 and the recipe tag.
    const bool besideRecipe = screen && screen->getChildByTag(kRecipeTag);
    popup->setPopUpWindowtype(PopupWindow::kTrophy, 0, 0,
                              besideRecipe ? PopupWindow::kTrophyRow4Stays : PopupWindow::kTrophyRow3Stays);
    if (!screen) return;
    screen->addChild(popup, kZOrder, besideRecipe ? kSecondTrophyTag : kRecipeTag);
}

void LevelUpBanners::showExpansionUnlocked(engine::Node* screen, BarFace& bar) {
    auto unlock = PopupWindow::create();
    if (unlock) {
        unlock->setBadgeBar(&bar);
        unlock->kaizyoLockButton();
    }
    if (!screen) return;
    // Both banners use row 2. removeLevelPopup3 marks the old popup as leaving, which frees the
    // row, and the changed tag leaves kLevelTag to the unlock banner.
    if (auto* levelPopup = screen->childByTag<PopupWindow>(kLevelTag)) {
        levelPopup->removeLevelPopup3();
        levelPopup->setTag(kPushedAsideTag);
    }
    if (unlock) screen->addChild(unlock, kZOrder, kLevelTag);
}
