// The generated sound files as a player hears them, decoded the way the game decodes them: no effect
// much louder or sharper than the others, nothing clipped, no click where a sound starts or ends, and
// none where the music loops back to its start.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Sound.h"

namespace {

constexpr int kRate = 44100;

// Both channels of a decoded file, as fractions of full scale.
struct Decoded {
    std::vector<float> left, right;
};

class SoundFiles : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        opened_ = SDL_Init(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) == 0;
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        SDL_Quit();
    }

    static bool decode(const std::string& file, Decoded& out) {
        const char* assets = std::getenv("OSTRENA_ASSETS");
        Mix_Chunk* chunk = Mix_LoadWAV((std::string(assets ? assets : ".") + "/" + file).c_str());
        if (!chunk) return false;
        const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
        for (Uint32 i = 0; i + 1 < chunk->alen / sizeof(Sint16); i += 2) {
            out.left.push_back(samples[i] / 32768.0f);
            out.right.push_back(samples[i + 1] / 32768.0f);
        }
        Mix_FreeChunk(chunk);
        return !out.left.empty();
    }

    static double db(double level) { return 20 * std::log10(std::max(level, 1e-9)); }
    static double peakDb(const std::vector<float>& s) {
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        return db(peak);
    }
    // The RMS of the loudest 50 ms, the level a listener compares.
    static double loudestDb(const std::vector<float>& s) {
        const size_t window = std::min<size_t>(kRate / 20, s.size());
        double loudest = 0;
        for (size_t start = 0; start + window <= s.size(); start += kRate / 200) {
            double sum = 0;
            for (size_t i = start; i < start + window; ++i) sum += double(s[i]) * s[i];
            loudest = std::max(loudest, sum / double(window));
        }
        return db(std::sqrt(loudest));
    }
    static double median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    // The largest step between neighbouring samples anywhere inside the sound.
    static float largestStep(const std::vector<float>& s) {
        float step = 0;
        for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
        return step;
    }

    static inline bool opened_ = false;
};

TEST_F(SoundFiles, EffectsMatchInLevelAndStartAndEndWithoutAClick) {
    ASSERT_TRUE(opened_) << SDL_GetError();
    std::vector<std::string> files;
    std::vector<double> peaks, loudness;
    for (int n = 0; n <= Sound::kOvenDone; ++n) {
        const char* file = Sound::effectFile(n);
        if (!file) continue;
        SCOPED_TRACE(file);
        Decoded sound;
        ASSERT_TRUE(decode(file, sound)) << Mix_GetError();
        files.push_back(file);
        peaks.push_back(peakDb(sound.left));
        loudness.push_back(loudestDb(sound.left));
        EXPECT_LT(peaks.back(), -0.5) << "clipped or at full scale";
        // A sound that starts or stops away from zero clicks.
        EXPECT_LT(std::fabs(sound.left.front()), 0.01f);
        EXPECT_LT(std::fabs(sound.left.back()), 0.01f);
    }
    ASSERT_EQ(files.size(), 21u) << "the first twenty and the oven's";
    const double peakMid = median(peaks), loudMid = median(loudness);
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        EXPECT_NEAR(peaks[i], peakMid, 4.0) << "peak " << peaks[i] << " dB against " << peakMid;
        EXPECT_NEAR(loudness[i], loudMid, 4.0)
            << "loudest 50 ms " << loudness[i] << " dB against " << loudMid;
    }
}

TEST_F(SoundFiles, MusicLoopsBackToItsStartWithoutAClick) {
    ASSERT_TRUE(opened_) << SDL_GetError();
    Decoded music;
    ASSERT_TRUE(decode(Sound::kMainBGMFile, music)) << Mix_GetError();
    EXPECT_GT(music.left.size(), size_t{20 * kRate}) << "a track, not a jingle";
    for (const std::vector<float>* channel : {&music.left, &music.right}) {
        EXPECT_LT(peakDb(*channel), -0.5) << "clipped or at full scale";
        // Looping joins the last sample to the first: that step must look like any step inside the music.
        const float joint = std::fabs(channel->front() - channel->back());
        EXPECT_LE(joint, largestStep(*channel)) << "the loop point jumps by " << joint;
        EXPECT_LT(joint, 0.05f);
    }
}

}  // namespace
