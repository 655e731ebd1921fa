// The page's localStorage: synchronous, so a value is the browser's to keep once setItem returns, and a
// reload, a closed tab or a new visit finds it. Each write also goes to a durable IndexedDB mirror with a
// running count, so a browser killed before it saved its localStorage loses nothing either (see
// WebStorage.pre.js, which brings the two level before the game starts).
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

#include "engine/platform/KeyValueStorage.h"

namespace engine::keyValueStorage {
namespace {
// clang-format off
// Readable is enough: a storage too full for one more item still holds the save.
EM_JS(int, webStorageAvailable, (), {
    try {
        localStorage.getItem("ostrena-storage-probe");
        return 1;
    } catch (e) {
        return 0;
    }
});

// The matching keys and values as one block: for each, "v" (a value follows) or "x" (no text: a NUL or a
// lone surrogate, which UTF-8 cannot carry), the key, NUL, the value, NUL (malloc'ed; the caller frees it).
EM_JS(char*, webStorageEntries, (const char* prefixText, int* size), {
    const prefix = UTF8ToString(prefixText);
    // By code point, so a lone surrogate stands alone; NUL and U+FFFD by number, as this text is C++ too.
    const bad = (ch) => {
        const unit = ch.codePointAt(0);
        return unit === 0 || (unit >= 0xD800 && unit <= 0xDFFF);
    };
    const parts = [];
    for (let i = 0; i < localStorage.length; ++i) {
        const key = localStorage.key(i);
        if (key === null || !key.startsWith(prefix)) continue;
        const value = localStorage.getItem(key) || "";
        if (Array.from(key).some(bad) || Array.from(value).some(bad))
            parts.push("x" + Array.from(key, (ch) => (bad(ch) ? String.fromCharCode(0xFFFD) : ch)).join(""), "");
        else
            parts.push("v" + key, value);
    }
    const end = String.fromCharCode(0);
    const text = parts.map((p) => p + end).join("");
    const length = lengthBytesUTF8(text);
    const block = _malloc(length + 1);
    stringToUTF8(text, block, length + 1);
    HEAP32[size >> 2] = length;
    return block;
});

// Null when written, else the browser's reason (malloc'ed; the caller frees it).
EM_JS(char*, webStorageWrite, (const char* keyText, const char* valueText), {
    try {
        const key = UTF8ToString(keyText);
        const value = UTF8ToString(valueText);
        localStorage.setItem(key, value);
        const mirror = Module.ostrenaMirror;
        if (mirror) {
            const count = String((Number(localStorage.getItem(mirror.sequence)) || 0) + 1);
            localStorage.setItem(mirror.sequence, count);
            const items = mirror.db.transaction("items", "readwrite", { durability: "strict" }).objectStore("items");
            items.put(value, key);
            items.put(count, mirror.sequence);
        }
        return 0;
    } catch (e) {
        const reason = String(e && e.name ? e.name + ": " + e.message : e);
        const length = lengthBytesUTF8(reason) + 1;
        const block = _malloc(length);
        stringToUTF8(reason, block, length);
        return block;
    }
});

// Null when written, else the browser's reason (malloc'ed; the caller frees it). itemsText is a JSON array
// of [key, value] pairs, set in one pass and mirrored in one transaction; localStorage is put back as it
// was when one of them fails (a full quota), so they are kept all or none.
EM_JS(char*, webStorageWriteAll, (const char* itemsText), {
    const items = JSON.parse(UTF8ToString(itemsText));
    const before = items.map((pair) => [pair[0], localStorage.getItem(pair[0])]);
    try {
        items.forEach((pair) => localStorage.setItem(pair[0], pair[1]));
        const mirror = Module.ostrenaMirror;
        if (mirror) {
            const count = String((Number(localStorage.getItem(mirror.sequence)) || 0) + 1);
            localStorage.setItem(mirror.sequence, count);
            const store = mirror.db.transaction("items", "readwrite", { durability: "strict" }).objectStore("items");
            items.forEach((pair) => store.put(pair[1], pair[0]));
            store.put(count, mirror.sequence);
        }
        return 0;
    } catch (e) {
        try {
            before.forEach((pair) => (pair[1] === null ? localStorage.removeItem(pair[0]) : localStorage.setItem(pair[0], pair[1])));
        } catch (ignored) {
        }
        const reason = String(e && e.name ? e.name + ": " + e.message : e);
        const length = lengthBytesUTF8(reason) + 1;
        const block = _malloc(length);
        stringToUTF8(reason, block, length);
        return block;
    }
});

// Null when done, else the browser's reason (malloc'ed; the caller frees it). itemsText is a JSON array of
// [key, value] pairs. localStorage is put back as it was when a write fails (a full quota, say).
EM_JS(char*, webStorageReplaceAll, (const char* prefixText, const char* itemsText), {
    const prefix = UTF8ToString(prefixText);
    const items = JSON.parse(UTF8ToString(itemsText));
    const before = [];
    for (let i = 0; i < localStorage.length; ++i) {
        const key = localStorage.key(i);
        if (key.startsWith(prefix)) before.push([key, localStorage.getItem(key)]);
    }
    try {
        before.forEach((pair) => localStorage.removeItem(pair[0]));
        items.forEach((pair) => localStorage.setItem(pair[0], pair[1]));
        const mirror = Module.ostrenaMirror;
        if (mirror) {
            const count = String((Number(localStorage.getItem(mirror.sequence)) || 0) + 1);
            localStorage.setItem(mirror.sequence, count);
            const replacing = mirror.db.transaction("items", "readwrite", { durability: "strict" });
            // The page reloads onto a replaced store only once this is committed.
            Module.ostrenaMirrorWritten = new Promise((resolve) => {
                replacing.oncomplete = replacing.onabort = replacing.onerror = resolve;
            });
            const store = replacing.objectStore("items");
            before.forEach((pair) => store.delete(pair[0]));
            items.forEach((pair) => store.put(pair[1], pair[0]));
            store.put(count, mirror.sequence);
        }
        return 0;
    } catch (e) {
        try {
            for (let i = localStorage.length - 1; i >= 0; --i) {
                const key = localStorage.key(i);
                if (key.startsWith(prefix)) localStorage.removeItem(key);
            }
            before.forEach((pair) => localStorage.setItem(pair[0], pair[1]));
        } catch (ignored) {
        }
        const reason = String(e && e.name ? e.name + ": " + e.message : e);
        const length = lengthBytesUTF8(reason) + 1;
        const block = _malloc(length);
        stringToUTF8(reason, block, length);
        return block;
    }
});
// clang-format on
}  // namespace

bool available() {
    return webStorageAvailable() != 0;
}

std::vector<std::pair<std::string, std::optional<std::string>>> entries(std::string_view prefix) {
    int size = 0;
    char* block = webStorageEntries(std::string(prefix).c_str(), &size);
    std::vector<std::pair<std::string, std::optional<std::string>>> found;
    std::string_view rest(block, static_cast<size_t>(size));
    while (!rest.empty()) {
        const size_t keyEnd = rest.find('\0');
        if (keyEnd == std::string_view::npos || keyEnd == 0) break;
        const size_t valueEnd = rest.find('\0', keyEnd + 1);
        if (valueEnd == std::string_view::npos) break;
        std::string key(rest.substr(1, keyEnd - 1));
        if (rest.front() == 'v')
            found.emplace_back(std::move(key), std::string(rest.substr(keyEnd + 1, valueEnd - keyEnd - 1)));
        else
            found.emplace_back(std::move(key), std::nullopt);
        rest.remove_prefix(valueEnd + 1);
    }
    std::free(block);
    return found;
}

bool write(const std::string& key, const std::string& value, std::string& error) {
    char* reason = webStorageWrite(key.c_str(), value.c_str());
    if (!reason) return true;
    error = reason;
    std::free(reason);
    return false;
}

}  // namespace engine::keyValueStorage

namespace engine::keyValueStorage {
namespace {
// A JSON string literal for the page's JSON.parse: quotes, backslashes and control characters escaped.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The items as the JSON array of [key, value] pairs the page's functions parse.
std::string itemsJson(const std::vector<std::pair<std::string, std::string>>& items) {
    std::string json = "[";
    for (const auto& [key, value] : items)
        json += (json.size() > 1 ? "," : "") + ("[" + quoted(key) + "," + quoted(value) + "]");
    return json + "]";
}
}  // namespace

bool writeAll(const std::vector<std::pair<std::string, std::string>>& items, std::string& error) {
    if (items.empty()) return true;
    char* reason = webStorageWriteAll(itemsJson(items).c_str());
    if (!reason) return true;
    error = reason;
    std::free(reason);
    return false;
}

bool replaceAll(std::string_view prefix, const std::vector<std::pair<std::string, std::string>>& items,
                std::string& error) {
    char* reason = webStorageReplaceAll(std::string(prefix).c_str(), itemsJson(items).c_str());
    if (!reason) return true;
    error = reason;
    std::free(reason);
    return false;
}

}  // namespace engine::keyValueStorage
