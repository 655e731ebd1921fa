#pragma once
// What the game may ask about the device: its language and the platform it was built for.
#include <string>

#include "engine/core/LaunchState.h"

namespace engine {

enum class TargetPlatform { Linux, Android, IPhone };

struct DeviceState;

class DeviceInfo {
  public:
    // The overrides of one launch: none until set.
    using Scope = LaunchScope<DeviceState>;

    // Two- or three-letter language code ("ja", "en"): the override when set, else the first of LC_ALL,
    // LC_MESSAGES and LANG that is set; "en" when none names a language (unset, "C", "POSIX").
    static std::string languageCode();
    // Forces the language (tests, a command-line choice); an empty code goes back to the environment.
    static void setLanguageOverride(const std::string& code);

    // The platform this build targets; a setter lets tests play another platform's rules.
    static TargetPlatform targetPlatform();
    static void setTargetPlatform(TargetPlatform platform);
};

}  // namespace engine
