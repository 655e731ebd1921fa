#pragma once
// Fills the disk of one directory for as long as it lives (the program links tests/support/FullDisk.cpp):
// every write to a file there fails with ENOSPC until free() or the end of the scope.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

// In tests/support/FullDisk.cpp: the directory takes that many more writes and is full from the next one
// on (-1: only the flag file fills it).
extern "C" void ostrenaFullDiskAfterWrites(long writes);

class FullDiskSwitch {
  public:
    // flag is a file outside dir that stands for "the disk is full" while it exists.
    FullDiskSwitch(const std::string& dir, std::string flag) : flag_(std::move(flag)) {
        setenv("OSTRENA_FULL_DISK_DIR", dir.c_str(), 1);
        setenv("OSTRENA_FULL_DISK_FLAG", flag_.c_str(), 1);
        fill();
    }
    ~FullDiskSwitch() {
        free();
        unsetenv("OSTRENA_FULL_DISK_DIR");
        unsetenv("OSTRENA_FULL_DISK_FLAG");
    }
    FullDiskSwitch(const FullDiskSwitch&) = delete;
    FullDiskSwitch& operator=(const FullDiskSwitch&) = delete;

    void fill() { std::ofstream(flag_) << "full"; }
    void free() {
        std::remove(flag_.c_str());
        ostrenaFullDiskAfterWrites(-1);
    }
    // Room for exactly writes more writes (each write call to a file there counts), then full: a fault at
    // a chosen moment inside a run of writes.
    void fillAfterWrites(long writes) {
        free();
        ostrenaFullDiskAfterWrites(writes);
    }

  private:
    std::string flag_;
};
