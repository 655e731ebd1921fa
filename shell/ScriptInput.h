#pragma once
// The headless script as a stream that a stop signal can interrupt: a pipe or FIFO that no one writes to
// would otherwise hold the run in a blocking read, deaf to SIGTERM, for as long as it stays silent.
#include <memory>
#include <streambuf>
#include <string>

namespace shell {

class ScriptInput : public std::streambuf {
  public:
    // Opens path for reading without waiting for a FIFO's writer; null with the reason in error when it
    // cannot be read (missing, a directory, no permission).
    static std::unique_ptr<ScriptInput> open(const std::string& path, std::string& error);
    ~ScriptInput() override;
    ScriptInput(const ScriptInput&) = delete;
    ScriptInput& operator=(const ScriptInput&) = delete;

  protected:
    // Waits for more text a frame at a time, and reads as the end once a stop signal has come. A read
    // error throws, which leaves the stream bad, so the run says it could not read the script.
    int_type underflow() override;

  private:
    explicit ScriptInput(int fd) : fd_(fd) {}

    int fd_;
    char buffer_[4096];
};

}  // namespace shell
