// The real game headless at 640 x 1136 on SDL's software renderer: the longest frame after each tap of the
// bake, shop and expansion paths, what drawing the busy floor and the scrolling lists costs, and the
// catch-up after a short and a long absence, in the foreground and on a relaunch. With --one-core the game
// runs on one processor core, as a phone's busy game may, and each tap is measured the first time after the
// launch and again on a second round.
#include <sched.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ButtleLayer.h"
#include "ButtleSelectLayer.h"
#include "Figures.h"
#include "InfomationLayer.h"
#include "NewMainLayer.h"
#include "PerformanceLayer.h"
#include "PopupWindow.h"
#include "SaveData.h"
#include "ScrollViewEx.h"
#include "ShopLayer.h"
#include "ShopLayerBase.h"
#include "YesnoLayer.h"
#include "engine/core/Log.h"
#include "engine/input/Menu.h"
#include "engine/scene/Director.h"
#include "shell/GameGlue.h"
#include "shell/HeadlessSession.h"

namespace {

using shell::HeadlessSession;

constexpr int kRuns = 5;
constexpr int kRecipeCount = 120;
constexpr double kOpeningSeconds = 3;
constexpr int kFramesAfterTap = 30;
constexpr int64_t kOneYear = 365LL * 24 * 3600;
const std::string kFrameTarget = "<= 16.7 ms";
constexpr double kFrameMs = 1000.0 / 60;

// Set by --one-core: the rows measure the first tap and a repeat, named as such.
bool oneCore = false;

// Pins the process (and the decoding threads it starts from now on) to the first core it may use.
bool pinToOneCore() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return false;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed)) continue;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        return sched_setaffinity(0, sizeof one, &one) == 0;
    }
    return false;
}

engine::Scene* runningScene() {
    return engine::Director::instance().runningScene();
}

// startPlayer takes null as the sign that the floor did not open. The layer belongs to the scene,
// so the pointer must be fetched again after a relaunch.
NewMainLayer* floorLayer() {
    engine::Scene* scene = runningScene();
    return scene ? scene->childByTag<NewMainLayer>(InfomationLayer::kScreenLayerTag) : nullptr;
}

PerformanceLayer* recordsList() {
    engine::Scene* scene = runningScene();
    return scene ? scene->childByTag<PerformanceLayer>(PerformanceLayer::kTag) : nullptr;
}

// The result is in world coordinates, like the tray point that bakePath converts itself. The node
// must not be null.
engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Rect box = node->worldBoundingBox();
    return {box.midX(), box.midY()};
}

// A player past the floor's tutorial, with the first `baking` trays baking slowly and every recipe up to
// owned.
void savePlayer(int baking, int owned) {
    SaveData::saveBool(SaveData::kTutorial1, true);
    for (int r = 0; r < owned; ++r) SaveData::saveBool(SaveData::panRecipiKey(r), true);
    for (int t = 0; t < baking; ++t) {
        // Trays 0 to 7 get recipes 1, 2, 3, 4, 0, 1, 2, 3. They need not be owned: bakePath owns
        // only recipe 0, yet seven trays bake.
        const int recipe = (t + 1) % 5;
        SaveData::saveBool(SaveData::startMakePanKey(t), true);
        SaveData::saveString(SaveData::makePanNameKey(t), "recipi" + std::to_string(recipe));
        // This key belongs to the recipe, not the tray. Trays 0 and 5 both bake recipe 1 and
        // simply write the same 1 twice.
        SaveData::saveInt(SaveData::makePanNumsKey(recipe), 1);
        SaveData::saveInt(SaveData::makePanTimeKey(t), 1);
    }
}

// Launches once to have a store to write to, saves the player, then relaunches so that the game
// starts from those keys. Returns null when either start fails or the floor is not showing after
// the opening, so callers must check before using the session.
std::unique_ptr<HeadlessSession> startPlayer(int baking, int owned) {
    HeadlessSession::Options options;
    options.hooks = shell::gameHooks(true);
    auto session = std::make_unique<HeadlessSession>(options);
    if (!session->launch()) return nullptr;
    savePlayer(baking, owned);
    if (!session->relaunch()) return nullptr;
    session->wait(kOpeningSeconds);
    if (!floorLayer()) return nullptr;
    return session;
}

