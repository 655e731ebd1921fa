/*
 * Tests the small services without starting a runtime: notifications, the clock, random numbers,
 * and what is known of the device. Notification centres and seeded generators are plain local
 * objects, so those tests share nothing. The clock, the shared generator and the device settings
 * belong to the whole process, so their tests hold a Scope object while they change them. The
 * language tests also set the process's environment variables and put the old values back.
 */
#include <gtest/gtest.h>
#include <stdlib.h>  // Required for: setenv(), unsetenv()

#include <set>
#include <string>
#include <vector>

#include "ServiceTestSupport.h"
#include "engine/services/Clock.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/Random.h"

namespace engine {
namespace {

constexpr const char* kEvent = "event_test";

TEST(NotificationCenter_Post, CallsObserversOfTheNameInOrder) {
    NotificationCenter centre;
    std::vector<std::string> calls;
    // The integers' values are not used; their addresses serve as the observers' identities.
    int a = 0, b = 0, c = 0;
    centre.addObserver(&a, kEvent, [&] { calls.push_back("a"); });
    centre.addObserver(&b, kEvent, [&] { calls.push_back("b"); });
    centre.addObserver(&c, "other", [&] { calls.push_back("c"); });
    centre.post(kEvent);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    centre.addObserver(&a, kEvent, [&] { calls.push_back("a2"); });  // replaces the first observation
    calls.clear();
    centre.post(kEvent);
    // Observing the same name again replaces the old callback and moves the observer to the end,
    // so "b" now comes first.
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a2"}));

    centre.removeObserver(&b, kEvent);
    // Without a name the observer is removed from whatever it observes, so the post of "other"
    // below reaches nobody.
    centre.removeObserver(&c);
    calls.clear();
    centre.post(kEvent);
    centre.post("other");
    EXPECT_EQ(calls, (std::vector<std::string>{"a2"}));
}

TEST(NotificationCenter_Post, RemovingAndAddingDuringAPostIsSafe) {
    NotificationCenter centre;
    std::vector<std::string> calls;
    int self = 0, later = 0, added = 0;
    centre.addObserver(&self, kEvent, [&] {
        calls.push_back("self");
        centre.removeObserver(&self);  // destroys the running callback's own entry
        // The callback goes on using its captures after removing itself, so the centre must keep
        // it alive until it returns.
        centre.removeObserver(&later, kEvent);
        centre.addObserver(&added, kEvent, [&] { calls.push_back("added"); });
    });
    centre.addObserver(&later, kEvent, [&] { calls.push_back("later"); });
    centre.post(kEvent);
    EXPECT_EQ(calls, (std::vector<std::string>{"self"})) << "removed observers must not be called";
    calls.clear();
    // The first post removed self and later, so the newcomer is the only observer left.
    centre.post(kEvent);
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}))
        << "an observer added during a post joins the next one";
}

class ClockTest : public ::testing::Test {
  protected:
    // Google Test builds a new fixture for each test, so each one gets a Scope of its own around
    // its changes to the clock.
    Clock::Scope clock_;
};

