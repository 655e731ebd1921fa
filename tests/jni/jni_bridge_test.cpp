// The Android library in a real JVM: the Java shell classes on the class path, the library loaded the way
// Java loads it, the game started through the renderer's entry, and every native service checked at the
// Java method it must reach.
#include <gtest/gtest.h>
#include <jni.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "NativeCodeController.h"
#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Director.h"
#include "engine/services/NotificationCenter.h"
#include "jni/JavaVm.h"
#include "jni/NativeAst_Jni.h"

#if defined(__SANITIZE_ADDRESS__)
// The JVM handles its own segmentation faults and keeps its memory to the end.
extern "C" const char* __asan_default_options() {
    // The sanitizer runtime asks for these options as it starts, before main, so they already hold
    // when JNI_CreateJavaVM installs its own signal handlers.
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}
#endif

using NativeExt::NativeCodeController;

namespace {

// JNI's FindClass takes names with slashes, not the dotted form used in Java source.
constexpr const char* kRendererClass = "com/tellivar/ostrena/OstrenaRenderer";
constexpr const char* kCallLogClass = "com/tellivar/ostrena/CallLog";

using JavaCall = std::vector<std::u16string>;

// Every log line of the process, kept from before the game starts (and still written to stderr).
std::vector<std::string>& logLines() {
    // Nothing clears the list, so a search covers everything logged since startJavaGame set the
    // sink, including lines from earlier tests in the same process.
    static std::vector<std::string> lines;
    return lines;
}

bool logContains(const std::string& part) {
    for (const auto& line : logLines())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

std::string describe(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        char hex[8];
        std::snprintf(hex, sizeof hex, c < 0x80 ? "%c" : "\\u%04X", c < 0x80 ? static_cast<int>(c) : c);
        // ASCII is appended from the unit itself rather than from hex, so a zero unit still adds
        // one character instead of an empty string.
        out += c < 0x80 ? std::string(1, static_cast<char>(c)) : hex;
    }
    return out;
}

std::string describe(const std::vector<JavaCall>& calls) {
    std::string out;
    for (const JavaCall& call : calls) {
        out += "\n  [";
        // The first part opens with a bare quote and later ones with a comma, so the two parts
        // openInternet and x print as ["openInternet", "x"].
        for (size_t i = 0; i < call.size(); ++i) out += (i ? ", \"" : "\"") + describe(call[i]) + "\"";
        out += "]";
    }
    return out.empty() ? " (none)" : out;
}

// The JVM of this process with the game loaded and started in it; one per process, so the class path is
// chosen once, by the first fixture that asks.
struct JavaGame {
    // A set vm or a non-empty error both mean that the start was already attempted; startJavaGame
    // tests exactly these two.
    JavaVM* vm = nullptr;
    // Belongs to the thread that created the JVM; JNI does not allow it to be used from another
    // one.
    JNIEnv* env = nullptr;
    std::string classPath;
    std::string error;  // why the JVM or the game is not there
    // Stays empty until mkdtemp succeeds, which is how the cleanup knows whether there is anything
    // to remove.
    std::string dataDir;
};

// Takes the pending exception off the environment and returns its text, or an empty string when
// none is pending. Callers use the empty string as the sign of success.
std::string pendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return {};
    jthrowable thrown = env->ExceptionOccurred();
    // Must come before the lookups below: with an exception still pending, JNI allows only a few
    // calls, and FindClass and GetMethodID are not among them.
    env->ExceptionClear();
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    // toString can throw as well, and that second exception has to be cleared too, or it would be
    // pending at the caller's next JNI call.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "a Java exception that cannot describe itself";
    }
    const char* chars = text ? env->GetStringUTFChars(text, nullptr) : nullptr;
    std::string message = chars ? chars : "a Java exception";
    if (chars) env->ReleaseStringUTFChars(text, chars);
    return message;
}

