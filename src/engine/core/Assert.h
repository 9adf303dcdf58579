// The first two of the three error tiers.
//
// LURNO_ASSERT(condition, message, ...) is for programmer misuse: a call the code must never
// make (a null handle dereferenced, a gear asked for that the gearbox cannot have). It writes
// "assertion failed: <condition>: <message> (<file>:<line>)" to the log and aborts, in every
// build, so that a test or a scripted run stops at the fault instead of reading garbage after it.
//
// LURNO_FAIL_IF(condition, ...) and LURNO_FAIL_IF_V(condition, value, ...) are for bad content
// or bad input: one warning line (a fmt format and its arguments; name the component and the
// object), then the calling function returns (with `value` in the _V form), so play goes on.
#pragma once

#include <fmt/format.h>

#include <string_view>

#include "engine/core/Log.h"

namespace lurno::detail {

// Logs the failed assertion and aborts; never returns.
[[noreturn]] void AssertionFailed(std::string_view condition, std::string_view message,
                                  std::string_view file, int line);

}  // namespace lurno::detail

#define LURNO_ASSERT(condition, ...)                                                           \
    do {                                                                                       \
        if (!(condition)) [[unlikely]] {                                                       \
            ::lurno::detail::AssertionFailed(#condition, ::fmt::format(__VA_ARGS__), __FILE__, \
                                             __LINE__);                                        \
        }                                                                                      \
    } while (false)

#define LURNO_FAIL_IF(condition, ...)           \
    do {                                        \
        if (condition) [[unlikely]] {           \
            ::lurno::Log::Warning(__VA_ARGS__); \
            return;                             \
        }                                       \
    } while (false)

#define LURNO_FAIL_IF_V(condition, value, ...)  \
    do {                                        \
        if (condition) [[unlikely]] {           \
            ::lurno::Log::Warning(__VA_ARGS__); \
            return value;                       \
        }                                       \
    } while (false)
