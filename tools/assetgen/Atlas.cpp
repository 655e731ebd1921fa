#include "Atlas.h"

#include <algorithm>
#include <cmath>  // Required for: std::sqrt
#include <fstream>
#include <iostream>

#include "PngWriter.h"

namespace art {

namespace {

constexpr int kPadding = 2;
constexpr int kMaxWidth = 4096;

std::string escapeXml(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

PackedAtlas pack(std::vector<PackedFrame> frames) {
    std::sort(frames.begin(), frames.end(), [](const PackedFrame& a, const PackedFrame& b) {
        if (a.image->height() != b.image->height()) return a.image->height() > b.image->height();
        return a.name < b.name;
    });
    double area = 0;
    int widest = 0;
    for (const auto& f : frames) {
        area += static_cast<double>(f.image->width() + kPadding) * (f.image->height() + kPadding);
        widest = std::max(widest, f.image->width() + 2 * kPadding);
    }
    int width = 256;
    while (width < kMaxWidth && (width < widest || width * width < area * 1.15)) width *= 2;
    PackedAtlas atlas;
    atlas.width = width;
    int x = kPadding, y = kPadding, shelf = 0;
    for (auto& f : frames) {
        if (x + f.image->width() + kPadding > width) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        f.x = x;
        f.y = y;
        x += f.image->width() + kPadding;
        shelf = std::max(shelf, f.image->height());
    }
    atlas.height = (y + shelf + kPadding + 3) / 4 * 4;
    std::sort(frames.begin(), frames.end(),
              [](const PackedFrame& a, const PackedFrame& b) { return a.name < b.name; });
    atlas.frames = std::move(frames);
    return atlas;
}

bool writeAtlas(const std::filesystem::path& dir, const std::string& plistName, const PackedAtlas& atlas) {
    std::string stem = plistName.substr(0, plistName.rfind('.'));
    std::string texture = stem + ".png";
    Canvas sheet(atlas.width, atlas.height);
    for (const auto& f : atlas.frames) {
        for (int y = 0; y < f.image->height(); ++y)
            for (int x = 0; x < f.image->width(); ++x) sheet.at(f.x + x, f.y + y) = f.image->at(x, y);
    }
    if (!writePng(dir / texture, sheet)) return false;
    std::ofstream out(dir / plistName, std::ios::binary);
    if (!out) {
        std::cerr << "assetgen: cannot write " << (dir / plistName) << "\n";
        return false;
    }
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    for (const auto& f : atlas.frames) {
        int w = f.image->width(), h = f.image->height();
        out << "\t\t<key>" << escapeXml(f.name) << "</key>\n\t\t<dict>\n"
            << "\t\t\t<key>frame</key>\n\t\t\t<string>{{" << f.x << "," << f.y << "},{" << w << "," << h
            << "}}</string>\n"
            << "\t\t\t<key>offset</key>\n\t\t\t<string>{0,0}</string>\n"
            << "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n"
            << "\t\t\t<key>sourceSize</key>\n\t\t\t<string>{" << w << "," << h << "}</string>\n"
            << "\t\t</dict>\n";
    }
    out << "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n"
        << "\t\t<key>format</key>\n\t\t<integer>2</integer>\n"
        << "\t\t<key>size</key>\n\t\t<string>{" << atlas.width << "," << atlas.height << "}</string>\n"
        << "\t\t<key>textureFileName</key>\n\t\t<string>" << escapeXml(texture) << "</string>\n"
        << "\t</dict>\n</dict>\n</plist>\n";
    return static_cast<bool>(out);
}

}  // namespace art
