// The balance reader names every gap in a list by file, entry and field.
#include <gtest/gtest.h>

#include <algorithm>

#include "ShippedData.h"
#include "engine/assets/Plist.h"

namespace {

// Wraps the entries in a complete plist, so an empty body gives an empty list. value() throws if
// the XML does not parse, which fails the test at once.
engine::PlistValue parse(const std::string& body) {
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
    return engine::parsePlist(xml).value();
}

// Looks for part of a message, so the test depends neither on the order of the problems nor on
// others reported beside them.
bool mentions(const std::vector<std::string>& problems, const std::string& text) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

TEST(Catalogue, NamesMissingAndMalformedFields) {
    // The entry has two faults, no rank and a time that is a word; its other fields are there so
    // that they can be read normally.
    const engine::PlistValue recipes = parse(
        "<key>recipi0</key><dict><key>flag</key><string>0</string><key>image</key><string>pan000.png</string>"
        "<key>title</key><string>t</string><key>time</key><string>fast</string><key>money</key><string>20</"
        "string>"
        "<key>exp</key><string>2</string><key>reputation</key><string>60</string><key>recipiMoney</key>"
        "<string>100</string><key>info</key><string>i</string></dict>");
    // "recipi7x" and "recipi71" differ only in the last character, so the reader must check the
    // whole number and not stop at the 7.
    const engine::PlistValue spots = parse(
        "<key>shop0</key><dict><key>name2</key><string>a</string><key>name</key><string>b</"
        "string><key>money</key>"
        "<string>10</string><key>houshu0</key><string>50</string><key>houshu1</key><string>recipi7x</string>"
        "<key>houshu2</key><string>recipi71</string></dict>");
    std::vector<std::string> problems;
    // The furnishing list is empty on purpose: every entry is then missing, and the check for
    // kagu28 shows that the reader goes on to the high numbers.
    const balance::Catalogue c = balance::readCatalogue(recipes, parse(""), spots, problems);
    const std::string all = datatest::joinLines(problems);
    EXPECT_TRUE(mentions(problems, "shop.plist: recipi0 has no field \"rank\"")) << all;
    EXPECT_TRUE(mentions(problems, "shop.plist: recipi0 field \"time\" is not a whole number: \"fast\""))
        << all;
    EXPECT_TRUE(mentions(problems, "shop.plist: recipi1 has no entry")) << all;
    EXPECT_TRUE(mentions(problems, "kagu.plist: kagu28 has no entry")) << all;
    EXPECT_TRUE(
        mentions(problems, "buttleList.plist: shop0 field \"houshu1\" is neither experience nor a recipe"))
        << all;
    // The well-formed reward must not be reported, or the reader would be complaining about good
    // data.
    EXPECT_FALSE(mentions(problems, "houshu2")) << all;
    // A fault in one field does not discard the rest: the money of recipi0 is still read, and
    // "recipi71" still becomes recipe 71 although the reward before it was refused.
    EXPECT_EQ(c.recipes[0].money, 20);
    EXPECT_EQ(c.spots[0].rewards[2].recipe, 71);
}

}  // namespace
