#pragma once
// Durable text values by key that the platform itself keeps for the game: the browser's storage for the
// page. Platforms that give the game a writable directory keep the store in a file there instead.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::keyValueStorage {

// Whether the platform keeps such values here and now (a browser may refuse them, in a private window). A
// storage that is full is still there: what it holds can be read.
bool available();
// Every key that starts with prefix, with its value, in no particular order. A value that is no text (a NUL
// or half of a UTF-16 pair in it, in the key or the value) comes without its value, and its key with each
// such character as U+FFFD.
std::vector<std::pair<std::string, std::optional<std::string>>> entries(std::string_view prefix);
// Stores one value so that it lasts once the call returns; false, with the reason in error, when it cannot.
bool write(const std::string& key, const std::string& value, std::string& error);
// Stores every item in one pass over the page's storage and one transaction of its mirror, so that all of
// them last once the call returns; false, with the reason in error and none of them changed, when it cannot.
bool writeAll(const std::vector<std::pair<std::string, std::string>>& items, std::string& error);
// Puts items in place of every key that starts with prefix, in one step of the page (and one transaction
// of its mirror); false, with the reason in error and nothing changed, when it cannot.
bool replaceAll(std::string_view prefix, const std::vector<std::pair<std::string, std::string>>& items,
                std::string& error);

}  // namespace engine::keyValueStorage
