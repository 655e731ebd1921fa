#pragma once
// Every web address the game hands to the platform, in one place: the game's own store pages, the page of
// the maker's other game and the maker's own page. Nothing else in the game spells an address out.

class AppLinks {
  public:
    AppLinks() = delete;

    // The game's page in the iOS App Store, quoted in the share text after " [iOS]:".
    static constexpr const char* kIosStorePage = "https://apps.apple.com/app/ostrena";
    // The game's page in the Android store, quoted in the share text after " [Android]:"; the review
    // button sends the player here too.
    static constexpr const char* kAndroidStorePage =
        "https://play.google.com/store/apps/details?id=com.tellivar.ostrena";
    // The store page of the maker's other game, opened from the advertisement window.
    static constexpr const char* kOtherGamePage = "https://play.google.com/store/apps/developer?id=Tellivar";
    // The maker's own page, opened from the other menu.
    static constexpr const char* kMakerPage = "https://www.facebook.com/tellivar";
};
