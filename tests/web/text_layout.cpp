// The desktop's side of the page's text test: lays out texts with the desktop's font rasteriser, as the
// game's labels do, and prints where each breaks.
//   text_layout FONT_FILE < cases      (a case a line: "size<TAB>wrap width<TAB>text", "\n" in text as \\n)
// prints, a case a line, its lines as a JSON array of strings.
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Json.h"
#include "engine/platform/Font.h"
#include "engine/scene/Label.h"

namespace {
std::string unescapeNewlines(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: text_layout FONT_FILE < cases\n";
        return 2;
    }
    std::map<int, std::unique_ptr<engine::Font>> fonts;
    std::string line;
    while (std::getline(std::cin, line)) {
        const size_t first = line.find('\t'), second = line.find('\t', first + 1);
        if (first == std::string::npos || second == std::string::npos) {
            std::cerr << "text_layout: bad case: " << line << "\n";
            return 2;
        }
        const int size = std::stoi(line.substr(0, first));
        const float width = std::stof(line.substr(first + 1, second - first - 1));
        std::unique_ptr<engine::Font>& font = fonts[size];
        if (!font) {
            std::string error;
            font = engine::Font::open(argv[1], size, 0, error);
            if (!font) {
                std::cerr << "text_layout: " << error << "\n";
                return 1;
            }
        }
        const auto lines =
            engine::layoutText(unescapeNewlines(line.substr(second + 1)), width, engine::TextAlignment::Left,
                               [&font](std::string_view s) { return font->width(s); });
        std::string out = "[";
        for (size_t i = 0; i < lines.size(); ++i) out += (i ? "," : "") + engine::jsonQuoted(lines[i].text);
        std::cout << out << "]\n";
    }
    return 0;
}
