#pragma once
// The picture a share hands to the platform's share dialog: the running scene, saved as "screenshot.jpg"
// in the writable directory and overwritten by each share.
#include <string>

class ShareShot {
  public:
    ShareShot() = delete;

    static constexpr const char* kFile = "screenshot.jpg";

    // Renders the running scene into the file.
    static void save();
    // The full path save writes.
    static std::string path();
};
