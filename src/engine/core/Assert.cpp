/*
 * Writes the failure to the log first, since abort ends the process without returning to the
 * caller.
 */
#include "engine/core/Assert.h"

#include <cstdlib>

namespace lurno::detail {

void AssertionFailed(std::string_view condition, std::string_view message, std::string_view file,
                     int line) {
    Log::Error("assertion failed: {}: {} ({}:{})", condition, message, file, line);
    std::abort();
}

}  // namespace lurno::detail
