/*
 * Answers the language from an override or the locale environment, and the platform from a value
 * fixed at compile time until a setter changes it. Both settings live in the launch's state; the
 * environment is read afresh on each language query without an override.
 */
#include "engine/services/DeviceInfo.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

#include "engine/core/LaunchStateImpl.h"

namespace engine {
namespace {

constexpr const char* kDefaultLanguage = "en";
constexpr const char* kLocaleVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

#if defined(__ANDROID__)
constexpr TargetPlatform kBuiltPlatform = TargetPlatform::Android;
#else
constexpr TargetPlatform kBuiltPlatform = TargetPlatform::Linux;
#endif

}  // namespace

struct DeviceState {
    std::string languageOverride;
    TargetPlatform platform = kBuiltPlatform;
};

template class LaunchScope<DeviceState>;

namespace {

DeviceState& state() {
    return DeviceInfo::Scope::current();
}

// "ja_JP.UTF-8" -> "ja"; empty when the locale names no language.
std::string languageOfLocale(std::string_view locale) {
    std::string code;
    for (const char c : locale) {
        // The language part ends at the first separator, so "C.UTF-8" leaves just "c", which the
        // length check below turns away.
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Refuses "C" (one letter) and "POSIX" (five), which pass the letter test but name no
    // language.
    if (code.size() < 2 || code.size() > 3) return {};
    return code;
}

}  // namespace

std::string DeviceInfo::languageCode() {
    if (!state().languageOverride.empty()) return state().languageOverride;
    for (const char* variable : kLocaleVariables) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        // The first variable that is set decides, as it does for the C library.
        const std::string code = languageOfLocale(value);
        // A set variable ends the search even when it names no language: LC_ALL=C with LANG=ja_JP
        // gives "en". An empty variable counts as unset.
        return code.empty() ? kDefaultLanguage : code;
    }
    return kDefaultLanguage;
}

void DeviceInfo::setLanguageOverride(const std::string& code) {
    state().languageOverride = code;
}

TargetPlatform DeviceInfo::targetPlatform() {
    return state().platform;
}

void DeviceInfo::setTargetPlatform(TargetPlatform platform) {
    state().platform = platform;
}

}  // namespace engine
