#pragma once
// The bakery floor as its helpers see it: the touches on the trays (FloorTouchMenu) and the new player's
// tutorial (FloorTutorial) work on a layer that answers these, so they need not know NewMainLayer, which
// builds on them and implements this.
#include "GameRules.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Layer.h"

class InfomationLayer;

class FloorLayer : public engine::Layer {
  public:
    static constexpr int kTrayCount = GameRules::kTrayCount;

    // Trays, by index t (0 to 7).
    virtual engine::Vec2 trayPosition(int t) const = 0;
    virtual engine::Rect trayTouchArea(int t) const = 0;
    virtual bool isTrayBaking(int t) const = 0;
    // Starts a bake on the tray the chooser was opened for, with the recipe saved for it.
    virtual void startTimerUpdate(int t) = 0;
    // Restores every tray and the bread on display, with the time away applied.
    virtual void initPanPositon() = 0;

    // The floor is the screen the running scene shows, and no switch is taking it away: only then may a
    // released tray open the recipe chooser over it.
    virtual bool showsAsScreen() const = 0;
    // The bar that built the floor, or was built with it; null when there is none.
    virtual InfomationLayer* getInfomationLayer() const = 0;

    // The sign board: back off-screen at once, and sliding in.
    virtual void setStartPositon() = 0;
    virtual void startAnimation() = 0;
    // The opening door animation (once).
    virtual void initAnimateStart0() = 0;

    virtual bool isTutorialDone() const = 0;
    virtual void setTutorialDone() = 0;

  protected:
    FloorLayer() = default;
};
