#include "LanguageChoice.h"

#include "Localize.h"
#include "SaveData.h"
#include "engine/core/Log.h"
#include "engine/services/DeviceInfo.h"

namespace {

// The language the platform gave this launch, before any choice was played over it.
std::string& deviceLanguage() {
    static std::string code;
    return code;
}

bool isChoice(const std::string& value) {
    return value == LanguageChoice::kDevice || value == LanguageChoice::kEnglish ||
           value == LanguageChoice::kJapanese;
}

void play(const std::string& choice) {
    engine::DeviceInfo::setLanguageOverride(choice.empty() ? deviceLanguage() : choice);
    Localize::reset();
}

}  // namespace

void LanguageChoice::applySaved() {
    // Called once a launch, before any choice is played: this is the platform's own.
    deviceLanguage() = engine::DeviceInfo::languageCode();
    play(current());
}

std::string LanguageChoice::current() {
    const std::string saved = SaveData::loadString(SaveData::kLanguage);
    if (isChoice(saved)) return saved;
    engine::logWarningOnce(std::string("LanguageChoice: the saved \"") + SaveData::kLanguage + "\" is \"" +
                           saved + "\", no language the game plays; playing the device's");
    return kDevice;
}

void LanguageChoice::choose(const std::string& choice) {
    if (!isChoice(choice)) return;
    SaveData::saveString(SaveData::kLanguage, choice);
    play(choice);
}
