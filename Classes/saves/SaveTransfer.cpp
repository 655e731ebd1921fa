/*
 * Checks a save from outside before it may replace the player's data, and produces exports and the
 * texts shown around both. A read result passes through judged to checkEntries, which holds each
 * entry against a table of known keys and stops at the first problem. The resulting Checked
 * carries either the entries with a summary for the player's question, or a problem with its
 * detail, and importChecked takes only the former. The table is built once from fixedKeys and
 * families, so a new key or a wider range in the game has to be entered there too.
 */
#include "SaveTransfer.h"

#include <ctime>
#include <functional>
#include <limits>
#include <map>
#include <optional>

#include "ItemCatalogue.h"
#include "SaveData.h"
#include "engine/core/Log.h"
#include "engine/services/Clock.h"
#include "engine/services/UserDefaults.h"

#ifndef OSTRENA_GAME_VERSION
// A build may define the version itself; without that, exports carry this word.
#define OSTRENA_GAME_VERSION "unknown"
#endif

namespace {

using Entry = engine::UserDefaults::Entry;
using Type = engine::UserDefaults::Type;
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
// Repeats the value of GameRules::kTrayCount, so the two must change together, or the keys of
// added trays would be refused on import.
constexpr int kTrayCount = 8;
// Trophy numbers run from 0 to 23, and a key numbered above that is refused until this is raised.
constexpr int kTrophyCount = 24;
constexpr int kPercentMax = 100;
constexpr int kScreenMax = 4;

// What a key the game knows may hold. Strings name a recipe ("recipi%i" of the list) or nothing.
struct KeyRule {
    Type type;
    std::int64_t min = 0;
    // The default ceiling suits values read into a 32-bit int; rules that need more, such as the
    // clocks, name their own limit.
    std::int64_t max = kInt32Max;
};

// A numbered family of keys: its builder and the numbers it has, and what each of its keys holds.
struct Family {
    // Calling the builders of SaveData keeps the spelling of the numbered keys in one place.
    std::string (*key)(int);
    int first;
    int count;
    KeyRule rule;
    const char* numbers;  // for the log: what the number counts
};

const KeyRule kBoolRule{Type::Bool, 0, 1};
const KeyRule kRecipeNameRule{Type::String};
// Wall-clock seconds come across as they are, past 2038 too.
const KeyRule kClockRule{Type::Int, 0, kInt64Max};

// Holds the keys that stand alone, each with its type and an inclusive range. The level starts at
// 1, so a save with level 0 is refused, while a money of 0 passes.
const std::map<std::string, KeyRule, std::less<>>& fixedKeys() {
    static const std::map<std::string, KeyRule, std::less<>> keys = {
        {SaveData::kMoney, {Type::Int, 0}},
        {SaveData::kLevel, {Type::Int, 1}},
        {SaveData::kExp, {Type::Int, 0}},
        {SaveData::kMakePanNums, {Type::Int, 0}},
        {SaveData::kDeskFlagNum, {Type::Int, 0, ItemCatalogue::kFurnishingCount - 1}},
        {SaveData::kKamaFlagNum, {Type::Int, 0, ItemCatalogue::kFurnishingCount - 1}},
        {SaveData::kTroyFlagNum, {Type::Int, 0, ItemCatalogue::kFurnishingCount - 1}},
        {SaveData::kPanNameFlagNum, {Type::Int, 0, ItemCatalogue::kFurnishingCount - 1}},
        {SaveData::kYukaFlagNum, {Type::Int, 0, ItemCatalogue::kFurnishingCount - 1}},
        {SaveData::kKabeFlagNum, {Type::Int, 0, ItemCatalogue::kFurnishingCount - 1}},
        {SaveData::kCookPanPos, {Type::Int, 0, kTrayCount - 1}},
        {SaveData::kPreviousGameTime, kClockRule},
        {SaveData::kPreviousMainLayerTime, kClockRule},
        {SaveData::kIsBackground, kBoolRule},
        {SaveData::kRemoveNewMainLayer, kBoolRule},
        {SaveData::kSetEndGame, kBoolRule},
        {SaveData::kIsEndGame, kBoolRule},
        {SaveData::kPendingSaleMoney, {Type::Int, 0, kInt64Max}},
        {SaveData::kPendingSaleExp, {Type::Int, 0, kInt64Max}},
        {SaveData::kLayerNum, {Type::Int, 0, kScreenMax}},
        {SaveData::kTutorial1, kBoolRule},
        {SaveData::kTutorial2, kBoolRule},
        {SaveData::kTutorial3, kBoolRule},
        {SaveData::kPochi1, kBoolRule},
        {SaveData::kPochi2, kBoolRule},
        {SaveData::kPochi3, kBoolRule},
        {SaveData::kSoundOff, kBoolRule},
        {SaveData::kMusicOff, kBoolRule},
        {SaveData::kEffectsOff, kBoolRule},
        {SaveData::kLanguage, {Type::String}},
    };
    return keys;
}

// known() keeps pointers to these elements, so the list has to stay static and unchanged for as
// long as that table is used. The two furnishing effect families reach down to the lowest 32-bit
// value, so negative effects come through.
const std::vector<Family>& families() {
    static const std::vector<Family> list = {
        {SaveData::panRecipiKey, 0, ItemCatalogue::kRecipeCount, kBoolRule, "recipe"},
        {SaveData::recipiKey, 0, ItemCatalogue::kRecipeCount, kBoolRule, "recipe"},
        {SaveData::makePanNumsKey, 0, ItemCatalogue::kRecipeCount, {Type::Int, 0}, "recipe"},
        {SaveData::kagulistKey, 0, ItemCatalogue::kFurnishingCount, kBoolRule, "furnishing"},
        {SaveData::trophyKey, 0, kTrophyCount, kBoolRule, "trophy"},
        {SaveData::mapIconKey,
         0,
         ItemCatalogue::kSpotCount,
         {Type::Int, 0, ItemCatalogue::kSpotMaxLevel},
         "spot"},
        {SaveData::douguEffectNumberKey,
         0,
         ItemCatalogue::kFurnishingKinds,
         {Type::Int, -kInt32Max - 1},
         "kind"},
        {SaveData::douguEffectBuyNumberKey,
         0,
         ItemCatalogue::kFurnishingKinds,
         {Type::Int, -kInt32Max - 1},
         "kind"},
        {SaveData::makePanNameKey, 0, kTrayCount, kRecipeNameRule, "tray"},
        {SaveData::startMakePanKey, 0, kTrayCount, kBoolRule, "tray"},
        {SaveData::makePanTimeKey, 0, kTrayCount, {Type::Int, 0, kPercentMax}, "tray"},
        {SaveData::panKey, 0, kTrayCount, kBoolRule, "tray"},
        {SaveData::panImageNameKey, 0, kTrayCount, kRecipeNameRule, "tray"},
        {SaveData::makePanFinishTimeKey, 0, kTrayCount, kClockRule, "tray"},
    };
    return list;
}

// The key's shape with its number as "%i": "trophy%i" for "trophy31"; empty when it has no number.
std::string shapeOf(std::string_view key) {
    const size_t start = key.find_first_of("0123456789");
    if (start == std::string_view::npos) return {};
    // Only the first run of digits is replaced and the rest is kept, so "a12b3" becomes "a%ib3".
    const size_t end = key.find_first_not_of("0123456789", start);
    return std::string(key.substr(0, start)) + "%i" +
           std::string(end == std::string_view::npos ? std::string_view() : key.substr(end));
}

// Two views of the same keys: rules answers for an exact name, and shapes recognises a name that
// belongs to a family but has a number outside it.
struct Known {
    std::map<std::string, KeyRule, std::less<>> rules;         // every key the game writes
    std::map<std::string, const Family*, std::less<>> shapes;  // family shape -> family
};

const Known& known() {
    // The lambda runs on the first call only, and later calls return the finished table.
    static const Known table = [] {
        Known built;
        // The fixed keys go in first, and emplace leaves an existing entry alone, so a fixed rule
        // would win over a family key of the same name.
        for (const auto& [key, rule] : fixedKeys()) built.rules.emplace(key, rule);
        for (const Family& family : families()) {
            // One key is enough to give the shape, since the members of a family differ only in
            // their number.
            built.shapes.emplace(shapeOf(family.key(family.first)), &family);
            for (int n = family.first; n < family.first + family.count; ++n)
                built.rules.emplace(family.key(n), family.rule);
        }
        return built;
    }();
    return table;
}

bool isRecipeName(std::string_view text) {
    if (text.empty()) return true;
    constexpr std::string_view kPrefix = "recipi";
    // At most three digits get past this line, so the sum built below cannot overflow an int.
    if (!text.starts_with(kPrefix) || text.size() == kPrefix.size() || text.size() > kPrefix.size() + 3)
        return false;
    int number = 0;
    for (char c : text.substr(kPrefix.size())) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    // Writing the number back and comparing rejects leading zeros: recipi7 passes, while recipi007
    // turns into 7 and fails. With 120 recipes, recipi119 is the last one accepted.
    return number < ItemCatalogue::kRecipeCount && std::to_string(number) == text.substr(kPrefix.size());
}

// Empty when the entry may be kept, else what is wrong with it and whether it is a wrong type.
std::string judge(const Entry& entry, bool& wrongType) {
    wrongType = false;
    const Known& table = known();
    const auto rule = table.rules.find(entry.key);
    if (rule == table.rules.end()) {
        const auto family = table.shapes.find(shapeOf(entry.key));
        // A key that fits neither a rule nor a family is kept without complaint. One with a known
        // shape but no rule is refused: with 24 trophies, trophy31 matches "trophy%i" and has no
        // rule.
        if (family == table.shapes.end()) return {};
        return "the key \"" + entry.key + "\" names a " + family->second->numbers + " outside the list";
    }
    const KeyRule& want = rule->second;
    // The type is tested before the value, because the checks below read text or number according
    // to it. wrongType lets checkEntries tell BadEntry from OutOfRange.
    if (entry.type != want.type) {
        wrongType = true;
        return "the key \"" + entry.key + "\" holds " +
               std::string(engine::UserDefaults::typeName(entry.type)) + ", the game keeps it as " +
               std::string(engine::UserDefaults::typeName(want.type));
    }
    if (entry.type == Type::String) {
        if (isRecipeName(entry.text)) return {};
        return "the key \"" + entry.key + "\" names no recipe of the list (\"" + entry.text + "\")";
    }
    // Both limits are allowed values, so a tray progress of 100 passes and 101 does not.
    if (entry.type == Type::Int && (entry.number < want.min || entry.number > want.max)) {
        return "the key \"" + entry.key + "\" holds " + std::to_string(entry.number) + ", outside " +
               std::to_string(want.min) + " to " + std::to_string(want.max);
    }
    return {};
}

std::string replaced(std::string text, std::string_view field, const std::string& value) {
    // The search goes on behind the inserted value, so a value that contains the field itself is
    // not replaced again and cannot keep the loop running.
    for (size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + value.size()))
        text.replace(at, field.size(), value);
    return text;
}