// Runs a static void method of the renderer class and reports whether it was found and returned
// without an exception. On failure error holds the reason; on success it is emptied, so callers
// can reuse one string across calls.
bool callRenderer(JNIEnv* env, const char* method, const char* signature, std::string& error, jint width = 0,
                  jint height = 0) {
    jclass renderer = env->FindClass(kRendererClass);
    // A failed lookup returns null and also leaves an exception pending; pendingException both
    // reads it for the message and clears it.
    if (!renderer) {
        error = "cannot find " + std::string(kRendererClass) + ": " + pendingException(env);
        return false;
    }
    // Looking up a static method initializes the class, so an exception from its static
    // initializer also comes out here, under the "cannot find the entry" message.
    jmethodID id = env->GetStaticMethodID(renderer, method, signature);
    if (!id) {
        error = std::string("cannot find the entry ") + method + ": " + pendingException(env);
        return false;
    }
    // The signature text picks the call form: "(II)V" passes width and height, and anything else
    // is called without arguments, which suits "()V" alone among void signatures.
    if (std::string(signature) == "(II)V")
        env->CallStaticVoidMethod(renderer, id, width, height);
    else
        env->CallStaticVoidMethod(renderer, id);
    // This thread is not inside a native method called from Java, so nothing frees local
    // references on return; without this, runFrames would pile up one for each frame.
    env->DeleteLocalRef(renderer);
    error = pendingException(env);
    return error.empty();
}

// One object for the process, shared by the start, the fixtures and the cleanup, and created at
// the first call.
JavaGame& currentGame() {
    static JavaGame game;
    return game;
}

