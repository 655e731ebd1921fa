#include "shell/web/WebNativeBackend.h"

#include <emscripten.h>

#include <set>
#include <string>

#include "AppLinks.h"
#include "engine/core/Log.h"

namespace shell {
namespace {
const std::string kLogPrefix = "browser services: ";

// clang-format off
// Only http and https addresses open, in a tab that cannot reach back into the game's page.
EM_JS(int, webOpenAddress, (const char* text), {
    let url;
    try {
        url = new URL(UTF8ToString(text));
    } catch (e) {
        return 0;
    }
    if (url.protocol !== "http:" && url.protocol !== "https:") return 0;
    window.open(url.href, "_blank", "noopener,noreferrer");
    return 1;
});

EM_JS(void, webShareText, (const char* text), {
    const message = UTF8ToString(text);
    if (navigator.share) {
        navigator.share({ text: message }).catch(() => {});
    } else if (navigator.clipboard) {
        navigator.clipboard.writeText(message).catch(() => {});
    }
});

// Browsers without a vibrator (or that refuse before the first touch) have no vibrate, or return false.
EM_JS(void, webVibrate, (int milliseconds), {
    if (typeof navigator.vibrate === "function") navigator.vibrate(milliseconds);
});
// clang-format on

// Ad calls come with every screen, so each kind is logged only the first time.
void logAd(const std::string& call) {
    static std::set<std::string> logged;
    if (logged.insert(call).second) engine::logInfo(kLogPrefix + call + ": no ads in the browser");
}

void open(const std::string& url) {
    if (!webOpenAddress(url.c_str())) engine::logWarning(kLogPrefix + "refused to open \"" + url + "\"");
}
}  // namespace

void WebNativeBackend::initAst() {
    logAd("initAst");
}
void WebNativeBackend::showAstIcon() {
    logAd("showAstIcon");
}
void WebNativeBackend::hideAst() {
    logAd("hideAst");
}
void WebNativeBackend::showWallAd() {
    logAd("showWallAd");
}
void WebNativeBackend::showWallAd2() {
    logAd("showWallAd2");
}
void WebNativeBackend::showInternet(const char* url) {
    open(url ? url : "");
}
void WebNativeBackend::openTweetDialog(const char* text, const char* imagePath) {
    // The page cannot attach a file from its own memory to the share sheet; the text goes alone.
    webShareText(text ? text : "");
    engine::logInfo(kLogPrefix + "shared the text" + (imagePath && *imagePath ? " without the picture" : ""));
}
void WebNativeBackend::showReviewPage() {
    open(std::string(AppLinks::kAndroidStorePage));
}
void WebNativeBackend::controlAdfuriIcon(int) {
    logAd("controlAdfuriIcon");
}
void WebNativeBackend::controlAdfuriIcon2(int) {
    logAd("controlAdfuriIcon2");
}
void WebNativeBackend::controlAdfuriIcon3(int) {
    logAd("controlAdfuriIcon3");
}

void WebNativeBackend::vibrate(int milliseconds) {
    webVibrate(milliseconds);
}

}  // namespace shell
