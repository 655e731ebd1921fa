/*
 * Turns native calls into static void methods of the two Java shell classes, and text into Java
 * strings. A call builds a BridgeCall, which gets the thread's environment and looks the class and
 * method up afresh; the text arguments are then wrapped in JavaString, and the Java method is run.
 * A failed lookup or string is logged and the call is dropped, so callers learn nothing of it. No
 * lookup is kept between calls: the environment belongs to one thread and the class reference is a
 * local one.
 */
#include "jni/NativeAst_Jni.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "jni/JavaVm.h"

namespace NativeExt {
namespace {

// Every line this bridge writes starts with the tag the Android log files it under.
const std::string kLogTag = "NativeCodeController: ";

void logBridge(const std::string& text) {
    engine::logWarningOnce(kLogTag + text);
}

// A Java exception left pending makes the next JNI call undefined, so every failure clears it.
bool clearedException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// GetEnv leaves null on a thread the VM does not know yet, which is logged but not final: the
// attach below then supplies the environment. Null comes back only when there is no VM or both
// ways fail.
JNIEnv* threadEnvironment() {
    JavaVM* vm = javavm::javaVM();
    if (!vm) {
        logBridge("no Java VM was recorded at library load");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) {
        logBridge("Failed to get the environment using GetEnv()");
        env = nullptr;
    }
    // Attaching an attached thread changes nothing; a platform thread that never met Java gets attached.
    JNIEnv* attached = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) < 0) {
        logBridge("Failed to get the environment using AttachCurrentThread()");
    } else if (!env) {
        env = attached;
    }
    return env;
}

// Fills info only on success, and the caller then owns the local reference in classID. On failure
// info is untouched and nothing is left to release.
bool findStaticMethod(BridgeMethodInfo& info, const char* classPath, const char* methodName,
                      const char* signature) {
    JNIEnv* env = threadEnvironment();
    if (!env) return false;
    jclass classID = env->FindClass(classPath);
    // The exception test comes first because a failed lookup returns null with an exception
    // pending; testing for null first would skip the clearing.
    if (clearedException(env) || !classID) {
        logBridge(std::string("Failed to find class of ") + classPath);
        return false;
    }
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
    if (clearedException(env) || !methodID) {
        logBridge(std::string("Failed to find static method id of ") + methodName);
        // The class was found but info will not carry it out, so its reference has to go here.
        env->DeleteLocalRef(classID);
        return false;
    }
    info = {env, classID, methodID};
    return true;
}

// A Java string holding exactly the text of utf8, for one call; its local reference goes with it.
class JavaString {
  public:
    // Goes through UTF-16 because NewStringUTF expects modified UTF-8, which encodes characters
    // such as emoji differently. A null pointer becomes an empty Java string, not a Java null.
    JavaString(JNIEnv* env, const char* utf8) : env_(env) {
        std::u16string text = utf8ToUtf16(utf8 ? utf8 : "");
        static_assert(sizeof(jchar) == sizeof(char16_t));
        string_ =
            env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
        if (clearedException(env) || !string_) {
            string_ = nullptr;
            logBridge("could not make a Java string");
        }
    }
    ~JavaString() {
        if (string_) env_->DeleteLocalRef(string_);
    }
    JavaString(const JavaString&) = delete;
    JavaString& operator=(const JavaString&) = delete;

    jstring get() const { return string_; }
    explicit operator bool() const { return string_ != nullptr; }

  private:
    JNIEnv* env_;
    jstring string_ = nullptr;
};

// A looked-up method for one call; the class's local reference goes with it, so a platform thread that
// stays attached does not pile references up call after call.
class BridgeCall {
  public:
    BridgeCall(const char* classPath, const char* methodName, const char* signature)
        : methodName_(methodName) {
        // Compares the text of the path, not the pointer. Both branches end in findStaticMethod,
        // and found_ then decides whether the destructor has a reference to delete.
        found_ = std::string_view(classPath) == kActivityClassPath
                     ? getBridgeMethodInfo(info_, methodName, signature)
                     : findStaticMethod(info_, classPath, methodName, signature);
    }
    ~BridgeCall() {
        if (found_) info_.env->DeleteLocalRef(info_.classID);
    }
    BridgeCall(const BridgeCall&) = delete;
    BridgeCall& operator=(const BridgeCall&) = delete;