TEST_F(ClockTest, VirtualClockCountsFramesWithoutDrift) {
    Clock::useVirtualClock(1'700'000'000);
    for (int frame = 0; frame < 59; ++frame) Clock::advance(Clock::Frames(1));
    EXPECT_EQ(Clock::now(), 1'700'000'000) << "59 frames are still within the first second";
    Clock::advance(Clock::Frames(1));
    EXPECT_EQ(Clock::now(), 1'700'000'001) << "the 60th frame completes the second";
    // 216'000 single frames would show any rounding of 1/60 s that piles up. The clock must land
    // exactly 3600 seconds on.
    for (int frame = 0; frame < 60 * 3600; ++frame) Clock::advance(Clock::Frames(1));
    EXPECT_EQ(Clock::now(), 1'700'003'601) << "an hour of frames is exactly an hour";
    Clock::advance(std::chrono::milliseconds(500));
    Clock::advance(std::chrono::milliseconds(500));
    // The two half seconds bring the clock to 1'700'003'602, and taking off 3601 gives
    // 1'700'000'001.
    Clock::advanceSeconds(-3601);
    EXPECT_EQ(Clock::now(), 1'700'000'001) << "half seconds add up; a negative step moves back";
}

TEST_F(ClockTest, SourceCanBeReplacedAndRestored) {
    Clock::setSource([] { return std::int64_t{42}; });
    EXPECT_EQ(Clock::now(), 42);
    // Advancing under a fixed source is allowed and does nothing, so the reading stays 42.
    Clock::advanceSeconds(10);
    EXPECT_EQ(Clock::now(), 42) << "only a virtual clock can be advanced";
    Clock::useSystemClock();
    EXPECT_GT(Clock::now(), 1'600'000'000) << "the system clock should give today's seconds";
    EXPECT_FALSE(Clock::isVirtual());
}

TEST(Random_Generator, IsReproducibleFromItsSeed) {
    Random first(7), second(7), other(8);
    std::vector<std::uint32_t> a, b, c;
    for (int i = 0; i < 16; ++i) {
        a.push_back(first.next());
        b.push_back(second.next());
        c.push_back(other.next());
    }
    EXPECT_EQ(a, b) << "the same seed must give the same numbers";
    EXPECT_NE(a, c) << "another seed should give other numbers";
    // Sixteen numbers have been drawn by now, so matching a[0] needs a full restart and not just
    // the same seed.
    first.seed(7);
    EXPECT_EQ(first.next(), a[0]) << "reseeding restarts the sequence";
}

TEST(Random_Generator, BelowCoversTheRangeAndNothingElse) {
    Random random(1);
    std::vector<int> counts(6, 0);
    for (int i = 0; i < 60000; ++i) {
        const std::uint32_t value = random.below(6);
        ASSERT_LT(value, 6u);
        ++counts[value];
    }
    for (int face = 0; face < 6; ++face) {
        // 60'000 draws over six faces give 10'000 each, with a standard deviation of about 91, so
        // 500 is a wide margin. The fixed seed makes the result the same on each run.
        EXPECT_NEAR(counts[face], 10000, 500) << "face " << face << " of a fair die";
    }
    // An empty range gives 0 instead of dividing by zero, so callers need no check of their own.
    EXPECT_EQ(random.below(0), 0u);
    EXPECT_EQ(random.below(1), 0u);
    for (int i = 0; i < 1000; ++i) {
        const float unit = random.unit();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LT(unit, 1.0f);
    }
}

TEST(Random_Shared, CanBeSeededAndReplaced) {
    Random::Scope random;
    Random::seedShared(99);
    const std::uint32_t firstDraw = Random::number();
    Random::seedShared(99);
    EXPECT_EQ(Random::number(), firstDraw);

    std::uint32_t next = 0;
    Random::setSource([&] { return next++; });
    EXPECT_EQ(Random::number(), 0u);
    // The source counts 0, 1, 2 and so on. The line above took the 0, so this draw gets 1, which
    // is already below 10.
    EXPECT_EQ(Random::numberBelow(10), 1u);
    Random::setSource(nullptr);
    // The generator has moved on since the first draw, so it is seeded again to make the numbers
    // comparable.
    Random::seedShared(99);
    EXPECT_EQ(Random::number(), firstDraw) << "clearing the source goes back to the generator";
}

class DeviceInfoTest : public ::testing::Test {
  protected:
    // Clears the three locale variables so that the machine's own language cannot decide a result.
    // The values are copied into strings because getenv's pointer may not survive a later change,
    // and nullopt keeps "not set" apart from "set but empty".
    void SetUp() override {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                // The last argument overwrites whatever the test left there. A variable that was
                // not set before is removed, not left empty.
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

    DeviceInfo::Scope device_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DeviceInfoTest, LanguageComesFromTheLocale) {
    struct Case {
        const char* lang;
        const char* expected;
    };
    // The code is the leading run of letters in lower case, ended by "_", "." or "@", and may have
    // three letters, as in "fil". "C", "POSIX", an empty value and one starting with a digit fall
    // back to "en".
    const Case cases[] = {{"ja_JP.UTF-8", "ja"}, {"en_US.UTF-8", "en"}, {"de", "de"}, {"C", "en"},
                          {"POSIX", "en"},       {"C.UTF-8", "en"},     {"", "en"},   {"fil_PH", "fil"},
                          {"JA_jp", "ja"},       {"sr@latin", "sr"},    {"1x", "en"}};
    for (const Case& c : cases) {
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(DeviceInfo::languageCode(), c.expected) << "LANG=" << c.lang;
    }
    // The two variables name different languages, so the answer shows which one was used.
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    setenv("LANG", "en_GB.UTF-8", 1);
    EXPECT_EQ(DeviceInfo::languageCode(), "ja") << "LC_ALL comes before LANG";
    DeviceInfo::setLanguageOverride("en");
    EXPECT_EQ(DeviceInfo::languageCode(), "en") << "the override comes before the environment";
}

TEST_F(DeviceInfoTest, TargetPlatformCanBeSetForTests) {
    DeviceInfo::setTargetPlatform(TargetPlatform::Android);
    EXPECT_EQ(DeviceInfo::targetPlatform(), TargetPlatform::Android);
    // Setting a second, different platform shows that the later call replaces the earlier one, and
    // that the first answer was not just the machine's default.
    DeviceInfo::setTargetPlatform(TargetPlatform::IPhone);
    EXPECT_EQ(DeviceInfo::targetPlatform(), TargetPlatform::IPhone);
}

}  // namespace
}  // namespace engine
