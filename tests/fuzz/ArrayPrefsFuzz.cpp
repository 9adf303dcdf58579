// Base64 and the array values of the profile, which a damaged profile or a restored save can
// hold in any form. Decoding is canonical (what decodes encodes back to the same text), and an
// array value of any text reads as an array or as empty, never as anything else.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/store/Base64.h"
#include "engine/store/PrefsStore.h"
#include "game/profile/ArrayPrefs.h"

namespace {

constexpr std::string_view kKey = "FuzzArray";
constexpr std::string_view kCopyKey = "FuzzArrayCopy";

lurno::fuzz::ScratchFolder& Folder() {
    static lurno::fuzz::ScratchFolder folder("array_prefs");
    return folder;
}

void ReadAsEveryKind(std::string_view text) {
    using lurno::ArrayPrefs;
    lurno::PrefsStore::SetString(kKey, text);
    const std::vector<int32_t> ints = ArrayPrefs::GetIntArray(kKey);
    (void)ArrayPrefs::GetBoolArray(kKey);
    (void)ArrayPrefs::GetColor(kKey);
    if (!ints.empty()) {
        ArrayPrefs::SetIntArray(kCopyKey, ints);
        FUZZ_CHECK(ArrayPrefs::GetIntArray(kCopyKey) == ints, "an int array did not read back");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FUZZ_CHECK(lurno::PrefsStore::Open(Folder().Path() / "profile.db"), "cannot open the profile");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using lurno::Base64;
    const std::string_view text = lurno::fuzz::AsText(data, size);
    const std::span<const uint8_t> bytes(data, size);

    const std::optional<std::vector<uint8_t>> decoded = Base64::Decode(text);
    if (decoded) {
        FUZZ_CHECK(Base64::Encode(*decoded) == text, "decoded text is not canonical");
    }
    const std::string encoded = Base64::Encode(bytes);
    const std::optional<std::vector<uint8_t>> back = Base64::Decode(encoded);
    FUZZ_CHECK(back && std::equal(back->begin(), back->end(), bytes.begin(), bytes.end()),
               "encoded bytes do not decode back");

    // The input as the text of a value, and its bytes as the block inside one.
    ReadAsEveryKind(text);
    ReadAsEveryKind(encoded);
    return 0;
}
