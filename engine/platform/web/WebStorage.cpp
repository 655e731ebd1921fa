// The page's localStorage: synchronous, so a value is the browser's to keep once setItem returns, and a
// reload, a closed tab or a new visit finds it. Each write also goes to a durable IndexedDB mirror with a
// running count, so a browser killed before it saved its localStorage loses nothing either (see
// WebStorage.pre.js, which brings the two level before the game starts).
#include <emscripten.h>

#include <cstdlib>

#include "engine/core/Json.h"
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
            const count = ostrenaCountWrite(mirror);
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
        return ostrenaStorageFailure(e);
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
            const count = ostrenaCountWrite(mirror);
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
        return ostrenaStorageFailure(e);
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

namespace {
// The items as the JSON array of [key, value] pairs the page's functions parse.
std::string itemsJson(const std::vector<std::pair<std::string, std::string>>& items) {
    std::string json = "[";
    for (const auto& [key, value] : items)
        json += (json.size() > 1 ? "," : "") + ("[" + jsonQuoted(key) + "," + jsonQuoted(value) + "]");
    return json + "]";
}

// True when the page wrote; else the browser's reason goes to error.
bool written(char* reason, std::string& error) {
    if (!reason) return true;
    error = reason;
    std::free(reason);
    return false;
}
}  // namespace

// One key is a batch of one: setItem either writes it or leaves the old value, so nothing is put back.
bool write(const std::string& key, const std::string& value, std::string& error) {
    return writeAll({{key, value}}, error);
}

bool writeAll(const std::vector<std::pair<std::string, std::string>>& items, std::string& error) {
    if (items.empty()) return true;
    return written(webStorageWriteAll(itemsJson(items).c_str()), error);
}

bool replaceAll(std::string_view prefix, const std::vector<std::pair<std::string, std::string>>& items,
                std::string& error) {
    return written(webStorageReplaceAll(std::string(prefix).c_str(), itemsJson(items).c_str()), error);
}

}  // namespace engine::keyValueStorage