std::string dateText(std::int64_t seconds) {
    const auto when = static_cast<std::time_t>(seconds);
    std::tm parts{};
    // gmtime_r returns null when the year does not fit its result, and the text then shows a
    // question mark for the date.
    if (!gmtime_r(&when, &parts)) return "?";
    // With a four-digit year the text takes 20 characters, so 32 leaves room for the terminator
    // and a longer year.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &parts);
    return text;
}

}  // namespace

// The entries are moved into the result only after all of them have passed, so a refused result
// has a problem and no entries.
SaveTransfer::Checked SaveTransfer::checkEntries(std::vector<Entry> entries, std::int64_t exportedAt) {
    Checked checked;
    checked.summary.exportedAt = exportedAt;
    for (const Entry& entry : entries) {
        bool wrongType = false;
        if (std::string problem = judge(entry, wrongType); !problem.empty()) {
            checked.problem = wrongType ? Problem::BadEntry : Problem::OutOfRange;
            checked.detail = problem;
            return checked;
        }
        // judge has already held the level and the money to the 32-bit range, so these casts lose
        // nothing.
        if (entry.key == SaveData::kLevel) checked.summary.level = static_cast<int>(entry.number);
        if (entry.key == SaveData::kMoney) checked.summary.money = static_cast<int>(entry.number);
        // Comparing shapes finds the owned-recipe flags without parsing their numbers, which judge
        // has already matched against the list. A flag saved as false is not counted.
        if (entry.type == Type::Bool && entry.number &&
            shapeOf(entry.key) == shapeOf(SaveData::panRecipiKey(0)))
            ++checked.summary.recipesOwned;
    }
    checked.entries = std::move(entries);
    return checked;
}

