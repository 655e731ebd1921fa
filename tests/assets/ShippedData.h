#pragma once
// The item lists and string tables as they ship in assets/, loaded once for all data tests.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/balance/Catalogue.h"

namespace datatest {

inline std::filesystem::path assetDir() {
    return std::filesystem::path(OSTRENA_SOURCE_DIR) / "assets";
}

struct ShippedCatalogue {
    balance::Catalogue catalogue;
    std::vector<std::string> problems;
    bool loaded = false;
};

// The three lists read with the balance reader; problems holds every missing or malformed field.
inline const ShippedCatalogue& shipped() {
    static const ShippedCatalogue data = [] {
        ShippedCatalogue d;
        if (auto c = balance::loadCatalogue(assetDir(), d.problems)) {
            d.catalogue = std::move(*c);
            d.loaded = true;
        }
        return d;
    }();
    return data;
}

inline std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

}  // namespace datatest
