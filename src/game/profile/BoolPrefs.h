// Booleans in the profile, stored as the integers 1 and 0. Some keys are written here and read
// elsewhere as integers compared with 1, so the integer is the truth: only 1 reads as true.
#pragma once

#include <string_view>

namespace lurno {

class BoolPrefs {
public:
    // True exactly when the key holds the integer 1; missing keys and other numbers are false.
    static bool GetBool(std::string_view key);
    // Stores 1 or 0. Always answers true: a failed write is logged by the store itself.
    static bool SetBool(std::string_view key, bool value);
};

}  // namespace lurno
