// The command line: the input is split at zero bytes into arguments. Any arguments start the
// game with options in range, or leave with 0 (help, version) or the usage error.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/CommandLine.h"

namespace {

constexpr size_t kMaxArguments = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using lurno::CommandLine;
    using lurno::LaunchOptions;
    std::vector<std::string> words{"lurno"};
    std::string_view rest = lurno::fuzz::AsText(data, size);
    while (!rest.empty() && words.size() < kMaxArguments) {
        const size_t end = rest.find('\0');
        words.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    std::vector<const char*> argv;
    for (const std::string& word : words) {
        argv.push_back(word.c_str());
    }
    argv.push_back(nullptr);

    std::ostringstream out;
    std::ostringstream err;
    const lurno::CommandLineResult result =
        CommandLine::Parse(static_cast<int>(words.size()), argv.data(), out, err);
    if (!result.options) {
        FUZZ_CHECK(result.exitCode == 0 || result.exitCode == CommandLine::kUsageError,
                   "an exit status other than 0 or the usage error");
        FUZZ_CHECK(result.exitCode == 0 || !err.str().empty(), "an error without a message");
        return 0;
    }
    const LaunchOptions& options = *result.options;
    FUZZ_CHECK(options.fps >= 1 && options.fps <= LaunchOptions::kMaxFps,
               "a frame rate out of range");
    return 0;
}
