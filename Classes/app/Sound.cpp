/*
 * Plays numbered effects from a fixed table and one looping background track. The player's
 * switches silence by volume: an effect switched off is still played, at volume 0, and the music
 * track is started unheard, so switching it on needs only a volume change. The switches live in
 * the saved store and are read afresh at each use; nothing is cached here.
 */
#include "Sound.h"

#include <string>

#include "SaveData.h"
#include "engine/core/Log.h"
#include "engine/services/Audio.h"

namespace {

struct Effect {
    int number;
    const char* file;
    float baseVolume;
};

// In preload order.
constexpr Effect kEffects[] = {
    {0, "4-000.mp3", 0.2f},
    {2, "4-002.mp3", 0.2f},
    {3, "4-003.mp3", 0.2f},
    {4, "4-005.mp3", 1.5f},
    {5, "4-006.mp3", 0.5f},
    {6, "bell00.wav", 0.2f},
    {7, "down-binder.wav", 0.2f},
    {8, "4-008.mp3", 0.2f},
    {9, "4-009.mp3", 0.2f},
    {10, "on10.wav", 0.2f},
    {11, "on01.wav", 0.2f},
    {12, "down-tizu.wav", 0.2f},
    {14, "4-011.mp3", 0.2f},
    {15, "4-012.mp3", 0.2f},
    {16, "door.wav", 0.2f},
    {17, "kucha01.wav", 0.2f},
    {18, "coin06.wav", 0.1f},
    {19, "cursor33.wav", 0.2f},
    {20, "Buza.mp3", 0.1f},
    {21, "aram2.mp3", 0.3f},
    // Beyond the first table: bread coming out of the oven.
    {22, "oven-ding.wav", 0.2f},
};

// Every effect plays a little louder than its base volume; the coin a little less so.
constexpr float kLouder = 0.3f;
constexpr float kCoinLouder = 0.1f;

// Null for a number the table does not hold, such as 1 or 13.
const Effect* findEffect(int n) {
    for (const Effect& effect : kEffects)
        if (effect.number == n) return &effect;
    return nullptr;
}

void saveSwitches(bool musicOff, bool effectsOff) {
    SaveData::saveBool(SaveData::kMusicOff, musicOff);
    SaveData::saveBool(SaveData::kEffectsOff, effectsOff);
    SaveData::saveBool(SaveData::kSoundOff, musicOff && effectsOff);
}

}  // namespace

engine::Ptr<Sound> Sound::create() {
    return engine::makeInit<Sound>();
}

void Sound::preLoadGameEffect() {
    for (const Effect& effect : kEffects) engine::Audio::preloadEffect(effect.file);
}

void Sound::preLoadGameBackBGM(const char* file) {
    engine::Audio::preloadMusic(file);
}

const char* Sound::effectFile(int n) {
    const Effect* effect = findEffect(n);
    return effect ? effect->file : nullptr;
}

float Sound::effectVolume(int n) {
    const Effect* effect = findEffect(n);
    // playerEffect looks the number up first, so this -1 never reaches the audio volume.
    if (!effect) return -1;
    // A base of 0.2 becomes 0.5, or 0.3 if it is the coin's.
    return effect->baseVolume + (n == kCoin ? kCoinLouder : kLouder);
}

void Sound::playerEffect(int n) {
    const Effect* effect = findEffect(n);
    if (!effect) {
        engine::logWarningOnce("Sound: effect " + std::to_string(n) + " has no sound");
        return;
    }
    const float volume = effectsOff() ? 0.0f : effectVolume(n);
    engine::Audio::preloadEffect(effect->file);
    // The volume call names no file, so it is made anew before each effect; without it this one
    // would play at the level of the last.
    engine::Audio::setEffectsVolume(volume);
    engine::Audio::playEffect(effect->file);
}

void Sound::playerBackBGM(int n) {
    if (n != kMainBGM) {
        engine::logWarningOnce("Sound: music " + std::to_string(n) + " has no track");
        return;
    }
    engine::Audio::preloadMusic(kMainBGMFile);
    engine::Audio::setMusicVolume(musicOff() ? 0.0f : kMusicVolume);
    engine::Audio::playMusic(kMainBGMFile, true);
}

void Sound::musicNO() {
    engine::Audio::setMusicVolume(0.0f);
}

void Sound::musicYES() {
    engine::Audio::setMusicVolume(kMusicVolume);
}

bool Sound::musicOff() {
    // A save holding just "SoundOFF" counts as both switches off.
    return SaveData::loadBool(SaveData::kSoundOff) || SaveData::loadBool(SaveData::kMusicOff);
}

bool Sound::effectsOff() {
    return SaveData::loadBool(SaveData::kSoundOff) || SaveData::loadBool(SaveData::kEffectsOff);
}

void Sound::setMusicOff(bool off) {
    // effectsOff is read before anything is written. With only "SoundOFF" saved as true,
    // setMusicOff(false) thus stores effects as off and "SoundOFF" as false, so the music returns
    // and the effects stay silent.
    saveSwitches(off, effectsOff());
    applyMusicSwitch();
}

// Nothing has to be applied at once, as playerEffect reads the switch at its next call.
void Sound::setEffectsOff(bool off) {
    saveSwitches(musicOff(), off);
}

void Sound::applyMusicSwitch() {
    if (musicOff()) {
        musicNO();
    } else {
        musicYES();
    }
}
