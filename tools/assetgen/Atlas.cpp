/*
 * Lays pictures out on shelves in one texture and writes that texture with a property list that
 * tells where each one lies. pack() first lets trim() choose the part of each picture to keep,
 * then sorts, picks a width and fills in the positions; writeAtlas() copies those parts to those
 * positions and writes the same numbers out as XML. The frames only point to their canvases, so
 * the canvases must outlive both steps.
 */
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
// Trimming is kept to pictures as big as most of a screen, where it saves real texture memory; smaller
// ones stay whole, so a scaled sprite never rounds its packed part to another pixel than the whole one.
constexpr int kTrimMinArea = 512 * 512;
constexpr double kTrimMaxKept = 0.75;

bool drawn(const Pixel& p) {
    // Alpha counts once it rounds to at least 1 of 255: 0.001 gives 0.255 and is clear, 0.002
    // gives 0.51 and is drawn.
    return std::lround(std::clamp(p.a, 0.0f, 1.0f) * 255.0f) != 0;
}

// The drawn area with a clear pixel around it (so filtering at its edge sees what it saw untrimmed), or
// the whole image where that saves little.
void trim(PackedFrame& f) {
    const Canvas& c = *f.image;
    // The whole picture is set first, so both early returns below leave a complete, untrimmed
    // frame.
    f.trimX = 0;
    f.trimY = 0;
    f.width = c.width();
    f.height = c.height();
    if (c.width() * c.height() < kTrimMinArea) return;
    // The box starts inside out, so the first drawn pixel sets all four sides, and a right side
    // still at -1 means that none was found.
    int left = c.width(), right = -1, top = c.height(), bottom = -1;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (drawn(c.at(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) {
        left = right = top = bottom = 0;  // nothing drawn: one clear pixel stands for it
    } else {
        left = std::max(0, left - 1);
        top = std::max(0, top - 1);
        right = std::min(c.width() - 1, right + 1);
        bottom = std::min(c.height() - 1, bottom + 1);
    }
    const int w = right - left + 1, h = bottom - top + 1;
    // Of a 1024 by 1024 picture, a 900 by 900 part is 77 percent and the picture stays whole; an
    // 800 by 800 part is 61 percent and is trimmed.
    if (static_cast<double>(w) * h > kTrimMaxKept * c.width() * c.height()) return;
    f.trimX = left;
    f.trimY = top;
    f.width = w;
    f.height = h;
}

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
    for (auto& f : frames) trim(f);
    // With the tallest first, the first frame on a shelf sets its height and the rest waste little
    // above them. The name breaks ties, which keeps the layout repeatable.
    std::sort(frames.begin(), frames.end(), [](const PackedFrame& a, const PackedFrame& b) {
        if (a.height != b.height) return a.height > b.height;
        return a.name < b.name;
    });
    double area = 0;
    int widest = 0;
    for (const auto& f : frames) {
        area += static_cast<double>(f.width + kPadding) * (f.height + kPadding);
        widest = std::max(widest, f.width + 2 * kPadding);
    }
    // Doubles until the widest frame fits and a square of that side holds the area plus 15 percent
    // for gaps. An area of 100000 needs 115000, so 256 (65536) is too small and 512 is taken.
    int width = 256;
    while (width < kMaxWidth && (width < widest || width * width < area * 1.15)) width *= 2;
    PackedAtlas atlas;
    atlas.width = width;
    int x = kPadding, y = kPadding, shelf = 0;
    for (auto& f : frames) {
        if (x + f.width + kPadding > width) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        f.x = x;
        f.y = y;
        x += f.width + kPadding;
        shelf = std::max(shelf, f.height);
    }
    // Rounds up to a multiple of four: 301 becomes 304, and 304 stays.
    atlas.height = (y + shelf + kPadding + 3) / 4 * 4;
    // The positions are already stored in the frames, so going back to name order changes only the
    // order of the list.
    std::sort(frames.begin(), frames.end(),
              [](const PackedFrame& a, const PackedFrame& b) { return a.name < b.name; });
    atlas.frames = std::move(frames);
    return atlas;
}

bool writeAtlas(const std::filesystem::path& dir, const std::string& plistName, const PackedAtlas& atlas) {
    // A name without a dot is used whole, since rfind then gives npos.
    std::string stem = plistName.substr(0, plistName.rfind('.'));
    std::string texture = stem + ".png";
    Canvas sheet(atlas.width, atlas.height);
    for (const auto& f : atlas.frames) {
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                sheet.at(f.x + x, f.y + y) = f.image->at(f.trimX + x, f.trimY + y);
    }
    // The texture goes first, so when it cannot be written no new property list is left pointing
    // to it.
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
        // For a picture 1024 wide with a 400 wide part starting at 100, the horizontal offset is
        // 100 + 200 - 512 = -212. An untrimmed picture gives 0,0.
        const int w = f.width, h = f.height, sourceW = f.image->width(), sourceH = f.image->height();
        // The offset is the packed part's centre from the picture's centre, y up, in whole points.
        const double offsetX = f.trimX + w / 2.0 - sourceW / 2.0,
                     offsetY = sourceH / 2.0 - (f.trimY + h / 2.0);
        out << "\t\t<key>" << escapeXml(f.name) << "</key>\n\t\t<dict>\n"
            << "\t\t\t<key>frame</key>\n\t\t\t<string>{{" << f.x << "," << f.y << "},{" << w << "," << h
            << "}}</string>\n"
            << "\t\t\t<key>offset</key>\n\t\t\t<string>{" << offsetX << "," << offsetY << "}</string>\n"
            << "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n"
            << "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>{{" << f.trimX << "," << f.trimY << "},{" << w
            << "," << h << "}}</string>\n"
            << "\t\t\t<key>sourceSize</key>\n\t\t\t<string>{" << sourceW << "," << sourceH << "}</string>\n"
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
