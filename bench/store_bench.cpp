// Cost of one saved write: the SQLite store against rewriting a whole 600-key file and renaming it into
// place, each at the two levels of safety the game cares about (a killed process, a power loss).
// Run from a directory on the disk the game will use (OSTRENA_BENCH_DIR overrides); /tmp may be memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>   // Required for: open()
#include <unistd.h>  // Required for: write(), fsync(), close()

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/services/UserDefaults.h"

namespace {

constexpr int kKeys = 600;

std::string benchDirectory() {
    const char* chosen = std::getenv("OSTRENA_BENCH_DIR");
    const std::filesystem::path dir =
        std::filesystem::path(chosen && *chosen ? chosen : ".") / "ostrena-bench-store";
    std::filesystem::create_directories(dir);
    return dir.string();
}

std::string keyName(int i) {
    return "makePan" + std::to_string(i % kKeys) + "Time";
}

std::unique_ptr<engine::UserDefaults> filledStore(const std::string& path) {
    std::filesystem::remove(path);
    std::filesystem::remove(path + "-wal");
    std::filesystem::remove(path + "-shm");
    auto store = engine::UserDefaults::open(path);
    for (int i = 0; i < kKeys; ++i) store->setInt(keyName(i), i);
    store->flush();
    return store;
}

// The whole store as a property list, the way a user-defaults file is usually written.
std::string serialised(int changedKey, int value) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (int i = 0; i < kKeys; ++i) {
        text += "\t<key>" + keyName(i) + "</key>\n\t<integer>" + std::to_string(i == changedKey ? value : i) +
                "</integer>\n";
    }
    return text + "</dict>\n</plist>\n";
}

void rewriteAndRename(const std::string& path, const std::string& content, bool sync) {
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    const bool written = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    if (sync) ::fsync(fd);
    ::close(fd);
    if (written) std::rename(temporary.c_str(), path.c_str());
    if (sync) {
        const int dirFd = ::open(std::filesystem::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
    }
}

// One write, safe against a killed process once it returns (what every save in the game does).
void BM_StoreWrite(benchmark::State& state) {
    auto store = filledStore(benchDirectory() + "/store.sqlite");
    int i = 0;
    for (auto _ : state) {
        store->setInt(keyName(i), i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreWrite)->Unit(benchmark::kMicrosecond);

// One write followed by a flush, safe against a power loss (what going to the background adds).
void BM_StoreWriteFlushed(benchmark::State& state) {
    auto store = filledStore(benchDirectory() + "/store-flushed.sqlite");
    int i = 0;
    for (auto _ : state) {
        store->setInt(keyName(i), i);
        store->flush();
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreWriteFlushed)->Unit(benchmark::kMicrosecond);

// The whole 600-key file written to a temporary and renamed over the old one, without a sync: safe
// against a killed process only, like BM_StoreWrite.
void BM_FileRewriteRenamed(benchmark::State& state) {
    const std::string path = benchDirectory() + "/store.plist";
    int i = 0;
    for (auto _ : state) {
        rewriteAndRename(path, serialised(i % kKeys, i), false);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FileRewriteRenamed)->Unit(benchmark::kMicrosecond);

// The same with fsync of the file and its directory: safe against a power loss, like BM_StoreWriteFlushed.
void BM_FileRewriteSyncedRenamed(benchmark::State& state) {
    const std::string path = benchDirectory() + "/store-synced.plist";
    int i = 0;
    for (auto _ : state) {
        rewriteAndRename(path, serialised(i % kKeys, i), true);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FileRewriteSyncedRenamed)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(benchDirectory());
    return 0;
}