// Makes a single attempt per process and returns the same game from then on. A failure is
// remembered too: later tests get the first error again instead of a second JNI_CreateJavaVM.
JavaGame& startJavaGame(const std::string& classPath) {
    JavaGame& game = currentGame();
    if (game.vm || !game.error.empty()) {
        // The class path is compared only while there is no error, so an earlier reason for
        // failing is not overwritten by the mismatch message.
        if (game.classPath != classPath && game.error.empty())
            game.error = "this process's JVM already runs with the class path " + game.classPath +
                         "; run each fixture in its own process (ctest does)";
        return game;
    }
    game.classPath = classPath;
    // Set before the JVM exists so that lines logged while the library loads are kept as well; the
    // tests of absent methods search them through logContains.
    engine::setLogSink([](engine::LogLevel, const std::string& text) {
        logLines().push_back(text);
        std::fprintf(stderr, "[game] %s\n", text.c_str());
    });

    // The renderer class loads the library by its name when it is first used, as the shell's classes do.
    std::string classPathOption = "-Djava.class.path=" + classPath;
    // The JVM searches directories, not files, so the library's own name is cut off:
    // /build/lib/libx.so gives /build/lib.
    std::string libraryPathOption =
        "-Djava.library.path=" + std::filesystem::path(OSTRENA_JNI_LIBRARY).parent_path().string();
    // The entries point into the two strings above, which therefore have to live until
    // JNI_CreateJavaVM returns. -Xrs keeps the JVM from taking over signals such as the one sent
    // by Ctrl-C.
    JavaVMOption options[] = {
        {const_cast<char*>(classPathOption.c_str()), nullptr},
        {const_cast<char*>(libraryPathOption.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},  // a pending exception or a bad reference is fatal
        {const_cast<char*>("-Xrs"), nullptr},
        {const_cast<char*>("-Djava.awt.headless=true"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    // An option that the JVM does not know makes the creation fail with a code, rather than being
    // dropped without notice.
    args.ignoreUnrecognized = JNI_FALSE;
    jint created = JNI_CreateJavaVM(&game.vm, reinterpret_cast<void**>(&game.env), &args);
    if (created != JNI_OK) {
        // Put back to null so that a set vm means a JVM that was really created; the error alone
        // stops later calls from trying again.
        game.vm = nullptr;
        game.error = "JNI_CreateJavaVM failed with code " + std::to_string(created) + " (class path " +
                     classPath + ")";
        return game;
    }
    JNIEnv* env = game.env;

    // A writable array, since mkdtemp replaces the six X characters in place with the name it
    // chose.
    char dir[] = "/tmp/ostrena-jni-XXXXXX";
    if (!mkdtemp(dir)) {
        game.error = "cannot make a data directory";
        return game;
    }
    game.dataDir = dir;
    // Set before nativeInit so that the game starts with the fresh directory in its environment;
    // the final 1 replaces a value inherited from the shell.
    setenv("XDG_DATA_HOME", dir, 1);
    std::string error;
    // The first nativeInit in the process creates the game. SurfaceAgain calls it a second time
    // and expects a notification instead of another game.
    if (!callRenderer(env, "nativeInit", "(II)V", error, 640, 1136)) {
        game.error = "nativeInit: " + error;
        return game;
    }
    // The pointer is read from the test's side, so a match also shows that the tests and the
    // library Java loaded share one copy of its globals.
    if (javavm::javaVM() != game.vm) {
        game.error = "JNI_OnLoad did not record the JVM";
        return game;
    }
    if (!engine::Application::instance() || !engine::Director::instance().runningScene())
        game.error = "nativeInit did not start the game";
    return game;
}

// The calls the Java shell has written down since the last take.
std::vector<JavaCall> takeJavaCalls(JNIEnv* env) {
    std::vector<JavaCall> calls;
    jclass log = env->FindClass(kCallLogClass);
    // The result is an array of calls, each an array of strings with the Java method's name first
    // and its arguments after it as text.
    jmethodID takeAll = env->GetStaticMethodID(log, "takeAll", "()[[Ljava/lang/String;");
    auto all = static_cast<jobjectArray>(env->CallStaticObjectMethod(log, takeAll));
    // A non-fatal check, because ASSERT works only in functions returning void. After an exception
    // the result may be null, which the loop condition covers.
    EXPECT_EQ(pendingException(env), "") << "CallLog.takeAll threw";
    for (jsize i = 0; all && i < env->GetArrayLength(all); ++i) {
        auto call = static_cast<jobjectArray>(env->GetObjectArrayElement(all, i));
        JavaCall parts;
        for (jsize k = 0; k < env->GetArrayLength(call); ++k) {
            auto text = static_cast<jstring>(env->GetObjectArrayElement(call, k));
            // Copies the raw UTF-16 units. GetStringUTFChars would give Java's modified UTF-8,
            // where an emoji is written as two encoded surrogates, and the text tests could not
            // compare it directly.
            std::u16string part(static_cast<size_t>(env->GetStringLength(text)), u'\0');
            env->GetStringRegion(text, 0, static_cast<jsize>(part.size()),
                                 reinterpret_cast<jchar*>(part.data()));
            parts.push_back(std::move(part));
            // Released inside the loop so that the number of live local references does not grow
            // with the length of the log.
            env->DeleteLocalRef(text);
        }
        calls.push_back(std::move(parts));
        env->DeleteLocalRef(call);
    }
    env->DeleteLocalRef(all);
    env->DeleteLocalRef(log);
    return calls;
}

// The game's data directory goes when the tests are done; the JVM itself ends with the process.
class DataDirCleanup : public ::testing::Environment {
  public:
    // Runs once after the last test, even if no game was started. The error_code overload keeps a
    // failed removal from throwing.
    void TearDown() override {
        const JavaGame& game = currentGame();
        std::error_code ec;
        if (!game.dataDir.empty()) std::filesystem::remove_all(game.dataDir, ec);
    }
};
// Registered while globals are initialized, before the tests run. GoogleTest takes ownership of
// the object, so it is not deleted here.
[[maybe_unused]] const auto* const kCleanup = ::testing::AddGlobalTestEnvironment(new DataDirCleanup);

class JavaGameTest : public ::testing::Test {
  protected:
    explicit JavaGameTest(const char* classPath) : classPath_(classPath) {}

    void SetUp() override {
        // The first test to get here pays for starting the JVM and the game; the rest get the
        // running one. If the start failed, the fatal assertion below skips the test body.
        JavaGame& game = startJavaGame(classPath_);
        ASSERT_TRUE(game.error.empty()) << game.error;
        env_ = game.env;
        // Whatever the launch called is looked at by the launch test only.
        static bool firstTest = true;
        // The first take empties the launch's calls into launchCalls_. The take after it drops
        // what an earlier test left behind, so each test body begins with an empty log.
        if (firstTest) launchCalls_ = takeJavaCalls(env_);
        firstTest = false;
        takeJavaCalls(env_);
    }

    // A failed assertion leaves only this helper; the calling test records the failure and carries
    // on with its next line.
    void runFrames(int count) {
        std::string error;
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(callRenderer(env_, "nativeRender", "()V", error)) << error;
    }

    std::string classPath_;
    JNIEnv* env_ = nullptr;
    // Static because GoogleTest builds a new fixture object for each test, while the launch
    // happens once; the launch test can then run in any position.
    static inline std::vector<JavaCall> launchCalls_;
};

class JniBridge : public JavaGameTest {
  protected:
    JniBridge() : JavaGameTest(OSTRENA_SHELL_CLASSES) {}
};

class JniMissingMethods : public JavaGameTest {
  protected:
    JniMissingMethods() : JavaGameTest(OSTRENA_LACKING_CLASSES) {}
};

}  // namespace

TEST_F(JniBridge, Launch_ReadiesTheAstNetworkFirstAndTheGameRuns) {
    ASSERT_FALSE(launchCalls_.empty()) << "the launch made no call into Java";
    // Only the first call is fixed. Other calls made during the launch are allowed and appear in
    // the message.
    EXPECT_EQ(launchCalls_.front(), JavaCall{u"initAstJNI"}) << "launch calls:" << describe(launchCalls_);
    runFrames(120);
    EXPECT_NE(engine::Director::instance().runningScene(), nullptr);
}

TEST_F(JniBridge, EveryOperation_ReachesItsJavaMethodWithItsArguments) {
    NativeCodeController::initAst();
    NativeCodeController::showAstIcon();
    NativeCodeController::hideAst();
    NativeCodeController::showWallAd();
    NativeCodeController::showWallAd2();
    NativeCodeController::showInternet("https://www.facebook.com/ostrena");
    NativeCodeController::openTweetDialog("Baked 3 breads", "/data/screenshot.jpg");
    NativeCodeController::showReviewPage();
    NativeCodeController::controlAdfuriIcon(0);
    NativeCodeController::controlAdfuriIcon(1);
    NativeCodeController::controlAdfuriIcon2(1);
    NativeCodeController::controlAdfuriIcon2(1);  // already hidden: passed on all the same
    NativeCodeController::controlAdfuriIcon3(0);

    // The comparison covers order, arguments and count, so an extra or repeated call fails as
    // well. Integers are expected as their decimal text.
    const std::vector<JavaCall> expected = {
        {u"initAstJNI"},
        {u"showAstJNI"},
        {u"hideAstJNI"},
        {u"openWallAd"},
        {u"openImobileWallAd"},
        {u"openInternet", u"https://www.facebook.com/ostrena"},
        {u"openTweetDialog", u"Baked 3 breads", u"/data/screenshot.jpg"},
        {u"showReviewPage"},
        {u"controlAdfuriIcon", u"0"},
        {u"controlAdfuriIcon", u"1"},
        {u"controlAdfuriIcon2", u"1"},
        {u"controlAdfuriIcon2", u"1"},
        {u"controlAdfuriIcon3", u"0"},
    };
    std::vector<JavaCall> got = takeJavaCalls(env_);
    EXPECT_EQ(got, expected) << "Java received:" << describe(got);
}

TEST_F(JniBridge, Texts_ArriveAsTheSameTextInJava) {
    struct Case {
        const char* utf8;
        std::u16string java;
    };
    const Case cases[] = {
        {"", u""},
        {"パンが焼けました！ #オストレナ", u"パンが焼けました！ #オストレナ"},
        {"焼きたて🍞🥐 売れた💰", u"焼きたて\U0001F35E\U0001F950 売れた\U0001F4B0"},
        {"tab\tand\nnewline", u"tab\tand\nnewline"},
        // Bytes that are not UTF-8 arrive as replacement characters, never as a crash in the VM.
        {"bad \xff\xc0 end", u"bad \uFFFD\uFFFD end"},
    };
    // All texts are sent before the log is read once, so entry i of the result belongs to case i.
    for (const Case& c : cases) NativeCodeController::openTweetDialog(c.utf8, "/data/ストア/screenshot.jpg");

    std::vector<JavaCall> got = takeJavaCalls(env_);
    // Fatal, because the loop below indexes cases with positions from got, and a longer log would
    // read past the end of the array.
    ASSERT_EQ(got.size(), std::size(cases)) << "Java received:" << describe(got);
    for (size_t i = 0; i < got.size(); ++i) {
        // Three parts: the method name, the text and the path. This too is fatal, as the next
        // checks read parts 1 and 2.
        ASSERT_EQ(got[i].size(), 3u) << describe(got);
        EXPECT_EQ(got[i][1], cases[i].java)
            << "sent \"" << cases[i].utf8 << "\", Java got \"" << describe(got[i][1]) << "\"";
        EXPECT_EQ(got[i][2], u"/data/ストア/screenshot.jpg");
    }
}

TEST_F(JniBridge, SurfaceAgain_PostsComeToForegroundAndKeepsTheOneGame) {
    engine::Application* app = engine::Application::instance();
    // The observer counts by reference and is removed right after nativeInit returns, so the
    // expected 1 requires the notification to be posted within that call.
    int posted = 0;
    engine::NotificationCenter::shared().addObserver(this, engine::kComeToForegroundNotification,
                                                     [&] { ++posted; });
    std::string error;
    ASSERT_TRUE(callRenderer(env_, "nativeInit", "(II)V", error, 640, 1136)) << error;
    engine::NotificationCenter::shared().removeObserver(this);

    EXPECT_EQ(posted, 1) << "event_come_to_foreground posts";
    EXPECT_EQ(engine::Application::instance(), app) << "a second surface must not make a second game";
    std::vector<JavaCall> got = takeJavaCalls(env_);
    EXPECT_TRUE(got.empty()) << "a returning surface launched again:" << describe(got);
}

TEST_F(JniBridge, PauseAndResume_StopAndRestartTheFrameLoop) {
    std::string error;
    ASSERT_TRUE(callRenderer(env_, "nativeOnPause", "()V", error)) << error;
    EXPECT_TRUE(engine::Director::instance().isPaused());
    // Rendering is still requested ten times while paused; an unchanged count shows that the
    // director ran none of those as frames.
    const uint64_t frozen = engine::Director::instance().frameCount();
    runFrames(10);
    EXPECT_EQ(engine::Director::instance().frameCount(), frozen) << "frames ran in the background";

    ASSERT_TRUE(callRenderer(env_, "nativeOnResume", "()V", error)) << error;
    EXPECT_FALSE(engine::Director::instance().isPaused());
    runFrames(10);
    // Asks only for growth, not for exactly ten more frames.
    EXPECT_GT(engine::Director::instance().frameCount(), frozen);
}

TEST_F(JniMissingMethods, MissingMethod_LoggedDroppedAndTheGameGoesOn) {
    NativeCodeController::showReviewPage();
    NativeCodeController::showWallAd2();
    NativeCodeController::hideAst();
    NativeCodeController::controlAdfuriIcon3(0);  // the shell's method takes a boolean: no "(I)V" method
    NativeCodeController::showReviewPage();       // and again, with nothing left pending from the first
    NativeCodeController::showInternet("https://example.com/パン");
    NativeCodeController::controlAdfuriIcon2(1);

    // The log keeps the lines of the whole process, so this proves that each name was reported at
    // least once, not how often.
    for (const char* method : {"showReviewPage", "openImobileWallAd", "hideAstJNI", "controlAdfuriIcon3"})
        EXPECT_TRUE(logContains(std::string("Failed to find static method id of ") + method))
            << "no log line names the missing method " << method;
    // Of the seven calls sent, the five whose lookup fails leave no entry. The two that do exist
    // come last, which shows that failed lookups do not block later calls.
    const std::vector<JavaCall> expected = {
        {u"openInternet", u"https://example.com/パン"},
        {u"controlAdfuriIcon2", u"1"},
    };
    std::vector<JavaCall> got = takeJavaCalls(env_);
    EXPECT_EQ(got, expected) << "Java received:" << describe(got);

    runFrames(120);
    EXPECT_NE(engine::Director::instance().runningScene(), nullptr);
}

TEST(Utf8ToUtf16, MalformedBytesBecomeOneReplacementEach) {
    struct Case {
        const char* utf8;
        std::u16string utf16;
    };
    // A cut-off but valid start counts as one error: E3 81 gives one replacement. When the second
    // byte is already impossible, each byte counts: after E0 it must be at least A0, so E0 80 AF
    // gives three. ED allows at most 9F and F4 at most 8F, hence three and four. The literal
    // before "b" is split because \x81b would be read as one hex escape.
    const Case cases[] = {
        {"abc", u"abc"},
        {"\xc3\xa9", u"\u00e9"},
        {"\xef\xbf\xbd", u"\uFFFD"},
        {"\xf0\x9f\x8d\x9e", u"\U0001F35E"},
        {"\xf4\x8f\xbf\xbf", u"\U0010FFFF"},
        {"\xe3\x81", u"\uFFFD"},  // cut short at the end
        {"a\xe3\x81"
         "b",
         u"a\uFFFDb"},                                      // cut short before an ASCII letter
        {"\xc0\xaf", u"\uFFFD\uFFFD"},                      // overlong slash
        {"\xe0\x80\xaf", u"\uFFFD\uFFFD\uFFFD"},            // overlong, three bytes
        {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},            // a surrogate written as UTF-8
        {"\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
        {"\x80", u"\uFFFD"},                                // a lone continuation byte
        {"\xfe\xff", u"\uFFFD\uFFFD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NativeExt::utf8ToUtf16(c.utf8), c.utf16) << "for the bytes of \"" << c.utf8 << "\"";
}
