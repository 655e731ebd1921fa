#pragma once
// The application object the platform drives: the launch sequence, and the bookkeeping of wall-clock time
// when the app leaves for the background and comes back, which lets the bakery work on while unseen.
#include <array>
#include <span>
#include <string>

#include "NavigationScreens.h"
#include "Screen.h"
#include "ShareShot.h"
#include "engine/runtime/Application.h"

class GameApp : public engine::Application {
  public:
    static constexpr float kDesignWidth = Screen::kDesignWidth;
    static constexpr float kDesignHeight = Screen::kDesignHeight;
    // The only asset directory.
    static constexpr const char* kAssetDirectory = "iPhone";
    static constexpr const char* kScreenShotFile = ShareShot::kFile;
    static constexpr const char* kFontName = Screen::kFontName;

    // A new shop: its money, its recipes and the furnishings it starts with, by piece.
    static constexpr int kFirstRunMoney = 200;
    static constexpr std::array<int, 8> kStartRecipes{0, 1, 2, 3, 4, 117, 118, 119};
    static constexpr int kStartKabe = 25;
    static constexpr int kStartYuka = 20;
    static constexpr int kStartDesk = 4;
    static constexpr int kStartKama = 0;
    static constexpr int kStartTroy = 8;
    static constexpr int kStartPanName = 13;
    static constexpr std::array<int, 6> kStartFurnishings{kStartKabe, kStartYuka, kStartDesk,
                                                          kStartKama, kStartTroy, kStartPanName};

    GameApp() = default;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // A tall display; the screens ask Screen.h, which needs no application.
    static bool isHD() { return Screen::isHD(); }
    // Records when the app left and whether the floor was showing.
    static void moveBackGround();
    // Clears the background flags and lets a showing floor catch up on the time away.
    static void moveGameScene();
    // Renders the running scene into "screenshot.jpg" in the writable directory.
    static void saveScreenShot();
    // The screens the information bar switches between, handed to it at launch.
    static std::span<const NavigationScreen> navigationScreens();
    // The full path saveScreenShot writes.
    static std::string screenShotPath();

    // Written at every launch until the floor tutorial is complete.
    static void writeFirstRunDefaults();
    // The store holds more than a new player's first values (a higher level, other money, bakes, trophies).
    static bool holdsProgress();
    // Label of the copy kept beside the store before the first-run values replace a store with progress.
    static constexpr const char* kProgressCopyLabel = "before-first-run";
};
