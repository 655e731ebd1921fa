// The game in a browser page: the runtime on the page's canvas, stepped in fixed frames from the browser's
// animation frames. The page may pass "?seed=N" (reproducible random numbers), "?lang=ja|en",
// "?clock=virtual" (a clock that moves only with frames, from 2026-01-01, as in headless runs) and
// "?hold=N" (no frame runs past frame N until the page lets it). The game launches behind a start screen
// and its frames wait for the player's first touch there, which is also what lets the browser play sound,
// so the opening is heard. A page whose save another page is playing on shows that and starts nothing.
//
// A few functions are exported for the page and for automation: the frame count, holding the game at a
// frame, stepping frames at once, the saved store and the scene tree as JSON, and a screenshot file.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "GameApp.h"
#include "Localize.h"
#include "SaveTransferFlow.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/FontRegistry.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Display.h"
#include "engine/platform/Renderer.h"
#include "engine/platform/Timer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Screenshot.h"
#include "engine/runtime/TreeDump.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/services/Audio.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/UserDefaults.h"
#include "shell/GameGlue.h"
#include "shell/Launch.h"
#include "shell/web/ProgressBounds.h"
#include "shell/web/WebNativeBackend.h"
#include "shell/web/WebSaveFiles.h"

namespace {
// Where the page's file package puts the asset directory, and the in-memory directory the game may write.
constexpr const char* kResourceRoot = "/game";
constexpr const char* kDataDir = "/data";
// The page ships the game's font cut down to the characters its texts use.
constexpr const char* kWebFontFile = "fonts/NotoSansCJK-Bold-web.otf";
constexpr int kMaxCatchUpFrames = 5;
// At most this many frames in a row wait for a picture's pixels before the frame is drawn without them.
constexpr int kMaxHeldFrames = 12;
// The page's own texts, in the game's string tables.
constexpr LocalizedName kTapToStart{"taptostart", "Tap to start"};
constexpr LocalizedName kOpenElsewhere{"openelsewhere", "Ostrena is open in another tab"};
constexpr const char* kStringsFile = "Localizable.strings";

struct Page {
    engine::Runtime runtime;
    double last = 0;
    double pending = 0;
    int64_t frames = 0;
    int64_t holdAt = -1;   // no frame runs past this one while it is set
    bool drawn = false;    // the first frame has been shown
    int heldFrames = 0;    // frames in a row not drawn while a picture they show was decoding
    bool started = false;  // the player has touched the start screen
    std::string reply;     // the last text handed to the page
    std::string language;  // the language the page's <html lang> names
};

Page& page() {
    static Page p;
    return p;
}

// clang-format off
EM_JS(int, browserPrefersJapanese, (), {
    const languages = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || "en"];
    return String(languages[0]).toLowerCase().startsWith("ja") ? 1 : 0;
});
EM_JS(int, pageOwnsSave, (), { return Module.ostrenaOwnsSave === false ? 0 : 1; });
// Whether the page is still fetching a file of the game's (and hurries its package).
EM_JS(int, pageFileArriving, (const char* path), {
    return Module.ostrenaFileArriving && Module.ostrenaFileArriving(UTF8ToString(path)) ? 1 : 0;
});

EM_JS(void, pageSetLanguage, (const char* language), {
    if (Module.ostrenaSetLanguage) Module.ostrenaSetLanguage(UTF8ToString(language));
});

EM_JS(void, pageShowElsewhere, (const char* text), {
    if (Module.ostrenaShowElsewhere) Module.ostrenaShowElsewhere(UTF8ToString(text));
});

// Shows the start screen, in the game's font; without the page's start screen the game starts at once.
EM_JS(void, pageShowStart, (const char* text, const char* font), {
    if (!Module.ostrenaShowStart) {
        Module._ostrena_start();
        return;
    }
    Module.ostrenaUseFont(UTF8ToString(font));
    Module.ostrenaShowStart(UTF8ToString(text), () => Module._ostrena_start());
});
// clang-format on

// A text of the page in the language played, read straight from its table: for a page that does not launch
// the game, so nothing of the game's runs.
std::string pageText(const std::string& language, const LocalizedName& name) {
    const std::string path =
        std::string(kResourceRoot) + "/iPhone/" + Localize::languageDirectory(language) + "/" + kStringsFile;
    std::map<std::string, std::string, std::less<>> table;
    if (const auto content = engine::FileUtils::readText(path)) Localize::parseStrings(*content, table);
    const auto found = table.find(name.key);
    return found == table.end() ? name.fallback : found->second;
}

