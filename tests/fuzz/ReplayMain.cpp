// Runs a fuzz target's LLVMFuzzerTestOneInput over saved inputs as an ordinary test program:
//
//   nv_fuzz_<target> <file or folder>...
//
// A folder's files run in name order; hidden ones such as ".gitkeep" are passed over. Each input
// runs in a process of its own, so that one that crashes, leaks, hangs or takes too much memory
// is named and the others still run; the program fails when any input did.

#include "support/ChildProcess.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// The limits scripts/fuzz gives libFuzzer: an input that runs longer hangs, one that needs more
// memory is out of memory. Far above what any reader needs for these small inputs, also in a
// sanitizer build on a busy machine.
constexpr int kInputLimitMs = 10000;
constexpr long kMemoryLimitMb = 2048;

constexpr char kOneInput[] = "--one";

std::vector<std::filesystem::path> InputsOf(const std::filesystem::path& argument) {
    if (!std::filesystem::is_directory(argument))
        return {argument};
    std::vector<std::filesystem::path> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(argument)) {
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.'))
            inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

// The child's part: one input, then the peak memory it took.
int RunOne(const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        std::fprintf(stderr, "replay: cannot read %s\n", path);
        return 1;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long peakMb = usage.ru_maxrss / 1024;
    if (peakMb > kMemoryLimitMb) {
        std::fprintf(stderr, "replay: %s took %ld MB, more than %ld MB\n", path, peakMb, kMemoryLimitMb);
        return 1;
    }
    return 0;
}

// Why the input failed, empty when it did not.
std::string FailureOf(const std::filesystem::path& input) {
    ChildProcess child(QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()),
                       {QString::fromLatin1(kOneInput), QString::fromStdString(input.string())});
    const std::optional<int> exit = child.WaitForExit(kInputLimitMs);
    if (!exit) {
        child.Stop();
        return "still ran after " + std::to_string(kInputLimitMs / 1000) + " s";
    }
    if (*exit < 0)
        return "ended by signal " + std::to_string(-*exit);
    if (*exit > 0)
        return "exit status " + std::to_string(*exit);
    return {};
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kOneInput) == 0)
        return RunOne(argv[2]);
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        if (!std::filesystem::exists(argv[i])) {
            std::fprintf(stderr, "replay: no input at %s\n", argv[i]);
            return 1;
        }
        const std::vector<std::filesystem::path> found = InputsOf(argv[i]);
        inputs.insert(inputs.end(), found.begin(), found.end());
    }
    // The inputs' private homes go in here, so that a child stopped in a hang leaves nothing.
    const QTemporaryDir scratch;
    if (!scratch.isValid() || !qputenv("TMPDIR", QFile::encodeName(scratch.path()))) {
        std::fprintf(stderr, "replay: no temporary folder\n");
        return 1;
    }
    std::vector<std::string> failures;
    for (const std::filesystem::path& input : inputs) {
        const std::string failure = FailureOf(input);
        std::fprintf(stderr, "replay: %s: %s\n", input.c_str(), failure.empty() ? "passed" : failure.c_str());
        if (!failure.empty())
            failures.push_back(input.string() + ": " + failure);
    }
    std::fprintf(stderr, "replay: %zu inputs, %zu failed\n", inputs.size(), failures.size());
    for (const std::string& failure : failures)
        std::fprintf(stderr, "replay: FAILED %s\n", failure.c_str());
    return failures.empty() ? 0 : 1;
}
