// The two string tables, ja.lproj and Base.lproj, and the list of text images drawn from them.
#include <gtest/gtest.h>

#include <set>

#include "StringsTable.h"

namespace {

using datatest::readStringsTable;
using datatest::StringsTable;

// One localized picture. Rows are filled by position, key first and English image second, and both
// pointers refer to string literals, so nothing has to be freed.
struct ImageKey {
    const char* key;
    const char* englishImage;  // the default every caller passes, and the Base table's value
};

// The rows are built on the first call and shared by reference afterwards. Only English names are
// written, since japaneseImage derives the others, so a new row also needs a value in both tables
// and a line for each picture in localized_images.txt. Keys may share a picture, as backbutton and
// nobutton do.
const std::vector<ImageKey>& imageKeys() {
    static const std::vector<ImageKey> keys = {
        {"backbutton", "back-button.png"},
        {"backbutton2", "back-button-hover.png"},
        {"nobutton", "back-button.png"},
        {"nobutton2", "back-button-hover.png"},
        {"yesbutton", "ok-button.png"},
        {"yesbutton2", "ok-button-hover.png"},
        {"reviewbutton", "review-button-en.png"},
        {"reviewbutton2", "review-button-hover-en.png"},
        {"revirestring", "review-string-en.png"},
        {"tutorial1", "tutorial1-1-string-en.png"},
        {"tutorial2", "tutorial1-2-en.png"},
        {"tutorial3", "tutorial1-3-en.png"},
        {"tutorial4", "tutorial1-4-en.png"},
        {"tutorial5", "tutorial2-1-en.png"},
        {"tutorial6", "tutorial3-1-en.png"},
        {"tutorialbutton", "ok-button.png"},
        {"tutorialbutton2", "ok-button-hover.png"},
        {"letter", "letter2-body-string-eng.png"},
        {"infoBG", "non-ad-underbord-en.png"},
        {"button1", "button1-en.png"},
        {"button2", "button2-en.png"},
        {"button3", "button3-en.png"},
        {"button4", "button4-en.png"},
        {"hbutton1", "button1-hover-en.png"},
        {"hbutton2", "button2-hover-en.png"},
        {"hbutton3", "button3-hover-en.png"},
        {"hbutton4", "button4-hover-en.png"},
        {"sortbutton1", "p-button-num.png"},
        {"hsortbutton1", "p-button-num-hover.png"},
        {"sortbutton2", "p-button-money.png"},
        {"hsortbutton2", "p-button-money-hover.png"},
        {"sortbutton3", "p-button-per.png"},
        {"hsortbutton3", "p-button-per-hover.png"},
        {"sortbutton4", "p-button-time.png"},
        {"hsortbutton4", "p-button-time-hover.png"},
        {"sortbutton5", "p-button-no.png"},
        {"hsortbutton5", "p-button-no-hover.png"},
        {"sorttitle1", "AnotherLayer-invi-bord-string-number.png"},
        {"sorttitle2", "AnotherLayer-invi-bord-string-makeNum.png"},
        {"sorttitle3", "AnotherLayer-invi-bord-string-money.png"},
        {"sorttitle4", "AnotherLayer-invi-bord-string-popular.png"},
        {"sorttitle5", "AnotherLayer-invi-bord-string-rank.png"},
        {"shopsign", "MainLayer-bord.png"},
        {"guideboard", "YesNoIntoro-bord.png"},
        {"tutorialcaption1", "tutorial-string2.png"},
        {"tutorialcaption2", "tutorial-string3.png"},
        {"helppage1", "YesNoIntoro1.png"},
        {"helppage2", "YesNoIntoro2.png"},
        {"helppage3", "YesNoIntoro3.png"},
        {"menuboard", "AnotherLayer-bord.png"},
        {"trophyboard", "TrophyLayer-bord.png"},
        {"mapboard1", "ButtleLayer-bord-town.png"},
        {"mapboard2", "ButtleLayer-bord-japan.png"},
        {"mapboard3", "ButtleLayer-bord-world.png"},
        {"mapbutton1", "buttle-button-town.png"},
        {"hmapbutton1", "buttle-button-town-hover.png"},
        {"mapbutton2", "buttle-button-japan.png"},
        {"hmapbutton2", "buttle-button-japan-hover.png"},
        {"mapbutton3", "buttle-button-world.png"},
        {"hmapbutton3", "buttle-button-world-hover.png"},
        {"shopboard", "ShopLayer-top-bord.png"},
        {"recipeboard", "ShopLayer-buyPan-bord.png"},
        {"kaguboard", "ShopLayer-buykagu-bord.png"},
        {"buyrecipebutton", "ShopLayer-buyPan-button.png"},
        {"hbuyrecipebutton", "ShopLayer-buyPan-button-hover.png"},
        {"buykagubutton", "ShopLayer-buykagu-button.png"},
        {"hbuykagubutton", "ShopLayer-buykagu-button-hover.png"},
        {"adbackdrop", "keitai-bg.png"},
        {"shopmenu1", "ShopLayer-top-menu1.png"},
        {"shopmenu2", "ShopLayer-top-menu2.png"},
        {"newmark", "new-mark.png"},
        {"maxmark", "buttleLayer-complete-mark.png"},
    };
    return keys;
}

// Keys whose values are words, not image names, returned as a fresh list on each call. A key in
// neither this list nor imageKeys is reported as unknown when a table holds it, so a new text has
// to be added here as well as to both tables.
std::vector<std::string> textKeys() {
    std::vector<std::string> keys = {"yesnostring",   "yesnostring3",  "yesnostring4",     "expand1",
                                     "expand2",       "trophy",        "bakecount",        "madecount",
                                     "fullyexpanded", "rewardheading", "rewardexperience", "rewardrecipe",
                                     "rewardnone",    "recipewon",     "expwon",           "picturesaved",
                                     "lockednotice",  "popDiskFull",   "popSaveNotKept",   "taptostart",
                                     "openelsewhere"};
    // These numbers start at 1, giving popString1 to popString8; the pop keys without a number are
    // in the list above.
    for (int i = 1; i <= 8; ++i) keys.push_back("popString" + std::to_string(i));
    // Trophies count from 0, so the last key is trophy23. The bare trophy key above is an entry of
    // its own.
    for (int i = 0; i < 24; ++i) keys.push_back("trophy" + std::to_string(i));
    for (int i = 1; i <= 9; ++i) keys.push_back("tweet" + std::to_string(i));
    for (int i = 1; i <= 2; ++i) keys.push_back("anotherbutton" + std::to_string(i));
    // Moving a bakery: the other menu's buttons, the question, the banners and why a file was refused.
    for (const char* key : {"exportsave", "importsave", "saveImportQuestion", "saveExported", "saveImported",
                            "saveNoFile", "saveNotWritten", "saveNotReplaced", "saveUnreadable",
                            "saveTooLarge", "saveNotJson", "saveTruncated", "saveWrongVersion",
                            "saveFutureVersion", "saveChecksum", "saveBadEntry", "saveOutOfRange",
                            // the page's export banners
                            "saveDownloaded", "saveShared", "saveNotShared"})
        keys.push_back(key);
    // What opens a closed map, and the settings card.
    for (const char* key : {"countrylocked", "worldlocked", "settingstitle", "settingsmusic",
                            "settingseffects", "settingslanguage", "settingson", "settingsoff",
                            "settingsdevice", "settingsenglish", "settingsjapanese"})
        keys.push_back(key);
    // The welcome-back panel, its away times, and the level-up banner's note.
    for (const char* key :
         {"welcomeback", "welcomeaway", "welcomebaked", "welcomesold", "awayminutes", "awayhours", "awaydays",
          "levelupnote", "levelupsale", "levelupexpand", "levelupjoin", "levelupmore"})
        keys.push_back(key);
    return keys;
}

// The Japanese image of an English one: the "-en"/"-eng" suffix becomes "-ja", or "-ja" is added.
std::string japaneseImage(const std::string& english) {
    // For example, review-button-en.png becomes review-button-ja.png and
    // letter2-body-string-eng.png becomes letter2-body-string-ja.png. Neither suffix is an ending
    // of the other, so their order does not matter.
    for (const std::string suffix : {"-eng.png", "-en.png"})
        if (english.ends_with(suffix)) return english.substr(0, english.size() - suffix.size()) + "-ja.png";
    // With no language suffix, the last four characters are taken to be .png: back-button.png
    // gives back-button-ja.png. Each row of imageKeys ends that way, and a new one must too.
    return english.substr(0, english.size() - 4) + "-ja.png";
}

// True when no byte has its high bit set. In UTF-8 each byte of a character beyond ASCII is 0x80
// or more, so a single Japanese character makes this false. An empty string counts as ASCII.
bool isAscii(const std::string& s) {
    // The bytes are read as unsigned because a plain char may be signed; such bytes would then be
    // negative and never reach 0x80.
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// Runs its tests once per table, with the name in front of .lproj as the parameter. Googletest
// builds a new fixture for each test, so the table is read afresh and a change one test makes to
// it cannot reach another.
class StringTables : public ::testing::TestWithParam<const char*> {
  protected:
    StringsTable table = readStringsTable(GetParam());
    // The parameter is a C string, so it is wrapped in std::string to compare the characters and
    // not the pointers.
    bool japanese() const { return std::string(GetParam()) == "ja"; }
};

TEST_P(StringTables, EveryLineHasTheGamesLayout) {
    // This is an ASSERT so that an unreadable file ends the test here, with its path, before the
    // layout is judged.
    ASSERT_TRUE(table.readable) << GetParam() << ".lproj/Localizable.strings";
    EXPECT_TRUE(table.layoutProblems.empty()) << datatest::joinLines(table.layoutProblems);
}

// Compares keys in both directions: each expected key must have a value that is not empty, and
// each key in the table must be expected. The set merges the two lists, so a key is checked once
// even if both name it.
TEST_P(StringTables, HoldEveryKeyTheGameAsksForAndNoOther) {
    std::set<std::string> known;
    for (const ImageKey& k : imageKeys()) known.insert(k.key);
    for (const std::string& k : textKeys()) known.insert(k);
    for (const std::string& key : known) {
        // Using find keeps the lookup from adding the key, and the value is only looked at when
        // the key was found.
        const auto it = table.values.find(key);
        EXPECT_TRUE(it != table.values.end() && !it->second.empty())
            << GetParam() << " has no value for " << key;
    }
    for (const auto& [key, value] : table.values)
        EXPECT_TRUE(known.count(key)) << GetParam() << " has unknown key " << key;
}

TEST_P(StringTables, ImageKeysNameThisLanguagesImages) {
    for (const ImageKey& k : imageKeys()) {
        // The Base table must hold the listed name itself, the ja table the derived one: for
        // yesbutton that is ok-button.png against ok-button-ja.png.
        const std::string expected = japanese() ? japaneseImage(k.englishImage) : k.englishImage;
        // A missing key is inserted here with an empty value, so it shows up as a failed
        // comparison with the expected image.
        EXPECT_EQ(table.values[k.key], expected) << GetParam() << " " << k.key;
    }
}

TEST_P(StringTables, TextsAreInTheTablesLanguage) {
    // The settings card names each language in its own words, the same in both tables.
    const std::set<std::string> languageNames = {"settingsenglish", "settingsjapanese"};
    // These two are compared exactly because the rule below cannot hold for them in both tables:
    // English is plain ASCII even in ja, and 日本語 is not ASCII even in Base.
    for (const std::string& key : languageNames)
        EXPECT_EQ(table.values[key], key == "settingsenglish" ? "English" : "日本語")
            << GetParam() << " " << key;
    for (const std::string& key : textKeys()) {
        if (languageNames.count(key)) continue;
        const std::string& value = table.values[key];
        // One character beyond ASCII is enough for a Japanese text, so Latin words and digits may
        // stand beside it. English is stricter: a curly quote or a long dash in a Base value
        // already fails.
        if (japanese())
            EXPECT_FALSE(isAscii(value)) << "ja " << key << " is not Japanese: " << value;
        else
            EXPECT_TRUE(isAscii(value)) << "Base " << key << " is not English: " << value;
    }
}

// Each TEST_P above runs twice, ending in /0 for ja and /1 for Base. The strings must match the
// folder names, and japanese() compares against the first.
INSTANTIATE_TEST_SUITE_P(Languages, StringTables, ::testing::Values("ja", "Base"));

// Gathers pairs of image and language from both tables, then from the list file, and expects the
// same set. The tables are therefore the source, and the list has to follow them.
TEST(LocalizedImages, ListEveryImageTheTablesNameWithItsLanguageAndText) {
    std::set<std::pair<std::string, std::string>> named;
    // The folder is called Base but the list file marks its pictures en, hence the pair of names.
    for (const auto& [language, tag] : {std::pair{"ja", "ja"}, std::pair{"Base", "en"}}) {
        StringsTable table = readStringsTable(language);
        // Pictures shared by several keys collapse into one entry: backbutton and nobutton
        // together need a single line for back-button.png in en.
        for (const ImageKey& k : imageKeys()) named.emplace(table.values[k.key], tag);
    }
    std::ifstream in(datatest::assetDir() / "localized_images.txt", std::ios::binary);
    ASSERT_TRUE(in) << "localized_images.txt";
    std::set<std::pair<std::string, std::string>> listed;
    std::string line;
    while (std::getline(in, line)) {
        // A line holds file, language and text, separated by tabs. The text is read up to the end
        // of the line, so it may contain tabs itself. A line with fewer fields, a blank one
        // included, leaves the text empty and fails below.
        std::stringstream fields(line);
        std::string file, language, text;
        std::getline(fields, file, '\t');
        std::getline(fields, language, '\t');
        std::getline(fields, text);
        EXPECT_FALSE(text.empty()) << "no text to draw on " << file;
        // The second member of the result is false when the pair is already in the set. The same
        // file may appear again under another language.
        EXPECT_TRUE(listed.emplace(file, language).second) << file << " is listed twice";
    }
    // Comparing whole sets catches both a picture the list lacks and a listed one that no table
    // names any more.
    EXPECT_EQ(listed, named);
}

}  // namespace
