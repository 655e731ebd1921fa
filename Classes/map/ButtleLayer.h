#pragma once
// The store-expansion screen: the town, country and world maps with a building or an empty lot at every
// spot, an invisible button over each spot that opens the expansion dialog, and the buttons that switch
// between the maps. The country map opens once every town spot has a store, the world once every country
// spot has one.
#include "InfomationLayer.h"
#include "ScreenUnderBar.h"

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class Menu;
class MenuItemSprite;
class Scene;
class Sprite;
}  // namespace engine

class ButtleMapLocks;

class ButtleLayer : public engine::Layer, public ScreenUnderBar {
  public:
    static constexpr int kLayerNum = 2;
    // The town map the screen opens on.
    static constexpr const char* kTownMapImage = "tizu.png";
    static constexpr const char* kButtonAtlas = "buttleLayerButton.plist";
    static constexpr const char* kSpriteAtlas = "tizu-anime-sprite.plist";
    // The town, the country and the world, in the order of ButtleSpots' maps.
    static constexpr const char* kMapImages[3] = {kTownMapImage, "tizu2.png", "tizu3.png"};
    static constexpr const char* kTownForeground = "tizu-part1.png";

    // The maps and their spot menus, by map index 0 town, 1 country, 2 world.
    static constexpr int kMapTags[3] = {1010, 1012, 1013};
    static constexpr int kSpotMenuTags[3] = {102, 103, 104};
    static constexpr int kMapZOrder = 1;
    static constexpr int kSpotMenuZOrder = 4;
    static constexpr int kBoardTag = 18;
    static constexpr int kBoardZOrder = 5;
    static constexpr int kPanelZOrder = 2;
    static constexpr int kSwitchMenuTag = 808;
    static constexpr int kSwitchMenuZOrder = 2;
    // Items of the switch menu.
    static constexpr int kCountryButton = 0;
    static constexpr int kWorldButton = 1;
    static constexpr int kTownButton = 2;
    static constexpr int kNewMarkTag = 178;
    // The map's tag in the running scene while the expansion dialog is open.
    static constexpr int kDialogOpenTag = 555;
    // An empty lot's sign is tagged with its spot plus this.
    static constexpr int kSignTagOffset = 114514;
    static constexpr int kHouseBounceActionTag = 1;
    static constexpr int kTutorialZOrder = 100;

    static engine::Ptr<engine::Scene> scene();
    // The map under the bar that switches to it: its first-visit guide hides the bar's buttons, and the
    // bar's new badge for the map comes off as it opens.
    static engine::Ptr<ButtleLayer> create(InfomationLayer* bar = nullptr);
    bool init() override { return init(nullptr); }
    bool init(InfomationLayer* bar);
    const char* className() const override { return "ButtleLayer"; }
    // The bar over the map: it hides its buttons while the purchase dialog is open, and the dialog and the
    // closed maps' locks call on it.
    void setInfomationLayer(InfomationLayer* bar) override;

    // The title board slides in and the town's spot buttons pop up.
    void startAnimation();
    // The title board slides out as the player leaves the screen.
    void removeAnimation();
    // Hides the country and world buttons that are not open yet.
    void setMenus();
    // After the dialog closes: a country or world button that has just opened pops up with its new mark.
    void setMenusActionEvent();
    // The buttons of a menu pop up one after another.
    void iconAnimation(engine::Node* menu);
    // The title board slides out, takes the current map's board and slides back in.
    void changeAnimation();
    void changeBordSprite();
    // The spot's building after a purchase: its house, and no sign.
    void changeSprite(int spot);
    // A spot button: opens the expansion dialog for that spot.
    void showYesParameter(engine::Node* item);
    // The country, world and town buttons.
    void showNextMap();
    void showNextMap2();
    void showBackMap();
    void playbuttonSound();
    void playbuttonSound2();
    // The endless bounce of a house.
    static void houseActionSprite(engine::Node* house);

    int currentMap() const { return currentMap_; }

  protected:
    // Made only through create().
    friend struct engine::Creation;
    ButtleLayer() = default;

  private:
    // The map is the screen the running scene shows; or stands aside there for its purchase dialog.
    bool isShownScreen() const;
    bool isAsideForDialog() const;
    void buildMaps();
    void buildSpots();
    void buildSwitchMenu();
    void addBuilding(engine::Node* map, int spot, int level);
    void addEmptyLotSign(engine::Node* map, int spot);
    engine::Node* map(int index) const;
    engine::Node* spotMenu(int index) const;
    engine::MenuItemSprite* switchButton(int item) const;
    // Shows only the spot menu of this map.
    void showSpotMenu(int index);
    void updateSwitchImages();
    // The map's vertical scale when it rests.
    float restingScaleY() const;
    void zoomIn(engine::Node* map);
    void foldAway(engine::Node* map);
    // The country or world button opens with its pop; steps are the first three step durations.
    void revealButton(int item, const float (&steps)[3]);

    int currentMap_ = 0;
    bool hdScreen_ = false;
    float boardRestX_ = 0;
    float panelTop_ = 0;
    float panelHeight_ = 0;
    engine::Ptr<InfomationLayer> bar_;
    ButtleMapLocks* locks_ = nullptr;
};
