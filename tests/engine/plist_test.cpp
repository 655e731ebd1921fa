/*
 * Checks how property lists are read from a string and from a file. The parsing tests compare the
 * tree of PlistValue nodes with a sample list that holds the supported kinds of value, and a table
 * of broken documents checks that each is refused with a line number and a reason. The number
 * tests build values by hand and read them as int, float and bool. The file tests write into a
 * scratch directory and capture the log, since loadPlistFile has no error parameter and reports
 * through the log.
 */
#include "engine/assets/Plist.h"

#include <gtest/gtest.h>

#include <climits>

#include "ServiceTestSupport.h"

namespace engine {
namespace {

using Kind = PlistValue::Kind;

constexpr const char* kItemList = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<!-- one record, as the item lists are written by hand -->
	<key>recipi3</key>
	<dict>
		<key>name</key>
		<string>メロンパン &amp; &lt;jam&gt; &quot;x&quot; &apos;y&apos; &#65;&#x3042;</string>
		<key>price</key>
		<integer> 120 </integer>
		<key>rate</key>
		<real>0.5</real>
		<key>sold</key>
		<true/>
		<key>hidden</key>
		<false></false>
		<key>icon</key>
		<data>AAEC</data>
		<key>empty</key>
		<string/>
		<key>spaced</key>
		<string>  two  words  </string>
	</dict>
	<key>frames</key>
	<array>
		<string>a.png</string>
		<integer>2</integer>
		<array/>
		<dict/>
	</array>
	<key>raw</key>
	<string><![CDATA[<kept> & as is]]></string>
</dict>
</plist>
)";

TEST(Plist_Parse, ReadsEveryKindOfAHandWrittenList) {
    testing::ScratchDirectory dir;
    std::string error;
    // Parsing the string first gives a failure its error text; the load from a file below returns
    // no reason.
    ASSERT_TRUE(parsePlist(kItemList, &error)) << "a well-formed list was refused: " << error;
    testing::LogCapture log;
    const auto root = loadPlistFile(dir.write("shop.plist", kItemList));
    ASSERT_TRUE(root);
    ASSERT_EQ(root->kind, Kind::Dictionary);

    const PlistValue* recipe = root->find("recipi3");
    ASSERT_NE(recipe, nullptr) << "the record recipi3 is missing";
    // Named entities and both kinds of character reference are decoded: 65 in decimal is A, and
    // 3042 in hexadecimal is あ.
    EXPECT_EQ(recipe->find("name")->text, "メロンパン & <jam> \"x\" 'y' Aあ");
    EXPECT_EQ(recipe->find("price")->kind, Kind::Integer);
    // The spaces around a number are dropped, whereas those in a string are kept, as the key
    // spaced shows further down.
    EXPECT_EQ(recipe->find("price")->text, "120");
    EXPECT_EQ(recipe->find("price")->intValue(), 120);
    EXPECT_EQ(recipe->find("rate")->kind, Kind::Real);
    EXPECT_FLOAT_EQ(recipe->find("rate")->floatValue(), 0.5f);
    EXPECT_TRUE(recipe->find("sold")->boolValue());
    EXPECT_EQ(recipe->find("sold")->text, "true");
    EXPECT_FALSE(recipe->find("hidden")->boolValue());
    EXPECT_EQ(recipe->find("hidden")->kind, Kind::Boolean);
    EXPECT_EQ(recipe->find("icon"), nullptr) << "<data> should be left out of the dictionary";
    EXPECT_EQ(recipe->find("empty")->text, "");
    EXPECT_EQ(recipe->find("spaced")->text, "  two  words  ") << "string content must be kept as written";
    EXPECT_EQ(recipe->find("missing"), nullptr);

    const PlistValue* frames = root->find("frames");
    // Stops here on a wrong count, because the lines below index into the array.
    ASSERT_EQ(frames->array.size(), 4u);
    EXPECT_EQ(frames->array[0].text, "a.png");
    EXPECT_EQ(frames->array[1].intValue(), 2);
    EXPECT_EQ(frames->array[2].kind, Kind::Array);
    EXPECT_EQ(frames->array[3].kind, Kind::Dictionary);
    // Inside CDATA neither the angle brackets nor the ampersand have a meaning, so nothing is
    // decoded.
    EXPECT_EQ(root->find("raw")->text, "<kept> & as is");

    EXPECT_EQ(log.countContaining(dir.file("shop.plist") + " line 18: <data> of key 'icon'"), 1)
        << "the ignored <data> should be logged once with its file and line:\n"
        << log.all();
}

TEST(Plist_Parse, AcceptsAValueWithoutThePlistWrapper) {
    const auto root = parsePlist("<array><integer>1</integer></array>");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->array.size(), 1u);
}

// A document that must be refused. Lines count from 1.
struct MalformedCase {
    const char* name;
    const char* xml;
    int line;
    const char* reason;  // a word the error must contain
};

