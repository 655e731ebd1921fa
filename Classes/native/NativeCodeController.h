#pragma once
// The one door from the game to the phone's own services: icon and offer-wall ads, the share dialog, the
// browser, the store's review page and the vibrator. Every call is one-way; the game never waits for or reads
// a result.
#include <memory>

namespace NativeExt {

// Where the calls go: the Android shell over JNI, the desktop, or a headless record. The shell picks one
// at start-up.
class NativeBackend {
  public:
    virtual ~NativeBackend() = default;

    virtual void initAst() = 0;
    virtual void showAstIcon() = 0;
    virtual void hideAst() = 0;
    virtual void showWallAd() = 0;
    virtual void showWallAd2() = 0;
    virtual void showInternet(const char* url) = 0;
    virtual void openTweetDialog(const char* text, const char* imagePath) = 0;
    virtual void showReviewPage() = 0;
    virtual void controlAdfuriIcon(int flag) = 0;
    virtual void controlAdfuriIcon2(int flag) = 0;
    virtual void controlAdfuriIcon3(int flag) = 0;
    // Only the page reaches a vibrator; the other back ends answer nothing.
    virtual void vibrate(int /*milliseconds*/) {}
};

class NativeCodeController {
  public:
    NativeCodeController() = delete;

    // Readies the Ast icon-ad network; called once at launch.
    static void initAst();
    // Shows the Ast icon ads over the advertisement window.
    static void showAstIcon();
    // Hides the Ast icon ads; harmless when none are shown.
    static void hideAst();
    // Opens the full-screen offer wall.
    static void showWallAd();
    // Opens the i-mobile offer wall.
    static void showWallAd2();
    // Opens a web address in the browser or the store app.
    static void showInternet(const char* url);
    // Opens the share dialog with the text and the JPEG file at imagePath attached.
    static void openTweetDialog(const char* text, const char* imagePath);
    // Opens the game's own page in the store, ready for a review.
    static void showReviewPage();
    // Icon-ad groups 1 (list screens), 2 (menu screens) and 3 (dialogs): kShowAds shows the group, kHideAds
    // hides it.
    static constexpr int kShowAds = 0;
    static constexpr int kHideAds = 1;
    static void controlAdfuriIcon(int flag);
    static void controlAdfuriIcon2(int flag);
    static void controlAdfuriIcon3(int flag);
    // A short buzz of the phone, where it has a vibrator.
    static void vibrate(int milliseconds);

    // Installs the back end every later call goes to; null drops the calls (each kind logged once).
    static void setBackend(std::unique_ptr<NativeBackend> backend);
    static NativeBackend* backend();
};

}  // namespace NativeExt
