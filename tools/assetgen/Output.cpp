/*
 * Renders each catalogue picture once into its own canvas on several threads, then does the rest
 * on the calling thread. One pass over the pictures saves standalone images and groups pictures by
 * atlas and sheet name; those groups hold pointers into the single vector of canvases, which must
 * keep its size until the last write. Failures are gathered into one flag, so later outputs are
 * still attempted.
 */
#include "Output.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <thread>

#include "Atlas.h"
#include "PngWriter.h"
#include "Preview.h"
#include "Raster.h"
#include "Text.h"

namespace art {

namespace {

// Each worker takes the next free index from the shared counter, so no two threads write the same
// canvas, and the vector is sized beforehand so it never moves. Draw callbacks of different
// pictures run at the same time and must not change shared state without locking.
std::vector<Canvas> renderAll(const Catalogue& catalogue) {
    const auto& pictures = catalogue.pictures();
    std::vector<Canvas> images(pictures.size());
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < pictures.size(); i = next++) {
            const Picture& p = pictures[i];
            images[i] = Canvas(p.width, p.height);
            if (p.draw) p.draw(images[i], p.label);
        }
    };
    // hardware_concurrency may return 0 when the count is unknown; the lower bound still gives one
    // worker.
    unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < count; ++t) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    return images;
}

// A grid of every picture of one group over a checkerboard, each with its name beneath.
bool writeSheet(const std::filesystem::path& file,
                const std::vector<std::pair<const Picture*, const Canvas*>>& items) {
    constexpr int kCell = 190, kLabel = 18, kColumns = 10;
    // Rounds up: 23 items need (23 + 9) / 10 = 3 rows.
    int rows = static_cast<int>((items.size() + kColumns - 1) / kColumns);
    Canvas sheet(kCell * kColumns, (kCell + kLabel) * rows);
    sheet.clear(Color::hex(0xfff8ec));
    for (size_t i = 0; i < items.size(); ++i) {
        int cx = static_cast<int>(i % kColumns) * kCell,
            cy = static_cast<int>(i / kColumns) * (kCell + kLabel);
        for (int y = 0; y < kCell - 6; y += 10)
            for (int x = 0; x < kCell - 6; x += 10)
                if (((x + y) / 10) % 2 == 0)
                    fill(sheet, Path::rect(cx + 3 + x, cy + 3 + y, 10, 10), Color::hex(0xeadfcf));
        const Canvas& img = *items[i].second;
        // Large pictures shrink to leave a margin of at least 4 pixels and small ones are not
        // enlarged: 364 by 182 gives min(1, 0.5, 1) = 0.5.
        float scale = std::min(1.0f, std::min((kCell - 8.0f) / img.width(), (kCell - 8.0f) / img.height()));
        float x = cx + (kCell - img.width() * scale) / 2, y = cy + (kCell - img.height() * scale) / 2;
        sheet.drawScaled(img, x, y, scale);
        TextStyle label;
        label.size = 11;
        label.maxWidth = kCell - 4;
        drawText(sheet, items[i].first->name, cx + kCell / 2.0f, cy + kCell + kLabel / 2.0f, label);
    }
    return writePng(file, sheet);
}

}  // namespace

bool writeCatalogue(const Catalogue& catalogue, const std::filesystem::path& assetDir,
                    const std::filesystem::path& sheetDir) {
    std::error_code ec;
    std::filesystem::create_directories(assetDir, ec);
    std::filesystem::create_directories(sheetDir, ec);
    const auto& pictures = catalogue.pictures();
    std::vector<Canvas> images = renderAll(catalogue);
    bool ok = true;
    // A set sorts the lines and drops repeats, so the manifest does not depend on catalogue order.
    std::set<std::string> manifest;
    std::map<std::string, std::vector<PackedFrame>> atlases;
    std::map<std::string, std::vector<std::pair<const Picture*, const Canvas*>>> sheets;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        if (p.file) {
            // The write stands before && so that an earlier failure cannot skip it.
            ok = writePng(assetDir / p.name, images[i]) && ok;
            manifest.insert("file " + p.name);
        }
        for (const auto& atlas : p.atlases) {
            atlases[atlas].push_back({p.name, &images[i], 0, 0});
            manifest.insert("frame " + atlas + " " + p.name);
        }
        if (!p.sheet.empty()) sheets[p.sheet].push_back({&p, &images[i]});
    }
    for (const auto& [name, frames] : atlases) {
        ok = writeAtlas(assetDir, name, pack(frames)) && ok;
        manifest.insert("atlas " + name);
        // Only the last extension is replaced: a.b.c gives a.b.png, and a name without a dot just
        // gains .png.
        manifest.insert("file " + name.substr(0, name.rfind('.')) + ".png");
    }
    for (const auto& [name, items] : sheets) ok = writeSheet(sheetDir / (name + ".png"), items) && ok;
    auto lookup = [&](const std::string& name) -> const Canvas* {
        for (size_t i = 0; i < pictures.size(); ++i)
            if (pictures[i].name == name) return &images[i];
        return nullptr;
    };
    ok = writeScenePreviews(lookup, sheetDir) && ok;
    std::ofstream out(assetDir / "asset-manifest.txt", std::ios::binary);
    for (const auto& line : manifest) out << line << "\n";
    if (!out) {
        std::cerr << "assetgen: cannot write " << (assetDir / "asset-manifest.txt") << "\n";
        ok = false;
    }
    return ok;
}

}  // namespace art
