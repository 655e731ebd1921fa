// After a killed run: every store write the game had seen return (its trace, see
// UserDefaults::setWriteTrace) is in the store file as the next launch opens it. The one write under way
// at the kill may have landed or not; when it set several keys at once, it landed for all of them or none.
//
//   check_writes TRACE STORE        exit 0 when all is there, 1 naming what is missing, 2 on bad use
//   check_writes --trace-of STORE   prints the store's every value as returned writes, the trace a game that
//                                   starts from this store (a backup put in place of a lost one) begins with
#include <sqlite3.h>

#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Type and value are compared together, so the same text stored under another type counts as a
// lost write.
struct Value {
    std::string type, value;
    bool operator==(const Value&) const = default;
};

// Backslash n and backslash t become newline and tab, and any other escaped character stands for
// itself, a backslash included. A lone backslash at the end is kept. Fields are split first and
// unescaped after, so a tab inside a value is not taken for a separator.
std::string unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    return out;
}

// Empty fields are kept: a line with three tabs gives four parts even when the value after the
// last tab is empty.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        parts.push_back(line.substr(start, tab - start));
    parts.push_back(line.substr(start));
    return parts;
}

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\\' ? "\\\\" : c == '\n' ? "\\n" : c == '\t' ? "\\t" : std::string(1, c);
    return out;
}

int printTraceOf(const char* path) {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "SELECT key, type, value FROM entries", -1, &select, nullptr) != SQLITE_OK) {
        std::cerr << "check_writes: cannot read " << path << ": " << sqlite3_errmsg(db) << "\n";
        sqlite3_close(db);
        return 1;
    }
    while (sqlite3_step(select) == SQLITE_ROW) {
        auto text = [&](int column) {
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(select, column));
            return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(select, column)))
                         : std::string();
        };
        std::cout << "B\t" << escaped(text(0)) << "\t" << text(1) << "\t" << escaped(text(2)) << "\nD\n";
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--trace-of") return printTraceOf(argv[2]);
    if (argc != 3) {
        std::cerr << "usage: check_writes TRACE STORE | --trace-of STORE\n";
        return 2;
    }
    std::ifstream trace(argv[1], std::ios::binary);
    if (!trace) {
        std::cerr << "check_writes: cannot read " << argv[1] << "\n";
        return 2;
    }
    std::map<std::string, Value> returned;
    // The write under way: one key, or the keys of a write of several ("T\t<count>") read so far.
    std::vector<std::pair<std::string, Value>> underWay;
    size_t batchSize = 0;
    long long writes = 0;
    std::string line;
    while (std::getline(trace, line)) {
        if (line == "D") {
            for (const auto& [key, value] : underWay) returned[key] = value;
            if (!underWay.empty()) ++writes;
            underWay.clear();
            batchSize = 0;
        } else if (line.rfind("T\t", 0) == 0) {
            underWay.clear();
            batchSize = std::stoul("0" + line.substr(2));
        } else if (line.rfind("B\t", 0) == 0) {
            const std::vector<std::string> parts = split(line);
            const bool inBatch = batchSize > 0 && underWay.size() < batchSize;
            if (!inBatch) {
                underWay.clear();
                batchSize = 0;
            }
            // A line cut by the kill is the write under way, unfinished.
            if (parts.size() == 4)
                underWay.emplace_back(unescape(parts[1]), Value{parts[2], unescape(parts[3])});
            else
                underWay.clear();
        }
    }
    // A write of several keys cut short in its trace had not started.
    if (batchSize > 0 && underWay.size() < batchSize) underWay.clear();

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[2], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::cerr << "check_writes: cannot open " << argv[2] << ": " << sqlite3_errmsg(db) << "\n";
        return 1;
    }
    std::map<std::string, Value> stored;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM entries", -1, &select, nullptr) != SQLITE_OK) {
        std::cerr << "check_writes: " << argv[2] << " has no entries: " << sqlite3_errmsg(db) << "\n";
        return 1;
    }
    while (sqlite3_step(select) == SQLITE_ROW) {
        auto text = [&](int column) {
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(select, column));
            return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(select, column)))
                         : std::string();
        };
        stored[text(0)] = {text(1), text(2)};
    }
    sqlite3_finalize(select);
    sqlite3_close(db);

    const auto holds = [&](const std::string& key, const Value& value) {
        const auto found = stored.find(key);
        return found != stored.end() && found->second == value;
    };
    const auto newUnderWay = [&](const std::string& key) {
        for (const auto& [candidate, value] : underWay)
            if (candidate == key && holds(key, value)) return true;
        return false;
    };
    int missing = 0;
    for (const auto& [key, value] : returned) {
        if (holds(key, value) || newUnderWay(key)) continue;
        auto found = stored.find(key);
        if (++missing <= 10)
            std::cerr << "check_writes: \"" << key << "\" was written as " << value.type << " " << value.value
                      << " and the store holds "
                      << (found == stored.end() ? "nothing" : found->second.type + " " + found->second.value)
                      << "\n";
    }
    // Of a write of several keys under way, the keys it changes hold their new values all or none.
    if (underWay.size() > 1) {
        int landed = 0;
        int notLanded = 0;
        for (const auto& [key, value] : underWay) {
            const auto before = returned.find(key);
            if (before != returned.end() && before->second == value) continue;
            (holds(key, value) ? landed : notLanded)++;
        }
        if (landed > 0 && notLanded > 0) {
            std::cerr << "check_writes: the write of " << underWay.size() << " keys under way landed for "
                      << landed << " of the " << landed + notLanded << " it changes\n";
            ++missing;
        }
    }
    if (missing > 0) {
        std::cerr << "check_writes: " << missing << " of " << returned.size()
                  << " keys lost their last write\n";
        return 1;
    }
    std::cout << writes << " returned writes over " << returned.size() << " keys all present\n";
    return 0;
}
