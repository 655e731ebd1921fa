// Every picture, atlas and sound the game's code or string tables name must be generated.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Looks through the C++ sources and both string tables for quoted asset names, and fails with a
// list of those found neither in the manifest nor in the assets directory. The manifest becomes a
// set of names first; each source is then cut into quoted literals, filtered by suffix and looked
// up. Missing names collect in a set, so one run reports them all, each once per source file name.
const char* kAssetSuffixes[] = {".png", ".plist", ".wav", ".mp3", ".jpg"};
// Files the game writes rather than reads.
const std::set<std::string> kWrittenFiles = {"screenshot.jpg"};

struct Manifest {
    std::set<std::string> names;  // atlases, frames and files
    std::filesystem::path directory;
};

// Splits each line at white space into a kind and two words. A frame line is known by its second
// word, an atlas or file line by its first, so "frame a b.png" adds b.png. Lines of other kinds,
// and empty ones, add nothing.
Manifest readManifest(const std::filesystem::path& file) {
    Manifest m;
    m.directory = file.parent_path();
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, a, b;
        words >> kind >> a >> b;
        if (kind == "frame") m.names.insert(b);
        if (kind == "atlas" || kind == "file") m.names.insert(a);
    }
    return m;
}

bool hasAssetSuffix(const std::string& s) {
    for (const char* suffix : kAssetSuffixes) {
        std::string x = suffix;
        // The name must be longer than the suffix, so a bare ".png" does not count. The size test
        // comes first because the subtraction is unsigned and would wrap on a shorter name.
        if (s.size() > x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0) return true;
    }
    return false;
}

// Double-quoted literals of a source file that look like asset names.
std::vector<std::string> quotedNames(const std::string& text) {
    std::vector<std::string> names;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '"') continue;
        size_t end = text.find('"', i + 1);
        if (end == std::string::npos) break;
        std::string literal = text.substr(i + 1, end - i - 1);
        if (literal.find_first_of(" \\\n") == std::string::npos && hasAssetSuffix(literal))
            names.push_back(literal);
        // Moves to the closing quote, which the loop then steps over; otherwise it would be taken
        // for the opening quote of the next literal.
        i = end;
    }
    return names;
}

// A name with one printf number in it stands for its family; the family exists when some member does.
bool generated(const Manifest& m, const std::string& name) {
    return m.names.count(name) > 0 || std::filesystem::exists(m.directory / name);
}

bool present(const Manifest& m, const std::string& name) {
    if (name.find('%') == std::string::npos) return generated(m, name);
    // The number is passed as an int, so the pattern needs an integer conversion. "pan%03d.png" is
    // tried as pan000.png, pan001.png and so on up to pan130.png, stopping at the first that
    // exists.
    for (int n = 0; n <= 130; ++n) {
        char buffer[256];
        std::snprintf(buffer, sizeof buffer, name.c_str(), n);
        if (generated(m, buffer)) return true;
    }
    return false;
}

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(GameReferences, EveryNamedAssetIsGenerated) {
    std::filesystem::path assets = OSTRENA_ASSETS_DIR;
    std::filesystem::path manifestFile = assets / "asset-manifest.txt";
    ASSERT_TRUE(std::filesystem::exists(manifestFile)) << "no asset manifest at " << manifestFile;
    Manifest manifest = readManifest(manifestFile);

    std::vector<std::filesystem::path> sources;
    for (auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(OSTRENA_SOURCE_DIR) / "Classes"))
        if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h")
            sources.push_back(entry.path());
    for (const char* table : {"assets/ja.lproj/Localizable.strings", "assets/Base.lproj/Localizable.strings"})
        sources.push_back(std::filesystem::path(OSTRENA_SOURCE_DIR) / table);

    std::set<std::string> missing;
    for (auto& source : sources)
        for (const std::string& name : quotedNames(readFile(source)))
            if (!kWrittenFiles.count(name) && name.find('/') == std::string::npos && !present(manifest, name))
                missing.insert(name + " (named in " + source.filename().string() + ")");
    std::string list;
    for (auto& m : missing) list += "  " + m + "\n";
    EXPECT_TRUE(missing.empty()) << "assets named by the game but not generated:\n" << list;
}
