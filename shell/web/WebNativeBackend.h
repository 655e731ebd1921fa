#pragma once
// The native services in a phone's browser: there are no ads (each call is only logged once), web addresses
// open in a new tab, sharing hands the text to the browser's share sheet, else to the clipboard, and a buzz
// goes to navigator.vibrate where the browser has it.
#include "NativeCodeController.h"

namespace shell {

class WebNativeBackend : public NativeExt::NativeBackend {
  public:
    void initAst() override;
    void showAstIcon() override;
    void hideAst() override;
    void showWallAd() override;
    void showWallAd2() override;
    void showInternet(const char* url) override;
    void openTweetDialog(const char* text, const char* imagePath) override;
    void showReviewPage() override;
    void controlAdfuriIcon(int flag) override;
    void controlAdfuriIcon2(int flag) override;
    void controlAdfuriIcon3(int flag) override;
    void vibrate(int milliseconds) override;
};

}  // namespace shell
