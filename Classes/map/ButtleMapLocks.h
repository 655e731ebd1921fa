#pragma once
// The country and world buttons while their maps are still closed: where the map screen keeps the button
// hidden, a locked copy of it stands, and a tap on it says what opens that map (a store on every spot of
// the map before it) and how many stores are still missing. A lock goes the moment its button shows.
#include <string>

#include "InfomationLayer.h"

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class Menu;
}  // namespace engine

class ButtleMapLocks : public engine::Node {
  public:
    // A child of the map screen, beside its switch menu.
    static constexpr int kTag = 809;
    // Its menu, and the menu's items: the country's lock, the world's.
    static constexpr int kMenuTag = 1;
    static constexpr int kCountryLock = 0;
    static constexpr int kWorldLock = 1;
    static constexpr const char* kLockFrame = "buttle-button-lock.png";

    // The tags of the country and world buttons in the map screen's switch menu.
    struct Buttons {
        int country = 0;
        int world = 0;
    };
    // Locks for the switch menu's country and world buttons, drawn with their plain images.
    static engine::Ptr<ButtleMapLocks> create(engine::Node* switchMenu, Buttons buttons,
                                              const std::string& countryImage, const std::string& worldImage);
    bool init(engine::Node* switchMenu, Buttons buttons, const std::string& countryImage,
              const std::string& worldImage);
    const char* className() const override { return "ButtleMapLocks"; }

    // Each lock shows exactly while its button is hidden.
    void update(float dt) override;
    void onEnter() override;
    // What a tap on the lock of map 1 (country) or 2 (world) says.
    static std::string noticeText(int map);
    // That text in a banner over the bar, one at a time.
    void showNotice(int map);
    // The bar over the map screen the locks stand on.
    void setInfomationLayer(InfomationLayer* bar) { bar_ = engine::Ptr<InfomationLayer>(bar); }

  protected:
    // Made only through create().
    friend struct engine::Creation;
    ButtleMapLocks() = default;

  private:
    void follow();

    engine::Node* switchMenu_ = nullptr;
    Buttons buttons_;
    engine::Menu* menu_ = nullptr;
    engine::Ptr<InfomationLayer> bar_;
};
