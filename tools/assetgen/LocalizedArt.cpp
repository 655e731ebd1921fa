/*
 * Reads a tab-separated table of image name, language and wording and applies it to the catalogue
 * line by line. A name already there gets the new wording; an unknown name becomes a copy of a
 * picture with the same language-free stem. Lines take effect in order, so a later one can find
 * pictures added earlier. A faulty line is reported with its number and skipped.
 */
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Pictures.h"

namespace art {

namespace {

// "button1-hover-en.png" and "button1-hover-ja.png" share the stem "button1-hover"; so do
// "letter2-body-string-eng.png" and "letter2-body-string-ja.png".
std::string languageStem(std::string name) {
    // The extension goes first, since the language suffix is only recognised at the very end of
    // the name.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) name.resize(name.size() - 4);
    for (const char* suffix : {"-eng", "-en", "-ja"}) {
        std::string s = suffix;
        if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0)
            return name.substr(0, name.size() - s.size());
    }
    return name;
}

}  // namespace

void addLocalizedPictures(Catalogue& catalogue, const std::filesystem::path& table) {
    std::ifstream in(table);
    if (!in) {
        std::cerr << "assetgen: " << table.string() << " is missing; only the English pictures are made\n";
        return;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // A table with Windows line endings would otherwise carry a carriage return into the
        // wording.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto complain = [&](const std::string& what) {
            std::cerr << "assetgen: " << table.string() << ":" << number << ": " << what << "\n";
        };
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string f; std::getline(split, f, '\t');) fields.push_back(f);
        // An empty last field is not split off at all, so a line ending in a tab fails the size
        // test. Fields after the third are ignored.
        if (fields.size() < 3 || fields[2].empty()) {
            complain("expected image name, language (en or ja) and its text separated by tabs");
            continue;
        }
        const std::string& name = fields[0];
        Lang lang;
        if (fields[1] == "en")
            lang = Lang::En;
        else if (fields[1] == "ja")
            lang = Lang::Ja;
        else {
            complain("language '" + fields[1] + "' of " + name + " is neither en nor ja");
            continue;
        }
        if (Picture* existing = catalogue.find(name)) {
            if (existing->label.text.empty()) {
                complain(name + " carries no text; its wording is ignored");
                continue;
            }
            existing->label = {lang, fields[2]};
            continue;
        }
        const Picture* base = nullptr;
        std::string stem = languageStem(name);
        // The first match in catalogue order wins; pictures without text are passed over.
        for (const auto& p : catalogue.pictures())
            if (!p.label.text.empty() && languageStem(p.name) == stem) {
                base = &p;
                break;
            }
        if (!base) {
            complain("no text-bearing picture to localise matches " + name);
            continue;
        }
        // The copy keeps everything except name and label, and is finished before add changes the
        // catalogue that base points into.
        Picture variant = *base;
        variant.name = name;
        variant.label = {lang, fields[2]};
        catalogue.add(std::move(variant));
    }
}

}  // namespace art
