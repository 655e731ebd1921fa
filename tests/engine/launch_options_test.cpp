// The one launch configuration the window, the headless driver, the page and the phone start the game with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "shell/Launch.h"

namespace {

// Empty options show the defaults by themselves: what is not chosen is either filled in, like the
// store's name and its five backups, or left empty.
TEST(LaunchOptions, ShellsNamingNothingGetTheSaveItsBackupsAndTheAssetsFound) {
    const engine::LaunchConfig config = shell::launchConfig({});
    EXPECT_EQ(config.storeFile, "ostrena.sqlite");
    EXPECT_EQ(config.storeBackups, 5);
    const char* assets = std::getenv("OSTRENA_ASSETS");
    // Must come before the path is built, which cannot be done from a null pointer.
    ASSERT_TRUE(assets) << "the suite runs with OSTRENA_ASSETS set";
    // The root is the folder that holds the assets: /game/assets gives /game.
    EXPECT_EQ(config.resourceRoot, std::filesystem::path(assets).parent_path().string());
    EXPECT_TRUE(config.assetDirectory.empty() && config.dataDir.empty() && config.language.empty());
    EXPECT_FALSE(config.virtualClockStart || config.seed || config.silent)
        << "the system's clock, random and sound";
}

// Each option is given a value other than its default, so one that was dropped on the way would
// show.
TEST(LaunchOptions, WhatAShellChoseIsWhatTheGameLaunchesWith) {
    bool prepared = false;
    engine::AppHooks hooks;
    // Captures a local by reference, so the hook may only run while this test does.
    hooks.prepare = [&] { prepared = true; };
    const engine::LaunchConfig config = shell::launchConfig({.resourceRoot = "/game",
                                                             .assetDirectory = "/game/art",
                                                             .dataDir = "/data",
                                                             .language = "en",
                                                             .virtualClockStart = shell::kVirtualClockStart,
                                                             .seed = 9,
                                                             .silent = true,
                                                             .storeBackups = 0,
                                                             .hooks = hooks});
    EXPECT_EQ(config.resourceRoot, "/game");
    EXPECT_EQ(config.assetDirectory, "/game/art");
    EXPECT_EQ(config.dataDir, "/data");
    // Not among the options passed, so it keeps its default beside the chosen values.
    EXPECT_EQ(config.storeFile, "ostrena.sqlite");
    // Zero counts as a choice and is not replaced by the default of 5.
    EXPECT_EQ(config.storeBackups, 0) << "the page's store keeps no backup files";
    EXPECT_EQ(config.language, "en");
    EXPECT_EQ(config.virtualClockStart, 1'767'225'600);
    EXPECT_EQ(config.seed, 9u);
    EXPECT_TRUE(config.silent);
    ASSERT_TRUE(config.hooks.prepare);
    // Running the hook shows that the function passed in is the one that arrived.
    config.hooks.prepare();
    EXPECT_TRUE(prepared);
}

}  // namespace
