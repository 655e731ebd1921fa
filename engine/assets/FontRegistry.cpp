/*
 * Hands out opened fonts by registered name and pixel size. font() resolves the name to a file and
 * face, falling back to another registered font or the system one, and then opens that file at the
 * rounded size. Both results are cached in the FontState of the current launch scope, names in
 * resolved and fonts in opened. registerFont() clears only the first cache, so it leaves Font
 * pointers given out earlier intact.
 */
#include "engine/assets/FontRegistry.h"

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/core/LaunchStateImpl.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Absolute, so it is looked up without the search paths.
constexpr const char* kSystemFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct FontSource {
    std::string path;
    int faceIndex = 0;
};

struct Registration {
    std::string name;
    std::string file;
    int faceIndex = 0;
};

}  // namespace

struct FontState {
    std::vector<Registration> registrations;
    // An empty optional records that neither the font nor a fallback was found, so the search is
    // not repeated until the next registration.
    std::map<std::string, std::optional<FontSource>> resolved;
    // Keyed by path, face index and size, so names that resolve to the same file share one Font.
    std::map<std::tuple<std::string, int, int>, std::unique_ptr<Font>> opened;
};

template class LaunchScope<FontState>;

namespace {

FontState& state() {
    return FontRegistry::Scope::current();
}

const Registration* findRegistration(const std::string& fontName) {
    for (const auto& r : state().registrations)
        if (r.name == fontName) return &r;
    return nullptr;
}

// The registered file's full path, or nothing when it is not on the search paths.
std::optional<FontSource> locate(const Registration& registration) {
    // Asked first because isFileExist() does not log; the warning is left to resolve(), which puts
    // the font name in it.
    if (!FileUtils::isFileExist(registration.file)) return std::nullopt;
    std::string path = FileUtils::fullPathForFilename(registration.file);
    if (path.empty()) return std::nullopt;
    return FontSource{path, registration.faceIndex};
}

// The first registered font that can be found, else the system font.
std::optional<FontSource> fallbackSource() {
    for (const auto& r : state().registrations)
        if (auto source = locate(r)) return source;
    if (FileUtils::isFileExist(kSystemFallbackFont)) return FontSource{kSystemFallbackFont, 0};
    return std::nullopt;
}

std::optional<FontSource> resolve(const std::string& fontName) {
    auto& resolved = state().resolved;
    if (auto it = resolved.find(fontName); it != resolved.end()) return it->second;
    std::optional<FontSource> source;
    std::string problem;
    if (const Registration* registration = findRegistration(fontName)) {
        source = locate(*registration);
        if (!source) problem = "font file " + registration->file + " of font " + fontName + " is missing";
    } else {
        problem = "font " + fontName + " is not registered";
    }
    if (!source) {
        source = fallbackSource();
        logWarningOnce(problem + (source ? "; using " + source->path : "; no fallback font can be found"));
    }
    resolved[fontName] = source;
    return source;
}

}  // namespace

void FontRegistry::registerFont(const std::string& fontName, const std::string& file, int faceIndex) {
    FontState& fonts = state();
    // Registering a name again moves it to the end, which also changes its place in the fallback
    // order.
    std::erase_if(fonts.registrations, [&](const Registration& r) { return r.name == fontName; });
    fonts.registrations.push_back({fontName, file, faceIndex});
    // A new registration can change what any earlier name fell back to.
    fonts.resolved.clear();
}

const Font* FontRegistry::font(const std::string& fontName, float pixelSize) {
    std::optional<FontSource> source = resolve(fontName);
    if (!source) return nullptr;
    // Rounded, then at least 1: 15.5 becomes 16, while 0.2 becomes 0 and then 1.
    int size = std::max(1, static_cast<int>(std::lround(pixelSize)));
    auto key = std::make_tuple(source->path, source->faceIndex, size);
    auto& opened = state().opened;
    if (auto it = opened.find(key); it != opened.end()) return it->second.get();
    std::string error;
    std::unique_ptr<Font> opening = Font::open(source->path, size, source->faceIndex, error);
    // Returns before the insertion below, so opened holds no null and a later call tries the file
    // again.
    if (!opening) {
        logWarningOnce("cannot open font file " + source->path + " for font " + fontName + ": " + error);
        return nullptr;
    }
    auto& slot = opened[key];
    slot = std::move(opening);
    return slot.get();
}

}  // namespace engine
