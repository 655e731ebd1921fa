// How each of the 120 breads looks: shape, crust colour and toppings, read from the authored table.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Canvas.h"

namespace art {

struct BreadLook {
    int index = 0;
    std::string image;  // the atlas frame name, "pan000.png" .. "pan119.png"
    std::string name;
    std::string shape;
    Color crust;
    std::vector<std::string> toppings;
};

constexpr int kBreadCount = 120;

// The looks of all 120 breads from the table file ("index<TAB>image<TAB>name<TAB>shape<TAB>crust<TAB>
// toppings"); breads the file does not describe, or the whole set when it is absent, keep built-in looks.
// Every malformed line is logged once with the file and line.
std::vector<BreadLook> loadBreadLooks(const std::filesystem::path& file);

// True for the shapes and toppings the bread painter knows.
bool knownShape(const std::string& shape);
bool knownTopping(const std::string& topping);

}  // namespace art
