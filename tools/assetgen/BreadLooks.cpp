/*
 * Builds a table of one look per bread, indexed by recipe number, by laying an authored
 * tab-separated file over generated defaults. The defaults are filled in first, so a bread the
 * file skips, and a single bad field within a good line, both have something to fall back on.
 * Lines are then read in order: a line with too few fields or a bad index is dropped, while a bad
 * image, shape or colour is reported and replaced. Loading never stops at a bad line.
 */
#include "BreadLooks.h"

#include <algorithm>
#include <array>
#include <cstdio>  // Required for: std::snprintf
#include <fstream>
#include <iostream>
#include <sstream>

namespace art {

namespace {

// The order matters: builtIn picks by position here and in the two tables below, so inserting or
// moving an entry changes the default looks.
constexpr std::array<const char*, 23> kShapes = {
    "round",    "roll",    "loaf",   "baguette", "croissant", "bun",   "twist", "ring",
    "flat",     "stick",   "braid",  "cube",     "dome",      "bear",  "melon", "curry",
    "sandwich", "pretzel", "muffin", "danish",   "cone",      "bagel", "pie"};
constexpr std::array<const char*, 20> kToppings = {
    "sesame",  "seeds", "sugar",  "icing", "glaze", "cheese", "chocolate", "cream", "fruit", "nuts",
    "sausage", "egg",   "matcha", "anko",  "score", "flour",  "corn",      "mayo",  "tuna",  "none"};
constexpr std::array<std::uint32_t, 10> kCrusts = {0xd08a3e, 0xe2a955, 0xb8702f, 0xc98f4e, 0x9c5a28,
                                                   0xe8b96a, 0xa8642c, 0xd79b52, 0x8a4b22, 0xf0c27a};

std::string frameName(int index) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "pan%03d.png", index);
    return buf;
}

// Spreads the defaults by stepping through each table with a stride that shares no factor with its
// length (7 in 23, 3 in 10, 11 in 20), so all entries get used. Index 3 gives shape 21 "bagel",
// crust 9 and topping 33 % 20 = 13 "anko"; being a multiple of 3 it also gets 18 "tuna". The two
// topping formulas cannot meet, since 6 * index + 17 is odd and so never a multiple of 20.
BreadLook builtIn(int index) {
    BreadLook look;
    look.index = index;
    look.image = frameName(index);
    look.name = "bread " + std::to_string(index);
    look.shape = kShapes[(index * 7) % kShapes.size()];
    look.crust = Color::hex(kCrusts[(index * 3) % kCrusts.size()]);
    look.toppings.push_back(kToppings[(index * 11) % kToppings.size()]);
    if (index % 3 == 0) look.toppings.push_back(kToppings[(index * 5 + 3) % kToppings.size()]);
    return look;
}

bool parseHex(std::string text, Color& out) {
    if (!text.empty() && text[0] == '#') text.erase(0, 1);
    // Length and digits are checked first so that stoul below cannot throw. On failure out is left
    // untouched.
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    out = Color::hex(static_cast<std::uint32_t>(std::stoul(text, nullptr, 16)));
    return true;
}

}  // namespace

bool knownShape(const std::string& shape) {
    return std::find(kShapes.begin(), kShapes.end(), shape) != kShapes.end();
}

bool knownTopping(const std::string& topping) {
    return std::find(kToppings.begin(), kToppings.end(), topping) != kToppings.end();
}

std::vector<BreadLook> loadBreadLooks(const std::filesystem::path& file) {
    std::vector<BreadLook> looks;
    for (int i = 0; i < kBreadCount; ++i) looks.push_back(builtIn(i));
    std::ifstream in(file);
    if (!in) {
        std::cerr << "assetgen: " << file << " is missing; the breads keep their built-in looks\n";
        return looks;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Files with CRLF line ends leave the carriage return on the last field, where it would
        // spoil the final word or colour.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream split(line);
        // A tab at the very end adds no empty field, so a line with a blank toppings column yields
        // five fields and is still accepted.
        for (std::string f; std::getline(split, f, '\t');) fields.push_back(f);
        auto complain = [&](const std::string& what) {
            std::cerr << "assetgen: " << file.string() << ":" << number << ": " << what << "\n";
        };
        if (fields.size() < 5) {
            complain("expected index, image, name, shape, crust colour and toppings separated by tabs");
            continue;
        }
        int index = -1;
        try {
            // Text that is not a number, or one too large for int, throws and leaves index at -1,
            // which the range check then rejects.
            index = std::stoi(fields[0]);
        } catch (...) {
        }
        if (index < 0 || index >= kBreadCount) {
            complain("index '" + fields[0] + "' is not a recipe number 0-119");
            continue;
        }
        BreadLook look;
        look.index = index;
        look.image = fields[1];
        look.name = fields[2];
        look.shape = fields[3];
        if (look.image != frameName(index)) {
            complain("image '" + look.image + "' should be " + frameName(index));
            look.image = frameName(index);
        }
        if (!knownShape(look.shape)) {
            complain("unknown shape '" + look.shape + "'");
            // The entry still holds the built-in look here, or that of an earlier line with the
            // same index.
            look.shape = looks[index].shape;
        }
        if (!parseHex(fields[4], look.crust)) {
            complain("crust colour '" + fields[4] + "' is not a hex colour like #c98a4b");
            look.crust = looks[index].crust;
        }
        std::string list = fields.size() > 5 ? fields[5] : "none";
        // Commas become spaces so that "sesame,sugar" and "sesame, sugar" split into the same two
        // words.
        std::replace(list.begin(), list.end(), ',', ' ');
        std::stringstream words(list);
        for (std::string w; words >> w;) {
            if (!knownTopping(w)) {
                complain("unknown topping '" + w + "'");
                continue;
            }
            look.toppings.push_back(w);
        }
        // The whole entry is replaced, not merged, so the last line for an index wins.
        looks[index] = look;
    }
    return looks;
}

}  // namespace art
