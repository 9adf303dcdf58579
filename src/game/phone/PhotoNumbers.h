// The photo list kept in the profile under "photoNumbers": the numbers of the photo files,
// oldest first. The value comes back from a profile or a restored save that may be damaged, so
// it is read as untrusted: a list that cannot be a photo list (more than seven entries, a
// negative number, numbers not rising) is logged once and read as empty, and nothing else in
// the profile is touched. The files themselves are left where they are.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lurno {

class PhotoNumbers {
public:
    static constexpr int kMaxPhotos = 7;

    // The list as stored, or empty (after a log line) when it is not a photo list.
    static std::vector<int32_t> Load();
    static void Store(std::span<const int32_t> numbers);
    // True for at most seven non-negative numbers, each above the one before.
    static bool IsValid(std::span<const int32_t> numbers);
};

}  // namespace lurno