namespace {
SaveTransfer::Checked judged(engine::saveFile::ReadResult read) {
    // A failed read passes on its own problem and detail, and its contents are never judged.
    if (!read.ok()) {
        SaveTransfer::Checked refused;
        refused.problem = read.problem;
        refused.detail = std::move(read.detail);
        return refused;
    }
    return SaveTransfer::checkEntries(std::move(read.contents.entries), read.contents.writtenAt);
}

void logRefusal(const std::string& where, const SaveTransfer::Checked& checked) {
    // An accepted save writes no line here, so checking one leaves no trace in the log until it is
    // imported.
    if (checked.ok()) return;
    engine::logWarning("save file " + where + ": refused, " +
                       std::string(engine::saveFile::problemName(checked.problem)) + ": " + checked.detail);
}
}  // namespace

SaveTransfer::Checked SaveTransfer::checkFile(const std::string& path) {
    Checked checked = judged(engine::saveFile::readFile(path));
    logRefusal(path, checked);
    return checked;
}

SaveTransfer::Checked SaveTransfer::checkText(std::string_view text) {
    Checked checked = judged(engine::saveFile::read(text));
    logRefusal("(given text)", checked);
    return checked;
}

std::string SaveTransfer::exportText() {
    // The entries are handed over without a look at the key tables, so a key unknown to them is
    // exported as well, and judge lets it back in.
    return engine::saveFile::write(engine::UserDefaults::shared().allEntries(), OSTRENA_GAME_VERSION,
                                   engine::Clock::now());
}