// With OSTRENA_BENCH_SHOTS set, each measured scene is saved there as a picture to look at.
void shoot(HeadlessSession& session, const std::string& name) {
    // An empty value counts as not set. Callers shoot between measurements, so writing the picture
    // does not enter a figure.
    if (const char* dir = std::getenv("OSTRENA_BENCH_SHOTS"); dir && *dir)
        session.screenshot(std::string(dir) + "/" + name + ".png");
}

// One frame as the window shows it: the logic, then the drawing.
double frameMs(HeadlessSession& session) {
    const double start = bench::nowMs();
    session.frames(1);
    engine::Director::instance().drawScene();
    return bench::nowMs() - start;
}

// The player looks at the screen for a while: frames at the game's own pace, 60 a second, drawn, with the
// rest of each frame's time idle as in the window, where pictures decoding aside get the processor.
void play(HeadlessSession& session, double seconds) {
    const auto frame = std::chrono::duration<double, std::milli>(kFrameMs);
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        const auto start = std::chrono::steady_clock::now();
        session.frames(1);
        engine::Director::instance().drawScene();
        std::this_thread::sleep_until(start +
                                      std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame));
    }
}

// The median and, on one core, the spread of the runs, which a loaded machine widens.
std::string spreadMs(const std::vector<double>& times) {
    std::string text = bench::formatMs(bench::median(times));
    if (!oneCore || times.empty()) return text;
    const auto [low, high] = std::minmax_element(times.begin(), times.end());
    return text + " (" + bench::formatMs(*low) + " to " + bench::formatMs(*high) + ")";
}

// A row's name: on one core, whether it is the first tap of its kind after the launch or a repeat.
std::string rowName(const std::string& path, bool repeat, const std::string& what) {
    if (!oneCore) return path + ": " + what;
    return "one core, " + std::string(repeat ? "repeat" : "first tap") + ": " + path + ": " + what;
}

// The longest gap between two shown frames from a tap at point until kFramesAfterTap frames later.
double longestFrameAfterTap(HeadlessSession& session, engine::Vec2 point) {
    // The press and the release each get a frame of their own before the further ones, so one tap
    // plays 2 + 30 = 32 frames. Keeping the maximum rather than an average lets a single stutter
    // show.
    double longest = 0;
    double start = bench::nowMs();
    session.press(point.x, point.y);
    longest = std::max(longest, bench::nowMs() - start + frameMs(session));
    start = bench::nowMs();
    session.release(point.x, point.y);
    longest = std::max(longest, bench::nowMs() - start + frameMs(session));
    for (int i = 0; i < kFramesAfterTap; ++i) longest = std::max(longest, frameMs(session));
    return longest;
}

// Finds the card by its type among the direct children of the records list. Null means that the
// list or the card is not open.
YesnoLayer* bakeCard() {
    PerformanceLayer* list = recordsList();
    if (!list) return nullptr;
    for (const auto& child : list->children())
        if (auto* card = dynamic_cast<YesnoLayer*>(child.get())) return card;
    return nullptr;
}

// One round of the bake path on a tray (0 to 7): the longest frame after tapping the tray, a recipe tile and
// yes; false, logged, when a step finds nothing to tap.
bool bakeRound(HeadlessSession& session, int tray, bool shots, std::array<std::vector<double>, 3>& longest) {
    NewMainLayer* floor = floorLayer();
    if (!floor) return engine::logError("bench: the floor did not open"), false;
    const engine::Rect area = floor->trayTouchArea(tray);
    longest[0].push_back(
        longestFrameAfterTap(session, floor->convertToWorldSpace({area.midX(), area.midY()})));
    play(session, 1);
    if (!recordsList() || !recordsList()->tileFor(0))
        return engine::logError("bench: no recipe chooser"), false;
    longest[1].push_back(longestFrameAfterTap(session, centreOf(recordsList()->tileFor(0))));
    play(session, 0.5);
    YesnoLayer* card = bakeCard();
    engine::Node* menu = card ? card->getChildByTag(YesnoLayer::kMenuTag) : nullptr;
    if (!menu || !menu->getChildByTag(0)) return engine::logError("bench: no bake card"), false;
    if (shots) shoot(session, "bake_card");
    longest[2].push_back(longestFrameAfterTap(session, centreOf(menu->getChildByTag(0))));
    play(session, 1);
    return true;
}

