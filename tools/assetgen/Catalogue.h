// Every picture the game reads: its name, size, where it ships (atlases, a file) and how it is drawn.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Canvas.h"

namespace art {

enum class Lang { En, Ja };

// The words a picture carries, in its language; empty for pictures without text.
struct Label {
    Lang lang = Lang::En;
    std::string text;
};

using DrawFn = std::function<void(Canvas&, const Label&)>;

struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    // The atlases that carry this picture as a frame; the game draws it from any of them.
    std::vector<std::string> atlases;
    // Also shipped as a single image file of the same name.
    bool file = false;
    // Which contact sheet shows it.
    std::string sheet;
    Label label;
    DrawFn draw;
};

class Catalogue {
  public:
    // Adds a picture; a second picture of the same name is refused with a log line.
    void add(Picture picture);
    const Picture* find(const std::string& name) const;
    Picture* find(const std::string& name);
    const std::vector<Picture>& pictures() const { return pictures_; }

  private:
    std::vector<Picture> pictures_;
    std::map<std::string, size_t> index_;
};

// Shorthands for the tables in the drawing files.
Picture frame(std::string name, int w, int h, std::vector<std::string> atlases, std::string sheet,
              DrawFn draw);
Picture imageFile(std::string name, int w, int h, std::string sheet, DrawFn draw);
// A picture carrying words: text is its default (English) wording, replaced by the localised table.
Picture worded(Picture picture, std::string text);

}  // namespace art
