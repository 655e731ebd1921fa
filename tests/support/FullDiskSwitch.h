#pragma once
// Fills the disk of one directory for as long as it lives (the program links tests/support/FullDisk.cpp):
// every write to a file there fails with ENOSPC until free() or the end of the scope.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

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
    void free() { std::remove(flag_.c_str()); }

  private:
    std::string flag_;
};