// Tray 8 tapped while seven bake, a recipe tile, yes: the longest frame after each tap, a second after the
// floor opened. On one core the same again as a repeat, after a first round on tray 7 while six bake.
void bakePath() {
    std::array<std::vector<double>, 3> first, repeat, warmUp;
    for (int run = 0; run < kRuns; ++run) {
        auto session = startPlayer(7, 1);
        if (!session) return engine::logError("bench: the floor did not open");
        play(*session, 1);
        if (!bakeRound(*session, 7, run == 0, first)) return;
        if (!oneCore) continue;
        session.reset();
        session = startPlayer(6, 1);
        if (!session) return engine::logError("bench: the floor did not open");
        play(*session, 1);
        if (!bakeRound(*session, 6, false, warmUp) || !bakeRound(*session, 7, false, repeat)) return;
    }
    const char* taps[] = {"tapping an empty tray (7 trays baking)", "tapping a recipe",
                          "tapping yes (the 8th tray starts)"};
    for (bool again : {false, true}) {
        if (again && !oneCore) break;
        for (size_t i = 0; i < 3; ++i)
            bench::figure(rowName("bake", again, std::string("longest frame after ") + taps[i]), kFrameTarget,
                          spreadMs(again ? repeat[i] : first[i]));
    }
}

engine::Node* sceneChild(int tag) {
    engine::Scene* scene = runningScene();
    return scene ? scene->getChildByTag(tag) : nullptr;
}

// Passes a null parent on as null, so lookups can be nested without a check at each level. A node
// missing anywhere in the chain comes out as null at the end.
engine::Node* childTagged(engine::Node* parent, int tag) {
    return parent ? parent->getChildByTag(tag) : nullptr;
}

// The bar's navigation button: 0 the floor, 1 the expansion map, 2 the shop, 3 the other menu.
engine::Node* barButton(int index) {
    return childTagged(
        childTagged(sceneChild(InfomationLayer::kInfomationLayerTag), InfomationLayer::kMenuTag), index);
}

// Looks at direct children only and returns the first that is a T or derived from it, for layers
// that are not looked up by tag.
template <class T>
T* childOfType(engine::Node* parent) {
    if (!parent) return nullptr;
    for (const auto& child : parent->children())
        if (auto* found = dynamic_cast<T*>(child.get())) return found;
    return nullptr;
}

// The target is a function rather than a node because a later step taps something that exists only
// once the earlier taps have opened it.
struct Step {
    std::string name;
    std::function<engine::Node*()> target;  // what the step taps
    double settleSeconds;                   // played after the measured frames
};

