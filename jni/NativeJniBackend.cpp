/*
 * Forwards each backend operation to its JNI bridge function with arguments unchanged, holding no
 * state of its own. NativeGameHost installs it in the prepare hook after the glue's own hook has
 * run, so it is the backend set last. Results are not reported: the bridge logs a failed call.
 */
#include "jni/NativeJniBackend.h"

#include "jni/NativeAst_Jni.h"

namespace NativeExt {

void NativeJniBackend::initAst() {
    NativeAst_Jni::initAstJNI();
}
void NativeJniBackend::showAstIcon() {
    NativeAst_Jni::showAstJNI();
}
void NativeJniBackend::hideAst() {
    NativeAst_Jni::hideAstJNI();
}
void NativeJniBackend::showWallAd() {
    openWallAdJNI();
}
void NativeJniBackend::showWallAd2() {
    openWallAd2JNI();
}
void NativeJniBackend::showInternet(const char* url) {
    showInternetJNI(url);
}
void NativeJniBackend::openTweetDialog(const char* text, const char* imagePath) {
    openTweetDialogJNI(text, imagePath);
}
void NativeJniBackend::showReviewPage() {
    showReviewPageJNI();
}
void NativeJniBackend::controlAdfuriIcon(int flag) {
    controlAdfuriIconJNI(flag);
}
void NativeJniBackend::controlAdfuriIcon2(int flag) {
    controlAdfuriIcon2JNI(flag);
}
void NativeJniBackend::controlAdfuriIcon3(int flag) {
    controlAdfuriIcon3JNI(flag);
}

}  // namespace NativeExt