void stepOnce() {
    Page& p = page();
    p.runtime.step();
    ++p.frames;
}

bool held() {
    const Page& p = page();
    return p.holdAt >= 0 && p.frames >= p.holdAt;
}

void handleEvents() {
    engine::Runtime& runtime = page().runtime;
    engine::DisplayEvent event;
    while (runtime.display()->pollEvent(event)) {
        if (runtime.handle(event)) {
            page().last = engine::steadySeconds();
            page().pending = 0;
        }
    }
}

// A language chosen on the settings card becomes the page's own too, for the browser's voice and fonts.
void followLanguage() {
    Page& p = page();
    const std::string code = engine::DeviceInfo::languageCode();
    if (code == p.language) return;
    p.language = code;
    pageSetLanguage(code.c_str());
}

// A frame that would show a picture the browser is still decoding is not drawn, for a few frames at most:
// the last one stays on screen, the game runs on, and the frame after the pixels are in shows it whole.
bool showsPictureStillDecoding() {
    Page& p = page();
    engine::Director& director = engine::Director::instance();
    const bool decoding = director.textureCache().picturesDecoding() > 0;
    if (!decoding) p.heldFrames = 0;
    if (!decoding || p.heldFrames >= kMaxHeldFrames) return false;
    engine::Renderer& renderer = p.runtime.display()->renderer();
    renderer.setRehearsing(true);
    director.drawScene();
    renderer.setRehearsing(false);
    if (!renderer.rehearsalMetDecoding()) return false;
    ++p.heldFrames;
    return true;
}

void frame() {
    Page& p = page();
    if (!p.runtime.isRunning()) return;
    handleEvents();
    const double now = engine::steadySeconds();
    p.pending += now - p.last;
    p.last = now;
    if (p.runtime.inBackground()) {
        p.pending = 0;
        return;
    }
    if (!p.started) {
        // Behind the start screen the opening's first picture waits.
        p.pending = 0;
        if (p.drawn) return;
    }
    // The first frame waits for the pictures the launch asked for, which the browser is still decoding.
    if (!p.drawn && engine::Director::instance().textureCache().picturesDecoding() > 0) return;
    // Fixed frames; after a long stall only a few are caught up so the game never races.
    const double frameSeconds = p.runtime.frameSeconds();
    p.pending = std::min(p.pending, kMaxCatchUpFrames * frameSeconds);
    while (p.pending >= frameSeconds && !held()) {
        stepOnce();
        p.pending -= frameSeconds;
    }
    if (held()) p.pending = 0;
    followLanguage();
    if (showsPictureStillDecoding()) return;
    p.runtime.render();
    if (!p.drawn) {
        p.drawn = true;
        // For the page's own timing: how long the page took to show its first frame.
        EM_ASM(performance.mark("ostrena-first-frame"));
    }
}

const char* reply(std::string text) {
    page().reply = std::move(text);
    return page().reply.c_str();
}
}  // namespace

