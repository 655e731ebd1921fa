/*
 * Two helpers whose lifetime does the work. ScratchDirectory makes a directory on construction,
 * hands out paths inside it and deletes it on destruction. LogCapture puts itself in as the log
 * sink and keeps the lines until it goes. A test holds both as locals or fixture members, so each
 * must outlive the code that uses its paths or writes to its sink.
 */
#pragma once
// Helpers for the service tests: a scratch directory removed afterwards, and a capture of the log.
#include <gtest/gtest.h>
#include <stdlib.h>  // Required for: mkdtemp()

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::testing {

class ScratchDirectory {
  public:
    ScratchDirectory() {
        // mkdtemp overwrites the X's in place, so pattern needs to be a writable string and holds
        // the real name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "ostrena-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot create a scratch directory";
        path_ = pattern;
    }
    ~ScratchDirectory() {
        // With an error code, a failed removal is ignored instead of throwing out of a destructor,
        // which would end the process.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the directory while the other object still uses it.
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    // Writes content to name (creating its directories) and returns the full path.
    std::string write(const std::string& name, const std::string& content) const {
        const std::string full = file(name);
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the path is returned.
        std::ofstream(full, std::ios::binary) << content;
        return full;
    }

  private:
    std::string path_;
};

// Collects every log line while alive.
class LogCapture {
  public:
    LogCapture() {
        // The sink keeps this pointer, which is why the class cannot be copied and the destructor
        // must take the sink out.
        setLogSink([this](LogLevel, const std::string& line) { lines_.push_back(line); });
    }
    ~LogCapture() { setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    int countContaining(const std::string& text) const {
        int count = 0;
        // Counts lines, not occurrences: a line holding text twice adds one.
        for (const std::string& line : lines_) count += line.find(text) != std::string::npos;
        return count;
    }
    std::string all() const {
        std::string joined;
        for (const std::string& line : lines_) joined += line + "\n";
        return joined;
    }

  private:
    std::vector<std::string> lines_;
};

}  // namespace engine::testing
