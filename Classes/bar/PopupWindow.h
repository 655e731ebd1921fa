#pragma once
// Result banners that slide in from the left just below the top bar: bread sold, level up, a new recipe
// or trophy, not enough money, new furniture, a recipe for sale, the expansion map unlocked, and what the
// expansion map brought. They take no input; some leave by themselves, others when a later event sends
// them off through the tags their owners give them. On the desktop one more says where a shared picture
// was saved.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

class BarFace;
class InfomationLayer;

class PopupWindow : public engine::Layer {
  public:
    // Banner types of setPopUpWindowtype.
    static constexpr int kBreadSold = 0;
    static constexpr int kLevelUp = 1;
    static constexpr int kNewRecipe = 2;
    static constexpr int kTrophy = 3;
    static constexpr int kNoMoney = 4;
    static constexpr int kDouguBought = 5;
    static constexpr int kRecipeForSale = 6;
    static constexpr int kNavigationUnlocked = 7;
    // The save cannot keep what the player does: the disk is full, or the save may not be written.
    static constexpr int kDiskFull = 8;
    static constexpr int kSaveNotKept = 9;

    // Row selectors of a trophy banner (the c of setPopUpWindowtype): which row, and how it leaves.
    static constexpr int kTrophyRow3Stays = 0;
    static constexpr int kTrophyRow4Stays = 1;
    static constexpr int kTrophyRow1Fades = 2;
    static constexpr int kTrophyRow2Fades = 3;

    // Tags of the banners inside a popup: the ones with a per-frame timer, a trophy, a recipe reward.
    static constexpr int kTimedBannerTag = 101;
    static constexpr int kTrophyBannerTag = 5;
    static constexpr int kRecipeBannerTag = 454;
    static constexpr int kLockedBannerTag = 7;
    // The level-up note inside its banner.
    static constexpr int kLevelUpNoteTag = 12;

    static engine::Ptr<PopupWindow> create();
    bool init() override;
    ~PopupWindow() override;
    void update(float dt) override;
    const char* className() const override { return "PopupWindow"; }

    // The bar whose buttons the next banner built badges (a recipe for sale, a trophy, the map unlocked):
    // the bar of the screen that builds it. It badges only while that bar is showing, and none is kept
    // once the banner is built; with no bar handed nothing is badged.
    void setBadgeBar(BarFace* bar);
    // Builds and starts the banner of the type: a and b are the money and experience of a sale, c the row
    // selector of a trophy. Any other type builds nothing.
    void setPopUpWindowtype(int type, int a, int b, int c);
    // A recipe won on the expansion map, with its number and title.
    void setGetRecipi(const char* background, int recipe, const std::string& title);
    // Experience won on the expansion map.
    void addExpUpAction(int exp);
    // The expansion map can now be opened.
    void kaizyoLockButton();
    // Where a shared picture was saved (the desktop's share): the folder or file as the player knows it.
    void setSavedPicture(const std::string& where);
    // That banner, over the running scene's bar (or the scene when it has none).
    static void showSavedPicture(const std::string& where);
    // A banner with a text of its own (where a save file went, why one was refused), fading after a while.
    void setMessage(const std::string& text);
    static void showMessage(const std::string& text);
    // The small line under a level-up banner's text naming the level and what it opened; set before the
    // banner is built, or on the banner standing.
    void setLevelUpNote(const std::string& note);
    // A tap on the locked map button: the level that opens the map, for a few seconds.
    void showLockedNotice(int level);
    // A tap on anything else still locked: what opens it, under the lock, for as long.
    void showLockText(const std::string& text);

    // Flies the popup up and away.
    void removeLevelPopup();
    // Fades a banner out and removes it.
    void removeLevelPopup2(engine::Node* banner);
    // Pushes the popup aside to the right, after a second.
    void removeLevelPopup3();
    // Removes the node from its parent.
    void removePopUp(engine::Node* node);
    // Starts the per-frame timer of a sale or experience banner.
    void startUpdateCallBack();
    void soundAleat();

    // The information bar of the running scene, or null.
    static InfomationLayer* getInfomationLayer();
    // The height of the lower edge of a banner row (1 to 4), for screens that keep clear of the banners.
    static float rowBottom(int row);
    // Whether a banner of this popup holds the row (it has slid in, or is sliding, and is not yet gone).
    bool holdsRow(int row) const;
    // Whether a banner of this popup waits for the row and was built before the given turn.
    bool waitsForRow(int row, std::uint64_t before) const;

  protected:
    // Made only through create().
    friend struct engine::Creation;
    PopupWindow() = default;

  private:
    // How a banner leaves once it has slid in.
    enum class Leave { Stays, Fades, FadesAfterAlert, Timer };

    // A background frame placed outside the left edge at a row, added with its icon and text.
    engine::Node* addBanner(const std::string& background, int row, int tag, const std::string& icon,
                            const std::string& text);
    // The slide-in after an optional delay, then the leaving steps; a banner whose row another banner
    // holds waits for it to go, in the order the banners were built.
    void startBanner(engine::Node* banner, int row, float delay, Leave leave, float restSeconds);
    // Starts the waiting banners whose rows are free; called every frame while any waits.
    void startWaitingBanners();
    static bool rowIsFree(int row, std::uint64_t turn, const PopupWindow* asking);
    void addTrophyBanner(int rowSelector);
    // Awards the trophy for the number of recipes now owned, if that number earns one.
    void judgeOwnedRecipeTrophy();
    void showBadge(int kind);
    // Where a banner no screen asked for (a saved picture, a message) stands: on the running scene's bar,
    // else on the scene.
    static engine::Node* barOrScene();

    // The level-up banner and the note under its text.
    engine::Node* levelUpBanner_ = nullptr;
    std::string levelUpNote_;
    // Held as its node only while a banner is built, so a popup standing on the bar holds no loop.
    engine::Ptr<engine::Node> badgeBar_;
    float shownTime_ = 0;
    struct Waiting {
        engine::Ptr<engine::Node> banner;
        int row;
        std::uint64_t turn;
        engine::Ptr<engine::Action> steps;
    };
    struct Held {
        engine::Ptr<engine::Node> banner;
        int row;
    };
    std::vector<Waiting> waiting_;
    std::vector<Held> held_;
    // Flying away or pushed aside: its banners no longer hold their rows.
    bool leaving_ = false;
};