extern "C" {
// The player touched the start screen: frames run from now on.
EMSCRIPTEN_KEEPALIVE void ostrena_start() {
    Page& p = page();
    p.started = true;
    p.last = engine::steadySeconds();
    p.pending = 0;
    EM_ASM(if (Module.ostrenaTouch) Module.ostrenaTouch(););
}
// The page has written a package of the game's files: music asked for before its file was here starts.
EMSCRIPTEN_KEEPALIVE void ostrena_files_arrived() {
    if (page().runtime.isRunning()) engine::Audio::startArrivedMusic();
}
// How many pictures the browser is still decoding for the game, for automation that waits for them.
EMSCRIPTEN_KEEPALIVE int ostrena_pictures_decoding() {
    if (!page().runtime.isRunning()) return 0;
    return engine::Director::instance().textureCache().picturesDecoding();
}
// Fixed frames run since the page started.
EMSCRIPTEN_KEEPALIVE double ostrena_frames() {
    return static_cast<double>(page().frames);
}
// Lets the game run up to frame n and holds it there (a negative n lets it run on).
EMSCRIPTEN_KEEPALIVE void ostrena_hold_at(double n) {
    page().holdAt = static_cast<int64_t>(n);
}
// Runs n fixed frames at once, as a headless run's "frames n" does, and draws the last.
EMSCRIPTEN_KEEPALIVE void ostrena_advance(int n) {
    if (!page().runtime.isRunning()) return;
    handleEvents();
    for (int i = 0; i < n; ++i) stepOnce();
    if (page().holdAt >= 0) page().holdAt = std::max(page().holdAt, page().frames);
    page().runtime.render();
}
EMSCRIPTEN_KEEPALIVE const char* ostrena_store_json() {
    return reply(engine::UserDefaults::shared().allEntriesJson());
}
EMSCRIPTEN_KEEPALIVE const char* ostrena_tree_json() {
    if (!page().runtime.isRunning()) return reply("null");
    return reply(engine::dumpTree(engine::Director::instance().runningScene()));
}
// Where a text breaks in the game's font at a size, wrapped at a width as a label wraps it: its lines as a
// JSON array of strings (for the test that holds the page's text to the desktop's).
EMSCRIPTEN_KEEPALIVE const char* ostrena_layout_json(const char* text, float size, float width) {
    const engine::Font* font = engine::FontRegistry::font(GameApp::kFontName, size);
    if (!font) return reply("null");
    const auto lines = engine::layoutText(text, width, engine::TextAlignment::Left,
                                          [font](std::string_view s) { return font->width(s); });
    std::string json = "[";
    for (size_t i = 0; i < lines.size(); ++i) json += (i ? "," : "") + engine::jsonQuoted(lines[i].text);
    return reply(json + "]");
}
// Draws the running scene and saves it at path in the page's memory; 1 when saved.
EMSCRIPTEN_KEEPALIVE int ostrena_screenshot(const char* path) {
    return page().runtime.isRunning() && engine::saveSceneImage(path) ? 1 : 0;
}
}

int main(int argc, char** argv) {
    // The page's store lives in the browser's storage, with no backup files beside it.
    shell::LaunchOptions config{.resourceRoot = kResourceRoot, .dataDir = kDataDir, .storeBackups = 0};
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--seed") {
            config.seed = std::strtoull(value.c_str(), nullptr, 10);
        } else if (option == "--lang" && (value == "ja" || value == "en")) {
            config.language = value;
        } else if (option == "--hold") {
            page().holdAt = std::strtoll(value.c_str(), nullptr, 10);
        } else if (option == "--clock" && value == "virtual") {
            config.virtualClockStart = shell::kVirtualClockStart;
        } else {
            engine::logWarning("page: ignoring the option " + option + " " + value);
        }
    }
    if (config.language.empty()) config.language = browserPrefersJapanese() ? "ja" : "en";
    pageSetLanguage(config.language.c_str());
    page().language = config.language;
    if (!pageOwnsSave()) {
        pageShowElsewhere(pageText(config.language, kOpenElsewhere).c_str());
        return 0;
    }
    config.hooks = shell::gameHooks(
        [] {
            NativeExt::NativeCodeController::setBackend(std::make_unique<shell::WebNativeBackend>());
            SaveTransferFlow::setPlatform(shell::webSaveFiles());
        },
        kWebFontFile);
    // The store is open when the game is prepared: its progress is mended before the game reads it.
    config.hooks.prepare = [prepare = std::move(config.hooks.prepare)] {
        prepare();
        engine::FileUtils::setArrivalCheck(
            [](const std::string& path) { return pageFileArriving(path.c_str()) != 0; });
        // A picture the browser is still decoding is waited for as one still arriving.
        engine::FileUtils::setUnfinishedCheck([](const std::string& path) {
            return engine::Director::instance().textureCache().isDecoding(path);
        });
        shell::raiseProgressBelowItsLeast();
    };
    std::unique_ptr<engine::Display> display =
        engine::Display::openWindow("Ostrena", engine::Size{640, 1136});
    if (!display || !page().runtime.launch(shell::launchConfig(std::move(config)), std::move(display))) {
        engine::logError("page: the game did not start");
        return 1;
    }
    page().last = engine::steadySeconds();
    pageShowStart(Localize::LocalizedString(kTapToStart).c_str(),
                  (std::string(kResourceRoot) + "/iPhone/" + kWebFontFile).c_str());
    emscripten_set_main_loop(frame, 0, 1);
    return 0;
}
