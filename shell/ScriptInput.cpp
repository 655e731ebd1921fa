#include "shell/ScriptInput.h"

#include <fcntl.h>     // Required for: open(), O_NONBLOCK
#include <poll.h>      // Required for: poll()
#include <sys/stat.h>  // Required for: fstat(), S_ISDIR
#include <unistd.h>    // Required for: read(), close()

#include <cerrno>
#include <cstring>
#include <ios>

#include "shell/HeadlessSession.h"

namespace shell {
namespace {
// How long one wait for input lasts before the stop signal is looked at again: one frame.
constexpr int kWaitMilliseconds = 16;
}  // namespace

std::unique_ptr<ScriptInput> ScriptInput::open(const std::string& path, std::string& error) {
    // Without O_NONBLOCK, opening a FIFO blocks until someone opens it for writing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "it is a directory" : std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<ScriptInput>(new ScriptInput(fd));
}

ScriptInput::~ScriptInput() {
    ::close(fd_);
}

ScriptInput::int_type ScriptInput::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    while (!HeadlessSession::stopRequested()) {
        // A FIFO no writer has opened yet polls as not ready (Linux reports its hang-up only once a
        // writer has come and gone), so the run waits for the first writer as a blocking read would.
        pollfd ready{fd_, POLLIN, 0};
        const int polled = poll(&ready, 1, kWaitMilliseconds);
        if (polled < 0 && errno != EINTR) break;
        if (polled <= 0) continue;
        const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
        if (n > 0) {
            setg(buffer_, buffer_, buffer_ + n);
            return traits_type::to_int_type(*gptr());
        }
        if (n == 0) return traits_type::eof();
        if (errno != EAGAIN && errno != EINTR) throw std::ios_base::failure(std::strerror(errno));
    }
    return traits_type::eof();
}

}  // namespace shell