class Plist_Malformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(Plist_Malformed, IsRefusedWithItsLine) {
    const MalformedCase& c = GetParam();
    std::string error;
    const auto root = parsePlist(c.xml, &error);
    EXPECT_FALSE(root) << c.name << " was accepted";
    EXPECT_NE(error.find("line " + std::to_string(c.line) + ":"), std::string::npos)
        << c.name << ": expected the error on line " << c.line << ", got \"" << error << "\"";
    EXPECT_NE(error.find(c.reason), std::string::npos)
        << c.name << ": expected the error to mention \"" << c.reason << "\", got \"" << error << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Plist_Malformed,
    ::testing::Values(
        MalformedCase{"empty", "", 1, "end of the document"},
        MalformedCase{"unclosed string", "<plist>\n<dict>\n<key>a</key>\n<string>x\n\n", 4, "never closed"},
        MalformedCase{"mismatched close", "<plist>\n<dict>\n<key>a</key><string>x</key>\n</dict></plist>", 3,
                      "expected </string>"},
        MalformedCase{"unknown element", "<plist>\n<dict>\n<key>a</key>\n<strin>x</strin>", 4,
                      "unknown element"},
        MalformedCase{"unknown entity", "<plist>\n<string>a &nbsp; b</string></plist>", 2, "&nbsp;"},
        MalformedCase{"unterminated entity", "<plist><string>a &amp b</string></plist>", 1, "entity"},
        MalformedCase{"character reference out of range", "<plist><string>&#x110000;</string></plist>", 1,
                      "entity"},
        MalformedCase{"key without value", "<plist>\n<dict>\n<key>price</key>\n</dict></plist>", 4, "price"},
        MalformedCase{"value without key", "<plist>\n<dict>\n<string>x</string>\n</dict></plist>", 3,
                      "<key>"},
        MalformedCase{"text outside elements", "<plist>\n<dict>\nstray\n</dict></plist>", 3, "text"},
        MalformedCase{"second root value", "<plist><dict/></plist>\n<dict/>", 2, "after the end"},
        MalformedCase{"plist without value", "<plist version=\"1.0\">\n</plist>", 2, "no value"},
        MalformedCase{"unterminated comment", "<plist>\n<!-- never closed", 2, "comment"},
        MalformedCase{"element inside string", "<plist><string>a<b/></string></plist>", 1, "inside <string>"},
        MalformedCase{"unterminated tag", "<plist>\n<dict\n", 2, "unterminated <dict>"}),
    [](const ::testing::TestParamInfo<MalformedCase>& p) {
        std::string name = p.param.name;
        // GoogleTest takes only letters, digits and underscores in a test's name, so "unclosed
        // string" becomes unclosed_string. The cast is needed because isalnum is undefined for
        // negative char values.
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(Plist_Parse, DeepNestingIsRefusedInsteadOfExhaustingTheStack) {
    std::string xml;
    // None of these arrays is closed, so an error about nesting, and not about a missing end,
    // shows that the depth limit was reached before the end of the text.
    for (int i = 0; i < 100000; ++i) xml += "<array>";
    std::string error;
    EXPECT_FALSE(parsePlist(xml, &error));
    EXPECT_NE(error.find("nested"), std::string::npos) << error;
}

struct NumberCase {
    const char* text;
    int asInt;
    float asFloat;
    bool asBool;
};

TEST(PlistValue_Numbers, AreReadLenientlyLikeAtoiAndAtof) {
    // Reading stops at the first character that does not belong to the number, so "1.5e2" is 1 as
    // an int but 150 as a float. An int out of range stops at the nearest limit. The bool goes by
    // the text and not by the number: "abc" is 0 and still true, while an empty text, "0", "false"
    // and "no" are false.
    const NumberCase cases[] = {
        {"12", 12, 12.0f, true},
        {" 42x", 42, 42.0f, true},
        {"-7", -7, -7.0f, true},
        {"+3", 3, 3.0f, true},
        {"12.9", 12, 12.9f, true},
        {"abc", 0, 0.0f, true},
        {"", 0, 0.0f, false},
        {"0", 0, 0.0f, false},
        {"-.25", 0, -0.25f, true},
        {"1.5e2", 1, 150.0f, true},
        {"99999999999", INT_MAX, 1e11f, true},
        {"-99999999999", INT_MIN, -1e11f, true},
        {"false", 0, 0.0f, false},
        {"YES", 0, 0.0f, true},
        {"no", 0, 0.0f, false},
    };
    for (const NumberCase& c : cases) {
        // The kind is String, so numbers have to be readable from text that was not marked as a
        // number.
        const PlistValue value{Kind::String, c.text, {}, {}};
        EXPECT_EQ(value.intValue(), c.asInt) << "intValue of \"" << c.text << "\"";
        EXPECT_FLOAT_EQ(value.floatValue(), c.asFloat) << "floatValue of \"" << c.text << "\"";
        EXPECT_EQ(value.boolValue(), c.asBool) << "boolValue of \"" << c.text << "\"";
    }
    const PlistValue yes{Kind::Boolean, "true", {}, {}};
    // The text "true" has no digits and would read as 0, so the kind has to count here.
    EXPECT_EQ(yes.intValue(), 1) << "a <true/> read as a number";
}

TEST(Plist_LoadFile, LogsTheFileAndTheReason) {
    testing::ScratchDirectory dir;
    testing::LogCapture log;
    const std::string good = dir.write("good.plist", kItemList);
    const std::string broken = dir.write("broken.plist", "<plist>\n<dict>\n<key>a</key>\n");
    const std::string missing = dir.file("missing.plist");

    EXPECT_TRUE(loadPlistFile(good));
    EXPECT_FALSE(loadPlistFile(broken));
    EXPECT_FALSE(loadPlistFile(missing));
    EXPECT_EQ(log.countContaining(broken + ": line 4"), 1) << log.all();
    // A missing file is also logged once, with its path.
    EXPECT_EQ(log.countContaining(missing), 1) << log.all();
}

}  // namespace
}  // namespace engine
