/*
 * Checks one snapshot of the saved entries against the game's rules and returns the first broken
 * one as text. Each check indexes the entries by key, then tests types, number ranges, the
 * agreement of the tray keys, and last the flags that may not go back. Types and earned flags are
 * remembered from call to call, so one StoreWatch must follow one save in the order of play; a
 * different or restarted save needs a new one.
 */
#include "harness/StoreInvariants.h"

#include <regex>

namespace harness {
namespace {

using Type = engine::UserDefaults::Type;
using Entry = engine::UserDefaults::Entry;

const char* typeName(Type type) {
    return type == Type::Int ? "int" : type == Type::Bool ? "bool" : "string";
}

// The pattern must match the whole key: "level" fits its rule, "level2" does not. A key that fits
// no pattern is only held to the type it was first seen with.
struct KeyRule {
    std::regex pattern;
    Type type;
};

// The keys the game keeps and their one type.
const std::vector<KeyRule>& keyRules() {
    // Built on the first call and then shared, as compiling a regex for every key would be slow.
    static const std::vector<KeyRule> rules = [] {
        std::vector<KeyRule> r;
        auto add = [&](const char* pattern, Type type) { r.push_back({std::regex(pattern), type}); };
        add("money|level|exp|makePanNums|makePanNums[0-9]+|(desk|kama|troy|panName|yuka|kabe)FlagNum|"
            "cookPanPos",
            Type::Int);
        add("previousgametime|previousMainLayerTime|pendingSale(Money|Exp)|layerNum|mapIcon[0-9]+",
            Type::Int);
        add("dougu[0-9]+Effect(Buy)?Number|makePanTime[0-9]+|makePan[0-9]+Time", Type::Int);
        add("panRecipi[0-9]+|Recipi[0-9]+|kagulist[0-9]+|trophy[0-9]+|startMakePan[0-9]+|pan[0-9]+",
            Type::Bool);
        add("isBackground|removeNewMainLayer|setEndGame|isEndGame|tutorial[123]|pochi[123]|SoundOFF|musicOFF|"
            "effectsOFF",
            Type::Bool);
        add("makePanName[0-9]+|pan[0-9]+ImageName|language", Type::String);
        return r;
    }();
    return rules;
}

}  // namespace

std::string StoreWatch::check(const std::vector<Entry>& entries) {
    // Points into entries, so it is good only during this call. If a key came twice, the later
    // entry would win.
    std::map<std::string, const Entry*> byKey;
    for (const Entry& e : entries) byKey[e.key] = &e;
    // Gives null for an absent key or a string, so the range checks below pass over keys not yet
    // saved. A bool counts as a number here.
    auto number = [&](const std::string& key) -> const Entry* {
        auto found = byKey.find(key);
        return found == byKey.end() || found->second->type == Type::String ? nullptr : found->second;
    };
    auto flag = [&](const std::string& key) {
        const Entry* e = number(key);
        return e && e->type == Type::Bool && e->number != 0;
    };
    auto text = [&](const std::string& key) {
        auto found = byKey.find(key);
        return found == byKey.end() || found->second->type != Type::String ? std::string()
                                                                           : found->second->text;
    };

    for (const Entry& e : entries) {
        // try_emplace leaves a known key's type alone, so the first type seen is the one compared,
        // even if the key was absent in between.
        auto [seen, fresh] = typeSeen_.try_emplace(e.key, e.type);
        if (!fresh && seen->second != e.type)
            return "\"" + e.key + "\" was " + typeName(seen->second) + " and is now " + typeName(e.type);
        for (const KeyRule& rule : keyRules())
            if (std::regex_match(e.key, rule.pattern) && rule.type != e.type)
                return "\"" + e.key + "\" holds a " + typeName(e.type) + ", not a " + typeName(rule.type);
    }
    if (const Entry* money = number("money"); money && money->number < 0)
        return "money is " + std::to_string(money->number);
    if (const Entry* level = number("level"); level && level->number < 1)
        return "level is " + std::to_string(level->number);
    if (const Entry* exp = number("exp"); exp && exp->number < 0)
        return "exp is " + std::to_string(exp->number);
    // Both ends are allowed: 0 and 7 pass, -1 and 8 are reported.
    if (const Entry* pos = number("cookPanPos"); pos && (pos->number < 0 || pos->number > 7))
        return "cookPanPos is " + std::to_string(pos->number);

    for (int tray = 1; tray <= 8; ++tray) {
        const std::string n = std::to_string(tray);
        if (flag("pan" + n) && flag("startMakePan" + n)) return "tray " + n + " both bakes and shows bread";
        if (flag("pan" + n) && text("pan" + n + "ImageName").empty())
            return "tray " + n + " shows bread with no name";
        // Recipe names count from 0 while the other tray keys count from 1: tray 1 reads
        // startMakePan1 but makePanName0, tray 8 reads makePanName7.
        if (flag("startMakePan" + n) && text("makePanName" + std::to_string(tray - 1)).empty())
            return "tray " + n + " bakes with no recipe name";
        // Checked whether or not the tray is baking; 0 and 100 both pass.
        if (const Entry* progress = number("makePanTime" + n);
            progress && (progress->number < 0 || progress->number > 100))
            return "tray " + n + " progress is " + std::to_string(progress->number);
    }

    // Earned trophies and owned recipes stay.
    for (const std::string& key : earned_)
        if (!flag(key)) return "\"" + key + "\" was true and is no longer";
    // Other flags, such as kagulist3, may turn false again.
    static const std::regex kept("trophy[0-9]+|panRecipi[0-9]+");
    // Reached only when every rule held, so a snapshot that fails adds nothing to earned_.
    for (const Entry& e : entries)
        if (e.type == Type::Bool && e.number != 0 && std::regex_match(e.key, kept)) earned_.insert(e.key);
    return {};
}

}  // namespace harness
