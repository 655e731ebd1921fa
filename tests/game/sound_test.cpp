// Sound effects by number at their volumes, the music track, and the player's sound switch.
#include <gtest/gtest.h>

#include <string>

#include "SaveData.h"
#include "Sound.h"
#include "engine/core/Log.h"
#include "engine/services/Audio.h"
#include "engine/services/UserDefaults.h"

namespace {

// Plays effects and music through Sound and reads from engine::Audio::record() what reached the
// audio player. Each test has its own audio_ scope and log_, and the shared user defaults are
// closed before and after it. The log sink captures the fixture, so TearDown has to replace it
// before log_ is destroyed.
class SoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::UserDefaults::closeShared();
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { log_.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink({});
        engine::UserDefaults::closeShared();
    }
    engine::Audio::Scope audio_;
    std::vector<std::string> log_;
};

TEST_F(SoundTest, EffectsPlayTheirFileAtTheirVolume) {
    struct Case {
        int n;
        const char* file;
        float asked;   // what the game asks for
        float played;  // after the audio player's own limit of 1
    } cases[] = {
        {0, "4-000.mp3", 0.5f, 0.5f},  {4, "4-005.mp3", 1.8f, 1.0f},      {5, "4-006.mp3", 0.8f, 0.8f},
        {11, "on01.wav", 0.5f, 0.5f},  {18, "coin06.wav", 0.2f, 0.2f},    {20, "Buza.mp3", 0.4f, 0.4f},
        {21, "aram2.mp3", 0.6f, 0.6f}, {22, "oven-ding.wav", 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        // effectVolume gives the number before the limit: effect 4 asks for 1.8 and is played at
        // 1.0.
        EXPECT_FLOAT_EQ(Sound::effectVolume(c.n), c.asked) << "effect " << c.n;
        Sound::playerEffect(c.n);
        EXPECT_EQ(engine::Audio::record().lastEffect, c.file) << "effect " << c.n;
        EXPECT_FLOAT_EQ(engine::Audio::record().lastEffectVolume, c.played) << "effect " << c.n;
    }
}

TEST_F(SoundTest, SoundSwitchedOffSilencesEffectsAndStartsTheMusicSilent) {
    SaveData::saveBool(SaveData::kSoundOff, true);
    Sound::playerEffect(Sound::kLevelUp);
    // With the sound off an effect is still handed to the player, only at volume 0, so its file is
    // recorded.
    EXPECT_EQ(engine::Audio::record().lastEffect, "4-006.mp3");
    EXPECT_EQ(engine::Audio::record().lastEffectVolume, 0.0f);
    Sound::playerBackBGM(Sound::kMainBGM);
    EXPECT_EQ(engine::Audio::record().music, "BGM2.mp3");
    EXPECT_TRUE(engine::Audio::record().musicLooping);
    EXPECT_EQ(engine::Audio::musicVolume(), 0.0f);

    SaveData::saveBool(SaveData::kSoundOff, false);
    // The music was started silent, so it is started again once the switch is back on.
    Sound::playerBackBGM(Sound::kMainBGM);
    EXPECT_FLOAT_EQ(engine::Audio::musicVolume(), 0.25f);
    Sound::musicNO();
    EXPECT_EQ(engine::Audio::musicVolume(), 0.0f);
    Sound::musicYES();
    EXPECT_FLOAT_EQ(engine::Audio::musicVolume(), 0.25f);
}

TEST_F(SoundTest, NumberWithoutASoundPlaysNothingAndIsLoggedOnce) {
    // 13 comes twice, so a line logged on every call would be counted twice below.
    for (int n : {1, 13, 23, 13}) Sound::playerEffect(n);
    EXPECT_EQ(engine::Audio::record().effectsPlayed, 0);
    int thirteen = 0;
    // The search result adds 1 for each line that names effect 13 and 0 for the others.
    for (const std::string& line : log_) thirteen += line.find("effect 13") != std::string::npos;
    EXPECT_EQ(thirteen, 1);
}

}  // namespace
