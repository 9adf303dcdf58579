// The photo list kept in the profile ("photoNumbers"), which a damaged profile or a restored
// save can hold in any form: it reads as a photo list (at most seven rising, non-negative
// numbers) or as empty, never touches another key, and what it reads stores back the same.
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/store/Base64.h"
#include "engine/store/PrefsStore.h"
#include "game/phone/PhotoNumbers.h"
#include "game/profile/ProfileKeys.h"

namespace {

constexpr std::string_view kNeighbour = "Money";

lurno::fuzz::ScratchFolder& Folder() {
    static lurno::fuzz::ScratchFolder folder("photo_numbers");
    return folder;
}

void Read(std::string_view text) {
    using lurno::PhotoNumbers;
    using lurno::PrefsStore;
    PrefsStore::SetString(lurno::ProfileKeys::kPhotoNumbers, text);
    PrefsStore::SetInt(kNeighbour, 4242);
    const std::vector<int32_t> numbers = PhotoNumbers::Load();
    FUZZ_CHECK(PhotoNumbers::IsValid(numbers), "a list that is not a photo list was read");
    FUZZ_CHECK(PrefsStore::GetInt(kNeighbour) == 4242,
               "reading the photo list changed another key");
    PhotoNumbers::Store(numbers);
    FUZZ_CHECK(PhotoNumbers::Load() == numbers, "a photo list did not read back");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FUZZ_CHECK(lurno::PrefsStore::Open(Folder().Path() / "profile.db"), "cannot open the profile");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = lurno::fuzz::AsText(data, size);
    // The input as the stored text, and its bytes as the block inside one.
    Read(text);
    Read(lurno::Base64::Encode(std::span<const uint8_t>(data, size)));
    return 0;
}
