/*
 * Forwards the game's static calls to the one installed back end. Each call fetches it through
 * target() and does nothing more when that returns null, so calls made before setBackend() are
 * dropped, not queued for later.
 */
#include "NativeCodeController.h"

#include <string>

#include "engine/core/Log.h"

namespace NativeExt {
namespace {

// A function-local static is built on first use, so it does not depend on the order in which files
// initialise. It is returned by reference so that setBackend() can replace the pointer itself.
std::unique_ptr<NativeBackend>& installedBackend() {
    static std::unique_ptr<NativeBackend> backend;
    return backend;
}

// The back end, or null after logging (once per operation) that the call goes nowhere.
NativeBackend* target(const char* operation) {
    NativeBackend* backend = installedBackend().get();
    if (!backend)
        engine::logWarningOnce(std::string("NativeCodeController: no native back end, ") + operation +
                               " dropped");
    return backend;
}

// Null strings from a caller reach the back ends as empty text, never as a null pointer.
const char* orEmpty(const char* text) {
    // The headless back end builds std::string objects straight from these pointers, which a null
    // would break.
    return text ? text : "";
}

}  // namespace

void NativeCodeController::initAst() {
    if (auto* backend = target("initAst")) backend->initAst();
}

void NativeCodeController::showAstIcon() {
    if (auto* backend = target("showAstIcon")) backend->showAstIcon();
}

void NativeCodeController::hideAst() {
    if (auto* backend = target("hideAst")) backend->hideAst();
}

void NativeCodeController::showWallAd() {
    if (auto* backend = target("showWallAd")) backend->showWallAd();
}

void NativeCodeController::showWallAd2() {
    if (auto* backend = target("showWallAd2")) backend->showWallAd2();
}

void NativeCodeController::showInternet(const char* url) {
    if (auto* backend = target("showInternet")) backend->showInternet(orEmpty(url));
}

void NativeCodeController::openTweetDialog(const char* text, const char* imagePath) {
    if (auto* backend = target("openTweetDialog"))
        backend->openTweetDialog(orEmpty(text), orEmpty(imagePath));
}

void NativeCodeController::showReviewPage() {
    if (auto* backend = target("showReviewPage")) backend->showReviewPage();
}

// The flag is passed on unchanged. Showing is 0 and hiding is 1, so a bool meaning "show" would
// come out reversed.
void NativeCodeController::controlAdfuriIcon(int flag) {
    if (auto* backend = target("controlAdfuriIcon")) backend->controlAdfuriIcon(flag);
}

void NativeCodeController::controlAdfuriIcon2(int flag) {
    if (auto* backend = target("controlAdfuriIcon2")) backend->controlAdfuriIcon2(flag);
}

void NativeCodeController::controlAdfuriIcon3(int flag) {
    if (auto* backend = target("controlAdfuriIcon3")) backend->controlAdfuriIcon3(flag);
}

void NativeCodeController::vibrate(int milliseconds) {
    if (auto* backend = target("vibrate")) backend->vibrate(milliseconds);
}

// Assigning destroys the previous back end, so a pointer obtained earlier from backend() must not
// be used afterwards.
void NativeCodeController::setBackend(std::unique_ptr<NativeBackend> backend) {
    installedBackend() = std::move(backend);
}

// The pointer is borrowed, ownership stays here; unlike target() this logs nothing when it is
// null.
NativeBackend* NativeCodeController::backend() {
    return installedBackend().get();
}

}  // namespace NativeExt
