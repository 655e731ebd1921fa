#pragma once
// The Android side of the native services: each operation becomes a call of one static method of the
// app's Java shell. Built only into the Android library.
#include <jni.h>

#include <string>
#include <string_view>

namespace NativeExt {

// The Java classes of the shell, as JNI class paths.
inline constexpr const char* kActivityClassPath = "com/tellivar/ostrena/Ostrena";
inline constexpr const char* kAstClassPath = "com/tellivar/ostrena/NativeCodeAst";

// One method lookup, good for one call: the thread's environment, a local reference to the class and the
// static method id.
struct BridgeMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// The Ast icon-ad network, on its own Java class.
class NativeAst_Jni {
  public:
    NativeAst_Jni() = delete;

    static void initAstJNI();
    static void showAstJNI();
    static void hideAstJNI();
};

// Looks a static method of the activity class up afresh; false, after logging what was missing, when the
// environment, the class or the method cannot be had.
bool getBridgeMethodInfo(BridgeMethodInfo& info, const char* methodName, const char* signature);

void openWallAdJNI();
void openWallAd2JNI();
void showInternetJNI(const char* url);
void openTweetDialogJNI(const char* text, const char* imagePath);
void showReviewPageJNI();
void controlAdfuriIconJNI(int flag);
void controlAdfuriIcon2JNI(int flag);
void controlAdfuriIcon3JNI(int flag);

// UTF-8 as UTF-16, the way a Java string holds text; characters beyond the Basic Multilingual Plane
// (emoji) become surrogate pairs, and a byte sequence that is not UTF-8 becomes U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);

}  // namespace NativeExt
