// The desktop's side of the page's picture test: decodes two PNG files with the engine's own reader and
// says whether they hold the same pixels.
//   png_pixels < pairs      (a pair a line: "first file<TAB>second file")
// prints, a pair a line, "same", "differ: WHY" or "unreadable: WHY".
#include <iostream>
#include <optional>
#include <string>

#include "engine/platform/Image.h"

namespace {

std::optional<engine::Image> decoded(const std::string& path, std::string& error) {
    std::unique_ptr<engine::PngFile> png = engine::PngFile::open(path, error);
    if (!png) return std::nullopt;
    return png->decode(error);
}

std::string compare(const std::string& first, const std::string& second) {
    std::string error;
    const std::optional<engine::Image> a = decoded(first, error);
    if (!a) return "unreadable: " + first + ": " + error;
    const std::optional<engine::Image> b = decoded(second, error);
    if (!b) return "unreadable: " + second + ": " + error;
    if (a->width != b->width || a->height != b->height)
        return "differ: " + std::to_string(a->width) + " x " + std::to_string(a->height) + " against " +
               std::to_string(b->width) + " x " + std::to_string(b->height);
    for (int y = 0; y < a->height; ++y)
        for (int x = 0; x < a->width; ++x)
            if (a->at(x, y) != b->at(x, y))
                return "differ: first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "same";
}

}  // namespace

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            std::cout << "unreadable: no pair in \"" << line << "\"\n";
            continue;
        }
        std::cout << compare(line.substr(0, tab), line.substr(tab + 1)) << "\n";
    }
    return 0;
}