// Plays the steps kRuns times from a fresh player (setup writes the saved keys), two seconds after the
// floor opened, and reports, for each step, the median of its longest frame after the tap. On one core the
// steps are played a second time, from the floor again, as the repeat.
void tapPath(const std::string& path, const std::function<void()>& setup, const std::vector<Step>& steps,
             const std::function<engine::Node*()>& backButton = {}) {
    const int rounds = oneCore ? 2 : 1;
    std::vector<std::vector<std::vector<double>>> longest(rounds,
                                                          std::vector<std::vector<double>>(steps.size()));
    for (int run = 0; run < kRuns; ++run) {
        HeadlessSession::Options options;
        options.hooks = shell::gameHooks(true);
        HeadlessSession session(options);
        if (!session.launch()) return engine::logError("bench: the game did not start");
        savePlayer(8, 5);
        setup();
        session.relaunch();
        session.wait(kOpeningSeconds);
        play(session, 2);
        for (int round = 0; round < rounds; ++round) {
            if (round > 0) {
                // Back to the floor, as the player goes: out of any list first, then the bar's floor button.
                if (engine::Node* back = backButton ? backButton() : nullptr) {
                    session.tap(centreOf(back).x, centreOf(back).y);
                    play(session, 1);
                }
                engine::Node* floorButton = barButton(0);
                if (floorButton) session.tap(centreOf(floorButton).x, centreOf(floorButton).y);
                play(session, 2);
                if (!floorLayer())
                    return engine::logError("bench: " + path + ": the floor did not open again");
            }
            for (size_t i = 0; i < steps.size(); ++i) {
                engine::Node* node = steps[i].target();
                if (!node)
                    return engine::logError("bench: " + path + ": nothing to tap for " + steps[i].name);
                longest[round][i].push_back(longestFrameAfterTap(session, centreOf(node)));
                if (run == 0) shoot(session, path + (round ? "_again_" : "_") + std::to_string(i + 1));
                play(session, steps[i].settleSeconds);
            }
        }
    }
    for (int round = 0; round < rounds; ++round)
        for (size_t i = 0; i < steps.size(); ++i)
            bench::figure(rowName(path, round > 0,
                                  "longest frame after tapping " + steps[i].name + " (8 trays baking)"),
                          kFrameTarget, spreadMs(longest[round][i]));
}

// Null when nothing carries the tag or when the node there is of another type.
ShopLayer* shopList() {
    return dynamic_cast<ShopLayer*>(sceneChild(ShopLayer::kTag));
}

// The buy button of the first recipe for sale: recipe 5's, then on a second round recipe 6's.
engine::Node* firstBuyButton() {
    engine::Node* menu = shopList() ? shopList()->recipiMenu() : nullptr;
    if (!menu) return nullptr;
    engine::Node* first = nullptr;
    for (const auto& button : menu->children())
        if (!first || button->tag() < first->tag()) first = button.get();
    return first;
}

// Recipes 5 to 10 wait in the shop for a rich player past the shop's tutorial.
void saveShopper() {
    SaveData::saveBool(SaveData::kTutorial2, true);
    SaveData::saveInt(SaveData::kMoney, 1000000);
    // Starts at 5 because tapPath's player already owns recipes 0 to 4.
    for (int r = 5; r <= 10; ++r) SaveData::saveBool(SaveData::recipiKey(r), true);
}

void shopPath() {
    tapPath(
        "shop", saveShopper,
        {{"the shop button", [] { return barButton(2); }, 1.5},
         {"the recipe section",
          [] {
              return childTagged(
                  childTagged(sceneChild(InfomationLayer::kScreenLayerTag), ShopLayerBase::kMenuTag),
                  ShopLayerBase::kRecipiItem);
          },
          1},
         {"a recipe's buy button", [] { return firstBuyButton(); }, 1},
         {"yes",
          [] {
              return childTagged(childTagged(childOfType<YesnoLayer>(shopList()), YesnoLayer::kMenuTag), 0);
          },
          1}},
        [] {
            return shopList() ? childTagged(shopList()->getChildByTag(ShopLayer::kBackMenuTag), 0) : nullptr;
        });
}

void expansionPath() {
    const auto openMap = [] {
        SaveData::saveBool(SaveData::kTutorial3, true);
        SaveData::saveInt(SaveData::kLevel, 10);
        SaveData::saveInt(SaveData::kMoney, 1000000);
    };
    const auto map = [] {
        if (auto* open = dynamic_cast<ButtleLayer*>(sceneChild(ButtleLayer::kDialogOpenTag))) return open;
        return dynamic_cast<ButtleLayer*>(sceneChild(InfomationLayer::kScreenLayerTag));
    };
    tapPath("expansion", openMap,
            {{"the map button", [] { return barButton(1); }, 1.5},
             {"a lot",
              [map] {
                  return map() ? childTagged(childTagged(map(), ButtleLayer::kSpotMenuTags[0]), 0) : nullptr;
              },
              1},
             {"yes",
              [] {
                  auto* dialog =
                      dynamic_cast<ButtleSelectLayer*>(sceneChild(InfomationLayer::kScreenLayerTag));
                  return childTagged(childTagged(dialog, ButtleSelectLayer::kMenuTag), 0);
              },
              1}},
            // The dialog, shown again for the lot's next level, closes with its back button.
            [] {
                auto* dialog = dynamic_cast<ButtleSelectLayer*>(sceneChild(InfomationLayer::kScreenLayerTag));
                return childTagged(childTagged(dialog, ButtleSelectLayer::kMenuTag), 1);
            });
}