bool SaveTransfer::exportTo(const std::string& path, std::string& error) {
    // The writer's message stays in error for the caller, in addition to the log line.
    if (!engine::saveFile::writeFileAtomically(path, exportText(), error)) {
        engine::logWarning("save file " + path + ": cannot be written (" + error + ")");
        return false;
    }
    engine::logInfo("save file " + path + ": the bakery was saved to it");
    return true;
}

bool SaveTransfer::importChecked(const Checked& checked) {
    // A refused result ends here before the store is touched. The caller gets the same false when
    // replaceAll fails, so the return value alone does not tell the two apart.
    if (!checked.ok()) return false;
    if (!engine::UserDefaults::shared().replaceAll(checked.entries)) return false;
    engine::logInfo("save file: imported " + std::to_string(checked.entries.size()) + " keys (level " +
                    std::to_string(checked.summary.level) + ", money " +
                    std::to_string(checked.summary.money) + ")");
    return true;
}

std::string SaveTransfer::reasonText(Problem problem) {
    // There is no default case, so a compiler that checks enum switches can point out a Problem
    // added later. The return after the switch answers for a value outside the enum.
    switch (problem) {
        case Problem::None:
            return {};
        case Problem::Unreadable:
            return Localize::LocalizedString(kReasonUnreadable);
        case Problem::TooLarge:
            return Localize::LocalizedString(kReasonTooLarge);
        case Problem::NotJson:
        // These two share one wording for the player, while the log names the exact problem
        // through problemName.
        case Problem::NotASave:
            return Localize::LocalizedString(kReasonNotJson);
        case Problem::Truncated:
            return Localize::LocalizedString(kReasonTruncated);
        case Problem::WrongVersion:
            return Localize::LocalizedString(kReasonWrongVersion);
        case Problem::FutureVersion:
            return Localize::LocalizedString(kReasonFutureVersion);
        case Problem::ChecksumMismatch:
            return Localize::LocalizedString(kReasonChecksum);
        case Problem::BadEntry:
            return Localize::LocalizedString(kReasonBadEntry);
        case Problem::OutOfRange:
            return Localize::LocalizedString(kReasonOutOfRange);
    }
    return {};
}

std::string SaveTransfer::questionText(const Summary& summary) {
    // Each placeholder is replaced wherever it stands, so a translation may reorder, repeat or
    // omit them. The inserted numbers contain no percent signs, so they cannot be taken for a
    // later placeholder.
    std::string text = Localize::LocalizedString(kQuestion);
    text = replaced(text, "%level%", std::to_string(summary.level));
    text = replaced(text, "%money%", std::to_string(summary.money));
    text = replaced(text, "%recipes%", std::to_string(summary.recipesOwned));
    return replaced(text, "%date%", dateText(summary.exportedAt));
}

std::string SaveTransfer::exportedText(const std::string& path) {
    return replaced(Localize::LocalizedString(kExported), "%path%", path);
}

std::string SaveTransfer::importedText(const Summary& summary) {
    // The figures come from the summary made during the check, so the store is not read again for
    // this message.
    std::string text =
        replaced(Localize::LocalizedString(kImported), "%level%", std::to_string(summary.level));
    return replaced(text, "%money%", std::to_string(summary.money));
}
