#pragma once
// What the banners standing over the bar ask of it: where it and the screen under it stand in the running
// scene, the tags of the level-up banners on that screen, the node to stand on and the new badges on its
// buttons. A header of its own, apart from InfomationLayer.h, which includes the banners the bar shows.
namespace engine {
class Node;
}  // namespace engine

class InfomationLayer;

class BarFace {
  public:
    // Tags of the running scene's children that every screen shares.
    static constexpr int kScreenLayerTag = 1;
    static constexpr int kInfomationLayerTag = 2;
    static constexpr int kScreenLayerZOrder = 1;
    static constexpr int kInfomationLayerZOrder = 2;

    // Tags of the level-up banners the bar adds to the screen layer, and their z-order.
    static constexpr int kLevelPopupTag = 454;
    static constexpr int kRecipePopupTag = 455;
    static constexpr int kSecondTrophyPopupTag = 456;
    static constexpr int kPushedAsidePopupTag = 414;
    static constexpr int kPopupZOrder = 15;

    // The bar of the running scene, or null.
    static BarFace* runningFace();
    // The bar when it stands in the running scene as its bar, else null.
    static BarFace* ifShowing(BarFace* bar);

    virtual InfomationLayer& infomationLayer() = 0;
    virtual engine::Node& barNode() = 0;
    // Badges: kind 1 the expansion map, 2 the shop, 3 the other menu.
    virtual void showPochi(int kind) = 0;

  protected:
    BarFace() = default;
    BarFace(const BarFace&) = default;
    BarFace& operator=(const BarFace&) = default;
    // Never deleted through the face: the bar is a node, owned as one.
    ~BarFace() = default;
};