// Median drawing time over frames, with one frame of logic between drawings (not counted).
double drawingMs(HeadlessSession& session, int frames, const std::function<void()>& beforeEach = {}) {
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
        session.frames(1);
        // Runs after the logic and before the clock starts, so a scroll offset set here is the one
        // drawn but the cost of setting it is not counted. An empty function is skipped because
        // calling it would throw.
        if (beforeEach) beforeEach();
        const double start = bench::nowMs();
        engine::Director::instance().drawScene();
        times.push_back(bench::nowMs() - start);
    }
    return bench::median(times);
}

void floorDrawing() {
    auto session = startPlayer(8, 8);
    if (!session) return engine::logError("bench: the floor did not open");
    NewMainLayer* floor = floorLayer();
    // One banner of each type with the same values, added straight to the floor so that no sale or
    // level has to happen first.
    const int banners[] = {PopupWindow::kBreadSold, PopupWindow::kLevelUp, PopupWindow::kNewRecipe};
    for (int type : banners) {
        engine::Ptr<PopupWindow> popup = PopupWindow::create();
        popup->setPopUpWindowtype(type, 120, 30, 0);
        floor->addChild(popup, NewMainLayer::kPopupZOrder);
    }
    // Half a second passes before the picture and the timing, so the frame in which the banners
    // are added is not measured.
    session->wait(0.5);
    shoot(*session, "floor");
    bench::figure("draw: floor, 8 trays baking, shopkeeper, 3 banners", "<= 2 ms",
                  bench::formatMs(drawingMs(*session, 120)));
}

void recordsDrawing() {
    // No tray bakes here, but all 120 recipes are owned, to make the list long.
    auto session = startPlayer(0, kRecipeCount);
    if (!session) return engine::logError("bench: the floor did not open");
    engine::Ptr<PerformanceLayer> list = PerformanceLayer::create();
    // The list is added directly instead of through taps, under the same tag by which recordsList
    // finds it.
    runningScene()->addChild(list, PerformanceLayer::kZOrder, PerformanceLayer::kTag);
    list->setPerBg(0);
    session->wait(1);
    ScrollViewEx* view = list->scrollView();
    if (!view) return engine::logError("bench: the records list has no scroll view");
    const float low = view->minContainerOffset().y, high = view->maxContainerOffset().y;
    float y = low;
    float step = 9;
    const double ms = drawingMs(*session, 240, [&] {
        y += step;
        // Sweeps back and forth between the two ends. y may pass an end by less than one step
        // before it turns: with low -100 and high 0 it goes from -1 to 8, the step becomes -9, and
        // the next offset is -1 again.
        if (y > high || y < low) step = -step;
        view->setContentOffset({0, y});
    });
    shoot(*session, "records");
    bench::figure("draw: records list, 120 recipes, scrolling", "<= 3 ms", bench::formatMs(ms));
}

