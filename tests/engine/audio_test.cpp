#include "engine/services/Audio.h"

#include <gtest/gtest.h>
#include <stdlib.h>  // Required for: setenv()

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

#include "ServiceTestSupport.h"
#include "engine/assets/FileUtils.h"

namespace engine {
namespace {

// A short mono 16-bit WAV of silence, enough for SDL_mixer to decode.
std::string silentWav() {
    // 800 samples at 8000 Hz last 0.1 s and take 1600 bytes.
    const std::uint32_t samples = 800;
    const std::uint32_t dataBytes = samples * 2;
    std::string wav;
    // WAV numbers are little-endian, so the lowest byte goes first whatever the host's order:
    // 8000, or 0x1F40, is written as 40 1F 00 00.
    const auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const auto put16 = [&](std::uint16_t v) {
        wav += static_cast<char>(v & 0xFF);
        wav += static_cast<char>(v >> 8);
    };
    wav += "RIFF";
    // The RIFF size leaves out its own first 8 bytes. The rest of the header is 36 bytes, so the
    // field says 1636 and the file is 1644 bytes long.
    put32(36 + dataBytes);
    wav += "WAVEfmt ";
    // Length of the format block that follows, up to and including the bits per sample.
    put32(16);
    put16(1);      // PCM
    put16(1);      // mono
    put32(8000);   // sample rate
    put32(16000);  // byte rate
    put16(2);      // block align
    put16(16);     // bits per sample
    wav += "data";
    put32(dataBytes);
    wav.append(dataBytes, '\0');
    return wav;
}

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before any test calls Audio::init, so that SDL opens its dummy driver and the tests
        // need no sound hardware.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        FileUtils::setResourceRoot(dir_.path());
        // Relative to the resource root, so "coin.wav" is found as iPhone/coin.wav in the scratch
        // directory.
        FileUtils::setSearchPaths({"iPhone"});
        dir_.write("iPhone/coin.wav", silentWav());
        dir_.write("iPhone/theme.wav", silentWav());
    }
    // The device closes before the test's sound state ends.
    void TearDown() override {
        Audio::stopMusic();
        Audio::shutdown();
    }

    // Members end in reverse order after TearDown: the directory goes first, then the sound state,
    // then the file settings.
    FileUtils::Scope files_;
    Audio::Scope audio_;
    testing::ScratchDirectory dir_;
};

