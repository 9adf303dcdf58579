/*
 * Keeps the photo list as an int array preference and checks it when it is read, not when it is
 * written: Store saves whatever it is given, so a list that breaks the rules is noticed, and
 * dropped, only by the next Load.
 */
#include "game/phone/PhotoNumbers.h"

#include "engine/core/Log.h"
#include "game/profile/ArrayPrefs.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {

std::vector<int32_t> PhotoNumbers::Load() {
    std::vector<int32_t> numbers = ArrayPrefs::GetIntArray(ProfileKeys::kPhotoNumbers);
    if (!IsValid(numbers)) {
        Log::Warning("Phone: \"{}\" holds {} entries that are not a photo list; no photos shown",
                     ProfileKeys::kPhotoNumbers, numbers.size());
        numbers.clear();
    }
    return numbers;
}

void PhotoNumbers::Store(std::span<const int32_t> numbers) {
    ArrayPrefs::SetIntArray(ProfileKeys::kPhotoNumbers, numbers);
}

bool PhotoNumbers::IsValid(std::span<const int32_t> numbers) {
    if (numbers.size() > static_cast<size_t>(kMaxPhotos)) {
        return false;
    }
    for (size_t i = 0; i < numbers.size(); ++i) {
        // Strictly rising, so a duplicate fails too: {3, 3} is refused while {0, 4} passes.
        if (numbers[i] < 0 || (i > 0 && numbers[i] <= numbers[i - 1])) {
            return false;
        }
    }
    return true;
}

}  // namespace lurno