void shopDrawing() {
    // Each section gets its own fresh session, so the second list is not measured in a shop where
    // the first has already been opened.
    for (int section : {ShopLayerBase::kRecipiItem, ShopLayerBase::kDouguItem}) {
        HeadlessSession::Options options;
        options.hooks = shell::gameHooks(true);
        HeadlessSession session(options);
        if (!session.launch()) return engine::logError("bench: the game did not start");
        savePlayer(8, 5);
        // Both save calls must come before the relaunch: the first provides the busy floor, the
        // second the money and the recipes on offer.
        saveShopper();
        session.relaunch();
        session.wait(kOpeningSeconds + 2);
        session.tap(centreOf(barButton(2)).x, centreOf(barButton(2)).y);
        session.wait(1.5);
        engine::Node* item = childTagged(
            childTagged(sceneChild(InfomationLayer::kScreenLayerTag), ShopLayerBase::kMenuTag), section);
        if (!item) return engine::logError("bench: no shop section to open");
        session.tap(centreOf(item).x, centreOf(item).y);
        session.wait(1.5);
        // The two sections scroll in separate views, so the one to move depends on the section
        // opened. A missing shop list gives null and ends the measurement below.
        ScrollViewEx* view = shopList() ? (section == ShopLayerBase::kRecipiItem ? shopList()->recipiView()
                                                                                 : shopList()->kaguView())
                                        : nullptr;
        if (!view) return engine::logError("bench: the shop list did not open");
        shoot(session, section == ShopLayerBase::kRecipiItem ? "shop_recipes" : "shop_furniture");
        const float low = view->minContainerOffset().y, high = view->maxContainerOffset().y;
        float y = low, step = 9;
        // The lambda holds y and step by reference, so the sweep carries on from one drawing to
        // the next.
        const double ms = drawingMs(session, 240, [&] {
            y += step;
            if (y > high || y < low) step = -step;
            view->setContentOffset({0, y});
        });
        bench::figure(section == ShopLayerBase::kRecipiItem ? "draw: shop recipe list, scrolling"
                                                            : "draw: shop furniture list, scrolling",
                      "<= 3 ms", bench::formatMs(ms));
    }
}

// Background, the wall clock moves on, then foreground or a relaunch and one frame of logic.
void catchUp() {
    const std::pair<const char*, int64_t> absences[] = {{"1 second", 1}, {"1 year", kOneYear}};
    // Two ways back for each of two absences give four figures, which should come out alike if the
    // cost does not grow with the time away.
    for (bool relaunch : {false, true}) {
        for (const auto& [name, seconds] : absences) {
            std::vector<double> times;
            for (int run = 0; run < kRuns; ++run) {
                // A new session for each run, because the absence moves the clock on and changes
                // the trays; a second one would not start from the same floor.
                auto session = startPlayer(8, 8);
                if (!session) return engine::logError("bench: the floor did not open");
                session->background();
                session->away(seconds);
                // The clock starts only after going to the background and moving the time, so just
                // the return is measured.
                const double start = bench::nowMs();
                if (relaunch) {
                    session->relaunch();
                } else {
                    session->foreground();
                }
                // The catch-up's own work: pictures that a long absence brings (banners, the phone) decode
                // on other threads and are waited for only when drawn.
                session->frames(1);
                times.push_back(bench::nowMs() - start);
            }
            bench::figure(std::string("catch-up after ") + name + (relaunch ? ", relaunch" : ", foreground") +
                              ", and one frame of logic",
                          "1 s and 1 year alike", bench::formatMs(bench::median(times)));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--one-core") == 0) {
        if (!pinToOneCore()) std::fprintf(stderr, "bench: cannot run on one core\n");
        oneCore = true;
        --argc;
        ++argv;
    }
    engine::setLogSink([](engine::LogLevel level, const std::string& text) {
        if (level == engine::LogLevel::Error) std::fprintf(stderr, "%s\n", text.c_str());
    });
    // With arguments only the parts named run (bake, shop, expansion, floor, records, shoplists, catchup);
    // the first may be --one-core.
    const std::vector<std::pair<std::string, void (*)()>> parts = {
        {"bake", bakePath},      {"shop", shopPath},          {"expansion", expansionPath},
        {"floor", floorDrawing}, {"records", recordsDrawing}, {"shoplists", shopDrawing},
        {"catchup", catchUp}};
    for (const auto& [name, run] : parts) {
        bool chosen = argc < 2;
        for (int i = 1; i < argc; ++i) chosen = chosen || name == argv[i];
        if (chosen) run();
    }
    return 0;
}
