// The decal layout file of a car, which a player can edit or another program damage. Any bytes
// give a list of sound decals (each within the reader's limits) or none, and what is read
// writes back and reads again as the same list, so a layout never drifts from save to save.
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/Log.h"
#include "game/custom/DecalLayoutFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using lurno::DecalLayoutFile;
    using lurno::DecalRecord;
    static const bool quiet = (lurno::Log::SetQuiet(true), true);
    (void)quiet;
    const std::vector<DecalRecord> decals =
        DecalLayoutFile::Parse(std::span<const uint8_t>(data, size), "fuzz.xml");
    for (const DecalRecord& decal : decals) {
        FUZZ_CHECK(!decal.decalName.empty() && !decal.decalCategory.empty(),
                   "a decal without a name or category");
        FUZZ_CHECK(
            decal.sortingOrder >= 0 && decal.sortingOrder <= DecalLayoutFile::kMaxSortingOrder,
            "a sorting order out of range");
        for (int i = 0; i < 4; ++i) {
            FUZZ_CHECK(decal.color[i] >= 0.0f && decal.color[i] <= 1.0f,
                       "a colour channel outside 0 to 1");
        }
        for (int i = 0; i < 2; ++i) {
            FUZZ_CHECK(std::abs(decal.positionVector3[i]) <= DecalLayoutFile::kMaxCanvasOffset,
                       "a decal off the canvas");
            FUZZ_CHECK(std::isfinite(decal.scaleVector3[i]) && decal.scaleVector3[i] > 0.0f,
                       "a scale that is not a size");
        }
    }
    const std::string written = DecalLayoutFile::Write(decals);
    const std::vector<DecalRecord> again = DecalLayoutFile::Parse(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(written.data()), written.size()),
        "fuzz-again.xml");
    FUZZ_CHECK(again == decals, "a layout read back differs from the one written");
    return 0;
}
