#pragma once
// The game's one gateway to the saved store: every key the game keeps, and typed reads and writes that are
// durable as soon as they return.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class SaveData {
  public:
    SaveData() = delete;

    // Economy and progress.
    static constexpr const char* kMoney = "money";
    static constexpr const char* kLevel = "level";
    static constexpr const char* kExp = "exp";
    static constexpr const char* kMakePanNums = "makePanNums";

    // Installed furnishings: the item number of the piece in use.
    static constexpr const char* kDeskFlagNum = "deskFlagNum";
    static constexpr const char* kKamaFlagNum = "kamaFlagNum";
    static constexpr const char* kTroyFlagNum = "troyFlagNum";
    static constexpr const char* kPanNameFlagNum = "panNameFlagNum";
    static constexpr const char* kYukaFlagNum = "yukaFlagNum";
    static constexpr const char* kKabeFlagNum = "kabeFlagNum";

    // The tray index (0 to 7) chosen for the next bake.
    static constexpr const char* kCookPanPos = "cookPanPos";

    // Hand-over between runs, screens and the background.
    static constexpr const char* kPreviousGameTime = "previousgametime";
    static constexpr const char* kIsBackground = "isBackground";
    static constexpr const char* kPreviousMainLayerTime = "previousMainLayerTime";
    static constexpr const char* kRemoveNewMainLayer = "removeNewMainLayer";
    static constexpr const char* kSetEndGame = "setEndGame";
    static constexpr const char* kIsEndGame = "isEndGame";

    // Money and experience of sales found while the player was away, kept until the information bar has
    // been paid so that neither a closed floor nor an ended process can lose them.
    static constexpr const char* kPendingSaleMoney = "pendingSaleMoney";
    static constexpr const char* kPendingSaleExp = "pendingSaleExp";

    // Screens, tutorial and settings.
    static constexpr const char* kLayerNum = "layerNum";
    static constexpr const char* kTutorial1 = "tutorial1";
    static constexpr const char* kTutorial2 = "tutorial2";
    static constexpr const char* kTutorial3 = "tutorial3";
    static constexpr const char* kPochi1 = "pochi1";
    static constexpr const char* kPochi2 = "pochi2";
    static constexpr const char* kPochi3 = "pochi3";
    static constexpr const char* kSoundOff = "SoundOFF";
    // The settings card's switches beside "SoundOFF", which stays true exactly while both are off, and the
    // language chosen ("" the device's, "en" or "ja").
    static constexpr const char* kMusicOff = "musicOFF";
    static constexpr const char* kEffectsOff = "effectsOFF";
    static constexpr const char* kLanguage = "language";

    // Numbered families. Recipe numbers 0 to 119.
    static std::string panRecipiKey(int recipe);    // "panRecipi%i": the recipe is owned
    static std::string recipiKey(int recipe);       // "Recipi%i": the recipe is on sale in the shop
    static std::string makePanNumsKey(int recipe);  // "makePanNums%i": bakes started of the recipe
    // Furniture item numbers 0 to 28, trophies 0 to 23, expansion spots 0 to 31.
    static std::string kagulistKey(int item);  // "kagulist%i": the item is installed
    static std::string trophyKey(int trophy);  // "trophy%i"
    static std::string mapIconKey(int spot);   // "mapIcon%i": the spot's level
    // Furnishing kinds 0 to 5.
    static std::string douguEffectNumberKey(int kind);     // "dougu%iEffectNumber": baking-speed effect
    static std::string douguEffectBuyNumberKey(int kind);  // "dougu%iEffectBuyNumber": selling-speed effect
    // Trays, by tray index 0 to 7. The first key holds the index, the others the tray number (index + 1).
    static std::string makePanNameKey(int trayIndex);   // "makePanName%i": recipe name being baked
    static std::string startMakePanKey(int trayIndex);  // "startMakePan%i": the tray is baking
    static std::string makePanTimeKey(int trayIndex);   // "makePanTime%i": baking progress, whole percent
    static std::string panKey(int trayIndex);           // "pan%i": finished bread stands on the tray
    static std::string panImageNameKey(int trayIndex);  // "pan%iImageName": recipe name of that bread
    static std::string makePanFinishTimeKey(int trayIndex);  // "makePan%iTime": wall-clock second it was done

    // Writes are durable when they return. A key never written reads 0, false or the empty string.
    static void saveInt(std::string_view key, int value);
    static void saveBool(std::string_view key, bool value);
    static void saveString(std::string_view key, std::string_view text);
    static int loadInt(std::string_view key);
    // Wall-clock seconds ("previousgametime", "previousMainLayerTime", "makePan%iTime") are kept whole, past
    // 2038; a clock saved by an older build as a 32-bit int reads the same.
    static void saveTime(std::string_view key, std::int64_t seconds);
    static std::int64_t loadTime(std::string_view key);
    static bool loadBool(std::string_view key);
    static std::string loadString(std::string_view key);
    // Runs writes and saves every value they set in one write when they are done (read back as set while
    // they run): a process that ends at any moment has kept all of them or none.
    static void saveTogether(const std::function<void()>& writes);
};
