#pragma once
// The native services on Android: every operation goes to its static method of the Java shell.
#include "NativeCodeController.h"

namespace NativeExt {

class NativeJniBackend : public NativeBackend {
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
};

}  // namespace NativeExt
