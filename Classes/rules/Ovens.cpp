/*
 * Keeps the running state of the trays in memory and writes what must last to SaveData. load
 * restores only the baking flags, so refreshRates has to follow before advanceFrame or catchUp
 * works with a current rate. A bake runs from start through advanceFrame to finish, after which
 * the caller uses placeBread, and sellBread frees the tray. catchUp changes nothing itself: the
 * caller applies the outcome it returns.
 */
#include "Ovens.h"

#include <algorithm>

#include "PanCatalogue.h"
#include "SaveData.h"
#include "Wallet.h"
#include "engine/core/Arithmetic.h"
#include "engine/services/Clock.h"

bool Ovens::anyBaking() const {
    for (const Tray& tray : trays_)
        if (tray.baking) return true;
    return false;
}

bool Ovens::allTraysFull() {
    for (int t = 0; t < kTrayCount; ++t)
        if (!SaveData::loadBool(SaveData::panKey(t))) return false;
    return true;
}

void Ovens::load() {
    for (int t = 0; t < kTrayCount; ++t) {
        trays_[static_cast<size_t>(t)].baking = SaveData::loadBool(SaveData::startMakePanKey(t));
        trays_[static_cast<size_t>(t)].progress = 0;
    }
}

// An idle tray keeps whatever rate it had, so rate has a meaning only while baking is set.
void Ovens::refreshRates() {
    for (int t = 0; t < kTrayCount; ++t)
        if (trays_[static_cast<size_t>(t)].baking)
            trays_[static_cast<size_t>(t)].rate = PanCatalogue::returnMakePanTime(t);
}

void Ovens::start(int t) {
    Tray& tray = trays_[static_cast<size_t>(t)];
    tray.baking = true;
    tray.progress = 0;
    SaveData::saveBool(SaveData::startMakePanKey(t), true);
    // The baking flag must already be set here, since refreshRates passes over idle trays.
    refreshRates();
}

bool Ovens::advanceFrame(int t, float percent) {
    Tray& tray = trays_[static_cast<size_t>(t)];
    // The step starts from the percentage passed in, not from the stored progress, so the caller's
    // value decides. From 99.9 at a rate of 0.2 the sum passes 100 and the bake finishes.
    tray.progress = percent + tray.rate;
    if (tray.progress < GameRules::kFullPercent) return false;
    finish(t);
    return true;
}

void Ovens::finish(int t) {
    SaveData::saveBool(SaveData::startMakePanKey(t), false);
    SaveData::saveInt(SaveData::makePanTimeKey(t), 0);
    trays_[static_cast<size_t>(t)].baking = false;
}

void Ovens::saveProgress(int t, float percent) {
    SaveData::saveInt(SaveData::makePanTimeKey(t), engine::clampToInt(engine::clampToInt64(percent)));
}

Ovens::CatchUp Ovens::catchUp(int t, std::int64_t seconds, int framesPerSecond, double fromPercent) const {
    const float rate = tray(t).rate;
    CatchUp result;
    // A clock set back is no time away: nothing bakes backwards.
    result.percent =
        GameRules::progressAfter(std::max<std::int64_t>(seconds, 0), framesPerSecond, rate, fromPercent);
    // A bake at exactly 100 leaves here as StillBaking, and the next advanceFrame finishes it.
    if (!GameRules::pastFull(result.percent)) return result;
    result.secondsPastFull = GameRules::secondsPastFull(result.percent, rate, framesPerSecond);
    const PanCatalogue::List& list = PanCatalogue::loadShopList();
    result.outcome =
        GameRules::soldWhileAway(result.secondsPastFull, PanCatalogue::returnSendTime(recipeOn(t), list))
            ? Away::Sold
            : Away::Done;
    return result;
}

void Ovens::recordSoldWhileAway(int t) {
    const PanCatalogue::List& list = PanCatalogue::loadShopList();
    Wallet::addPendingSale(PanCatalogue::returnPanMoney(recipeOn(t), list), kSoldWhileAwayExp);
}

std::string Ovens::recipeOn(int t) {
    return SaveData::loadString(SaveData::makePanNameKey(t));
}

void Ovens::placeBread(int t, const std::string& name, std::int64_t secondsAgo) {
    SaveData::saveString(SaveData::panImageNameKey(t), name);
    SaveData::saveBool(SaveData::panKey(t), true);
    // The moment of finishing is stored, not the age, so time on the shelf can be measured from it
    // later: 40 s ago at second 1000 stores 960.
    SaveData::saveTime(SaveData::makePanFinishTimeKey(t),
                       engine::saturatingSub64(engine::Clock::now(), secondsAgo));
}

void Ovens::sellBread(int t) {
    SaveData::saveBool(SaveData::panKey(t), false);
}
