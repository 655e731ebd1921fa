/*
 * Builds the names of the numbered keys and passes typed reads and writes straight to the one
 * shared UserDefaults store, keeping no copy of its own. The key texts are part of the save's
 * format: with a changed spelling or number offset, values already saved would no longer be found
 * and would read as never written. The tray keys need care, since the tray index goes into one of
 * them as it is and into the others raised by one.
 */
#include "SaveData.h"

#include "engine/services/UserDefaults.h"

namespace {

// A numbered key: the text before and after the number.
std::string numbered(std::string_view before, int number, std::string_view after = {}) {
    // For "dougu", 2 and "EffectNumber" the key is "dougu2EffectNumber"; without a third argument
    // it ends in the number.
    std::string key(before);
    key += std::to_string(number);
    key += after;
    return key;
}

}  // namespace

std::string SaveData::panRecipiKey(int recipe) {
    return numbered("panRecipi", recipe);
}
std::string SaveData::recipiKey(int recipe) {
    return numbered("Recipi", recipe);
}
std::string SaveData::makePanNumsKey(int recipe) {
    return numbered("makePanNums", recipe);
}
std::string SaveData::kagulistKey(int item) {
    return numbered("kagulist", item);
}
std::string SaveData::trophyKey(int trophy) {
    return numbered("trophy", trophy);
}
std::string SaveData::mapIconKey(int spot) {
    return numbered("mapIcon", spot);
}
std::string SaveData::douguEffectNumberKey(int kind) {
    return numbered("dougu", kind, "EffectNumber");
}
std::string SaveData::douguEffectBuyNumberKey(int kind) {
    return numbered("dougu", kind, "EffectBuyNumber");
}
// Tray index 0 gives "makePanName0" here, while startMakePanKey gives "startMakePan1" for the same
// tray.
std::string SaveData::makePanNameKey(int trayIndex) {
    return numbered("makePanName", trayIndex);
}
std::string SaveData::startMakePanKey(int trayIndex) {
    return numbered("startMakePan", trayIndex + 1);
}
std::string SaveData::makePanTimeKey(int trayIndex) {
    return numbered("makePanTime", trayIndex + 1);
}
std::string SaveData::panKey(int trayIndex) {
    return numbered("pan", trayIndex + 1);
}
std::string SaveData::panImageNameKey(int trayIndex) {
    return numbered("pan", trayIndex + 1, "ImageName");
}
std::string SaveData::makePanFinishTimeKey(int trayIndex) {
    return numbered("makePan", trayIndex + 1, "Time");
}

void SaveData::saveInt(std::string_view key, int value) {
    engine::UserDefaults::shared().setInt(key, value);
}
void SaveData::saveBool(std::string_view key, bool value) {
    engine::UserDefaults::shared().setBool(key, value);
}
void SaveData::saveString(std::string_view key, std::string_view text) {
    engine::UserDefaults::shared().setString(key, text);
}
int SaveData::loadInt(std::string_view key) {
    return engine::UserDefaults::shared().getInt(key);
}
bool SaveData::loadBool(std::string_view key) {
    return engine::UserDefaults::shared().getBool(key);
}
std::string SaveData::loadString(std::string_view key) {
    return engine::UserDefaults::shared().getString(key);
}
void SaveData::saveTime(std::string_view key, std::int64_t seconds) {
    engine::UserDefaults::shared().setInt64(key, seconds);
}
std::int64_t SaveData::loadTime(std::string_view key) {
    return engine::UserDefaults::shared().getInt64(key);
}

void SaveData::saveTogether(const std::function<void()>& writes) {
    // The batch has to be a named local: it lives until writes has returned, whereas an unnamed
    // temporary would end before writes began.
    engine::UserDefaults::Batch together(engine::UserDefaults::shared());
    writes();
}
