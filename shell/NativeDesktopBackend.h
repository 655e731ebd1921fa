#pragma once
// The native services on a Linux desktop: there are no ads (the first call of each kind is logged), web
// addresses open in the desktop's browser, and sharing copies the text to the clipboard and shows the
// screenshot in the image viewer. Helper programs are started with an argument vector, never through a shell.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "AppLinks.h"
#include "NativeCodeController.h"

namespace NativeExt {

class NativeDesktopBackend : public NativeBackend {
  public:
    // The game's own page in the store, where the review button sends the player.
    static constexpr std::string_view kReviewPageUrl = AppLinks::kAndroidStorePage;

    // There are no ads on the desktop: the first call of each kind says so in the log, the rest do nothing.
    void initAst() override;
    void showAstIcon() override;
    void hideAst() override;
    void showWallAd() override;
    void showWallAd2() override;
    void controlAdfuriIcon(int flag) override;
    void controlAdfuriIcon2(int flag) override;
    void controlAdfuriIcon3(int flag) override;

    // Pages go to the desktop's browser; a share is saved and its text copied (no other program opens).
    void showInternet(const char* url) override;
    void openTweetDialog(const char* text, const char* imagePath) override;
    void showReviewPage() override;

    // Whether url may be handed to the browser: an http or https address with a host and no spaces or
    // control characters. Anything else (file:, javascript:, an option-like "-x") is refused.
    static bool isWebAddress(std::string_view url);

    // Starts argv[0] (looked up on PATH) with the rest as its arguments, its standard input fed with input,
    // and does not wait for it. False, logged, when the program is missing or cannot be started.
    static bool launchProgram(const std::vector<std::string>& argv, const std::string& input = {});
    // The full path of an executable program on PATH, or an empty string.
    static std::string findProgram(std::string_view name);

    // The player's pictures folder: XDG_PICTURES_DIR of the XDG user directories file
    // ($XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs), else ~/Pictures.
    static std::string picturesFolder();
    // The player's download folder, the same way: XDG_DOWNLOAD_DIR, else ~/Downloads.
    static std::string downloadFolder();
    // The folder the user directories file names under key ("XDG_PICTURES_DIR="), else ~/fallback.
    static std::string userFolder(std::string_view key, const char* fallback);
    // Copies the picture into folder as ostrena-DATE-TIME.jpg (a number added when that name is taken)
    // with the text beside it in a .txt of the same name; the picture's new path, or empty (logged).
    static std::string savePicture(const std::string& picture, const std::string& text,
                                   const std::string& folder, std::int64_t when);
    // The path as the player reads it: the home folder written as "~".
    static std::string shownPath(const std::string& path);

  private:
    void logAd(const std::string& kind);
    static void openInBrowser(const std::string& url);
    static void copyToClipboard(const std::string& text);

    std::set<std::string> adKindsLogged_;
};

}  // namespace NativeExt
