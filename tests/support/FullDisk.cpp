// A disk that fills up on demand, for the tests of a full disk where no small file system can be mounted.
// Linked into a test program, or preloaded into the game (LD_PRELOAD), it makes every write to a file in
// the directory $OSTRENA_FULL_DISK_DIR fail with ENOSPC while the file $OSTRENA_FULL_DISK_FLAG exists, as
// a full file system does: writes, file growth and copies. Without both variables it changes nothing.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Writes the directory still takes before it is full, when a test fills it at an exact moment; -1 when not.
long writesLeft = -1;

bool isFull(int fd) {
    const char* dir = std::getenv("OSTRENA_FULL_DISK_DIR");
    const char* flag = std::getenv("OSTRENA_FULL_DISK_FLAG");
    if (!dir || !*dir || !flag || !*flag) return false;
    struct stat seen {};
    if (::stat(flag, &seen) != 0 && writesLeft < 0) return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0) return false;
    target[n] = '\0';
    char real[4096];
    const std::string prefix = std::string(::realpath(dir, real) ? real : dir) + "/";
    if (std::strncmp(target, prefix.c_str(), prefix.size()) != 0) return false;
    if (::stat(flag, &seen) == 0 || writesLeft == 0) return true;
    --writesLeft;
    return false;
}

// Only a write that adds bytes needs room: a file cut shorter never fails on a full disk.
bool grows(int fd, off_t length) {
    struct stat file {};
    return ::fstat(fd, &file) != 0 || length > file.st_size;
}

template <class Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

void ostrenaFullDiskAfterWrites(long writes) {
    writesLeft = writes;
}

ssize_t write(int fd, const void* data, size_t size) {
    static auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    if (size > 0 && isFull(fd)) return errno = ENOSPC, -1;
    return real(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    static auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    if (size > 0 && isFull(fd)) return errno = ENOSPC, -1;
    return real(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
    static auto real = next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    if (size > 0 && isFull(fd)) return errno = ENOSPC, -1;
    return real(fd, data, size, offset);
}

ssize_t writev(int fd, const struct iovec* parts, int count) {
    static auto real = next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    if (count > 0 && isFull(fd)) return errno = ENOSPC, -1;
    return real(fd, parts, count);
}

int ftruncate(int fd, off_t length) {
    static auto real = next<int (*)(int, off_t)>("ftruncate");
    if (isFull(fd) && grows(fd, length)) return errno = ENOSPC, -1;
    return real(fd, length);
}

int ftruncate64(int fd, off64_t length) {
    static auto real = next<int (*)(int, off64_t)>("ftruncate64");
    if (isFull(fd) && grows(fd, static_cast<off_t>(length))) return errno = ENOSPC, -1;
    return real(fd, length);
}

int fallocate(int fd, int mode, off_t offset, off_t length) {
    static auto real = next<int (*)(int, int, off_t, off_t)>("fallocate");
    if (isFull(fd)) return errno = ENOSPC, -1;
    return real(fd, mode, offset, length);
}

int fallocate64(int fd, int mode, off64_t offset, off64_t length) {
    static auto real = next<int (*)(int, int, off64_t, off64_t)>("fallocate64");
    if (isFull(fd)) return errno = ENOSPC, -1;
    return real(fd, mode, offset, length);
}

int posix_fallocate(int fd, off_t offset, off_t length) {
    static auto real = next<int (*)(int, off_t, off_t)>("posix_fallocate");
    if (isFull(fd)) return ENOSPC;
    return real(fd, offset, length);
}

int posix_fallocate64(int fd, off64_t offset, off64_t length) {
    static auto real = next<int (*)(int, off64_t, off64_t)>("posix_fallocate64");
    if (isFull(fd)) return ENOSPC;
    return real(fd, offset, length);
}

ssize_t sendfile(int out, int in, off_t* offset, size_t count) {
    static auto real = next<ssize_t (*)(int, int, off_t*, size_t)>("sendfile");
    if (count > 0 && isFull(out)) return errno = ENOSPC, -1;
    return real(out, in, offset, count);
}

ssize_t sendfile64(int out, int in, off64_t* offset, size_t count) {
    static auto real = next<ssize_t (*)(int, int, off64_t*, size_t)>("sendfile64");
    if (count > 0 && isFull(out)) return errno = ENOSPC, -1;
    return real(out, in, offset, count);
}

ssize_t copy_file_range(int in, off64_t* inOffset, int out, off64_t* outOffset, size_t count,
                        unsigned int flags) {
    static auto real =
        next<ssize_t (*)(int, off64_t*, int, off64_t*, size_t, unsigned int)>("copy_file_range");
    if (count > 0 && isFull(out)) return errno = ENOSPC, -1;
    return real(in, inOffset, out, outOffset, count, flags);
}

}  // extern "C"
