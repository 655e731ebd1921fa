#pragma once
// The native services of a headless run: nothing opens, every call is written down so a script or a test
// can read what the game asked for.
#include <string>
#include <variant>
#include <vector>

#include "NativeCodeController.h"

namespace NativeExt {

// One call as the game made it: the operation's name and its text or number arguments in order.
struct NativeCall {
    using Argument = std::variant<std::string, int>;
    std::string op;
    std::vector<Argument> args;

    bool operator==(const NativeCall&) const = default;
};

class NativeHeadlessBackend : public NativeBackend {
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

    // Every call recorded since the last clear, oldest first; the record outlives the back end object, so
    // it can be read after the game is gone.
    static const std::vector<NativeCall>& recordedCalls();
    // The record as a JSON array: [{"op": "openTweetDialog", "args": ["text", "/path/screenshot.jpg"]}].
    static std::string recordedCallsJson();
    static void clearRecordedCalls();

  private:
    static void record(std::string op, std::vector<NativeCall::Argument> args = {});
};

}  // namespace NativeExt