    explicit operator bool() const { return found_; }
    JNIEnv* env() const { return info_.env; }

    // Needs a successful lookup. The arguments pass through C varargs unchecked, so their types
    // must match the signature exactly: jint for I, a jstring for a String.
    template <typename... Args>
    void call(Args... args) {
        info_.env->CallStaticVoidMethod(info_.classID, info_.methodID, args...);
        if (clearedException(info_.env))
            engine::logWarning(kLogTag + methodName_ + " threw a Java exception");
    }

  private:
    BridgeMethodInfo info_;
    std::string methodName_;
    bool found_ = false;
};

void callNoArguments(const char* classPath, const char* methodName) {
    if (BridgeCall bridge(classPath, methodName, "()V"); bridge) bridge.call();
}

void callWithFlag(const char* methodName, int flag) {
    if (BridgeCall bridge(kActivityClassPath, methodName, "(I)V"); bridge)
        bridge.call(static_cast<jint>(flag));
}

// Above 0xFFFF the code is split into two halves of 10 bits. For U+1F600 the remainder is 0xF600,
// whose upper bits 0x3D give 0xD83D and lower bits 0x200 give 0xDE00.
void appendUtf16(std::u16string& out, char32_t code) {
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
    } else {
        code -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    }
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for valid text: one to three bytes make one unit, and four bytes make two.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const engine::Utf8Character character = engine::decodeUtf8(utf8, i);
        appendUtf16(out, character.code);
        i += character.length;
    }
    return out;
}

bool getBridgeMethodInfo(BridgeMethodInfo& info, const char* methodName, const char* signature) {
    return findStaticMethod(info, kActivityClassPath, methodName, signature);
}

void NativeAst_Jni::initAstJNI() {
    callNoArguments(kAstClassPath, "initAstJNI");
}
void NativeAst_Jni::showAstJNI() {
    callNoArguments(kAstClassPath, "showAstJNI");
}
void NativeAst_Jni::hideAstJNI() {
    callNoArguments(kAstClassPath, "hideAstJNI");
}

void openWallAdJNI() {
    callNoArguments(kActivityClassPath, "openWallAd");
}
void openWallAd2JNI() {
    callNoArguments(kActivityClassPath, "openImobileWallAd");
}
void showReviewPageJNI() {
    callNoArguments(kActivityClassPath, "showReviewPage");
}

void showInternetJNI(const char* url) {
    BridgeCall bridge(kActivityClassPath, "openInternet", "(Ljava/lang/String;)V");
    // Without a lookup there may be no environment to make the string with.
    if (!bridge) return;
    JavaString address(bridge.env(), url);
    if (address) bridge.call(address.get());
}

void openTweetDialogJNI(const char* text, const char* imagePath) {
    BridgeCall bridge(kActivityClassPath, "openTweetDialog", "(Ljava/lang/String;Ljava/lang/String;)V");
    if (!bridge) return;
    JavaString message(bridge.env(), text);
    JavaString picture(bridge.env(), imagePath);
    // Both strings must exist, so one failed conversion drops the whole call.
    if (message && picture) bridge.call(message.get(), picture.get());
}

void controlAdfuriIconJNI(int flag) {
    callWithFlag("controlAdfuriIcon", flag);
}
void controlAdfuriIcon2JNI(int flag) {
    callWithFlag("controlAdfuriIcon2", flag);
}
void controlAdfuriIcon3JNI(int flag) {
    callWithFlag("controlAdfuriIcon3", flag);
}

}  // namespace NativeExt