TEST_F(AudioTest, VolumesAreClampedToTheUnitRange) {
    struct Case {
        float asked;
        float expected;
    };
    // NaN compares false with both limits, so it is the case a plain range check can let through;
    // it has to come out as 0.
    const Case cases[] = {{1.8f, 1.0f}, {-0.5f, 0.0f}, {0.25f, 0.25f},
                          {0.0f, 0.0f}, {1.0f, 1.0f},  {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const Case& c : cases) {
        Audio::setEffectsVolume(c.asked);
        EXPECT_FLOAT_EQ(Audio::effectsVolume(), c.expected) << "effects volume asked " << c.asked;
        Audio::setMusicVolume(c.asked);
        EXPECT_FLOAT_EQ(Audio::musicVolume(), c.expected) << "music volume asked " << c.asked;
    }
}

TEST_F(AudioTest, EffectsAndMusicPlayOnTheDummyDevice) {
    testing::LogCapture log;
    // The log is captured before this call because opening the device writes the line naming the
    // driver.
    Audio::init();
    EXPECT_TRUE(Audio::hasDevice()) << log.all();
    EXPECT_EQ(log.countContaining("dummy"), 1) << log.all();

    Audio::preloadEffect("coin.wav");
    Audio::setEffectsVolume(0.2f);
    Audio::playEffect("coin.wav");
    // Changed between two plays so the record must show the volume of the latest one, 0.5, and not
    // the first, 0.2.
    Audio::setEffectsVolume(0.5f);
    Audio::playEffect("coin.wav");
    EXPECT_EQ(Audio::record().lastEffect, "coin.wav");
    EXPECT_FLOAT_EQ(Audio::record().lastEffectVolume, 0.5f);
    EXPECT_EQ(Audio::record().effectsPlayed, 2);

    Audio::setMusicVolume(0.25f);
    Audio::playMusic("theme.wav", true);
    EXPECT_EQ(Audio::record().music, "theme.wav");
    EXPECT_TRUE(Audio::record().musicPlaying);
    EXPECT_TRUE(Audio::record().musicLooping);
    EXPECT_FLOAT_EQ(Audio::musicVolume(), 0.25f);
    Audio::setMusicVolume(0.0f);
    EXPECT_FLOAT_EQ(Audio::musicVolume(), 0.0f) << "silencing while a track plays";
    Audio::stopMusic();
    EXPECT_FALSE(Audio::record().musicPlaying);
    EXPECT_EQ(Audio::record().musicStarts, 1);
    EXPECT_EQ(log.countContaining("cannot"), 0) << "the test sounds should decode:\n" << log.all();
}

TEST_F(AudioTest, WithoutADeviceEverythingIsRecordedSilently) {
    // No Audio::init here, so there is no device; the volume is still limited and the plays are
    // still recorded.
    Audio::setEffectsVolume(1.8f);
    Audio::playEffect("coin.wav");
    Audio::playMusic("theme.wav", false);
    EXPECT_FALSE(Audio::hasDevice());
    EXPECT_EQ(Audio::record().lastEffect, "coin.wav");
    EXPECT_FLOAT_EQ(Audio::record().lastEffectVolume, 1.0f) << "the player's own limit applies";
    EXPECT_TRUE(Audio::record().musicPlaying);
    EXPECT_FALSE(Audio::record().musicLooping);
}

TEST_F(AudioTest, MissingAndUndecodableFilesStaySilentAndAreLoggedOnce) {
    // The log remembers names for the whole process, so each run uses names of its own.
    const std::string unique = std::filesystem::path(dir_.path()).filename().string();
    const std::string missingEffect = "missing-" + unique + ".wav";
    const std::string brokenEffect = "broken-" + unique + ".wav";
    const std::string missingTrack = "missing-" + unique + ".mp3";
    dir_.write("iPhone/" + brokenEffect, "RIFF but not really");
    testing::LogCapture log;
    Audio::init();
    // Three rounds of two effects give the six counted plays, while each bad name may be logged
    // only in the first round.
    for (int i = 0; i < 3; ++i) {
        Audio::playEffect(missingEffect);
        Audio::playEffect(brokenEffect);
        Audio::playMusic(missingTrack, true);
    }
    EXPECT_EQ(log.countContaining(missingEffect), 1) << log.all();
    EXPECT_EQ(log.countContaining(brokenEffect), 1) << log.all();
    EXPECT_EQ(log.countContaining(missingTrack), 1) << log.all();
    EXPECT_EQ(Audio::record().effectsPlayed, 6) << "asked plays are still counted";
}

// 208 samples of mono 16-bit FLAC in four frames of 64, 64, 64 and 16 (written by the flac tool, its
// comment block removed); the last frame starts at byte 78.
const std::string kFlac(
    "\x66\x4C\x61\x43\x80\x00\x00\x22\x00\x40\x00\x40\x00\x00\x0C\x00\x00\x0C\x01\xF4\x00\xF0\x00"
    "\x00\x00\xD0\x50\x54\x24\xCC\x5E\x12\x01\x8C\x4F\x99\x22\x55\xF3\x2D\xBE\x53\xFF\xF8\x64\x08"
    "\x00\x3F\x5E\x00\x00\x00\xC6\x3C\xFF\xF8\x64\x08\x01\x3F\x4B\x01\x20\x7D\xFB\x23\xFF\xF8\x64"
    "\x08\x02\x3F\x74\x01\x1F\x83\x7F\x2E\xFF\xF8\x64\x08\x03\x0F\xF1\x01\x40\x4B\x8B\x24",
    90);

// Damage is told even where nothing decodes the sounds (a silent run): a WAV cut short, an MP3 whose
// frames stop lining up or that ends before the frames its header promises, a FLAC stream (known by its
// content, as the page carries effects under their WAV names) cut anywhere; whole files say nothing.
TEST_F(AudioTest, DamagedSoundFilesAreToldWithoutADevice) {
    const std::string unique = std::filesystem::path(dir_.path()).filename().string();
    // Two frames of MPEG-1 layer III at 128 kbit/s and 44.1 kHz, 417 bytes each.
    std::string frame(417, '\0');
    frame.replace(0, 4, "\xFF\xFB\x90\x64");
    std::string promising = frame;  // an Info frame promising three frames
    promising.replace(36, 12, std::string("Info\0\0\0\x01\0\0\0\x03", 12));
    struct Case {
        const char* name;
        std::string content;
        bool damaged;
    } cases[] = {
        {"whole.wav", silentWav(), false},
        {"cut.wav", silentWav().substr(0, 500), true},
        {"whole.mp3", frame + frame, false},
        {"garbage.mp3", frame + frame + std::string(100, 'Z'), true},
        {"cut-between-frames.mp3", promising + frame, true},
        {"cut-in-a-frame.mp3", frame + frame.substr(0, 200), true},
        {"flac-as.wav", kFlac, false},
        {"flac-cut-in-its-metadata.wav", kFlac.substr(0, 30), true},
        {"flac-cut-between-frames.wav", kFlac.substr(0, 78), true},
        {"flac-cut-in-a-frame.wav", kFlac.substr(0, 87), true},
        {"flac-with-garbage-after.wav", kFlac + "ZZZZ", true},
    };
    testing::LogCapture log;
    Audio::init(true);
    for (const Case& c : cases) {
        const std::string name = unique + "-" + c.name;
        dir_.write("iPhone/" + name, c.content);
        Audio::preloadEffect(name);
        Audio::playEffect(name);
        EXPECT_EQ(log.countContaining(name + ": damaged"), c.damaged ? 1 : 0) << c.name << "\n" << log.all();
    }
}

}  // namespace
}  // namespace engine
