/*
 * Runs saving and loading as coroutines that share `decalsDB` and `running_`; the busy check on
 * `running_` keeps the two from overlapping. Both copy the car's name before their first wait and
 * check the `texturePainter` handle again after each one, since the painter may be gone by then.
 * Saving goes from the list items' records to the file, then to the car's readable flag; loading
 * tests that flag first and hands the records to the painter in stored order.
 */
#include "game/custom/XMLSaveLoadDecalProps.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/ui/Text.h"
#include "game/custom/DecalLayoutFile.h"
#include "game/custom/TexturePainter.h"
#include "game/profile/BoolPrefs.h"

namespace lurno {

void XMLSaveLoadDecalProps::Awake() {
    xMLSaveLoad = this;
}

void XMLSaveLoadDecalProps::SaveItems() {
    LURNO_FAIL_IF(isBusy(), "XMLSaveLoadDecalProps: a layout is being written or read already");
    running_ = StartSequence(WriteLayout());
}

void XMLSaveLoadDecalProps::LoadItems() {
    LURNO_FAIL_IF(isBusy(), "XMLSaveLoadDecalProps: a layout is being written or read already");
    running_ = StartSequence(ReadLayout());
}

Sequence XMLSaveLoadDecalProps::WriteLayout() {
    TexturePainter* painter = texturePainter.Get();
    if (painter == nullptr || painter->carName.empty()) {
        Log::Warning("XMLSaveLoadDecalProps: there is no painter or no car to save");
        co_return;
    }
    const std::string car = painter->carName;
    decalsDB.clear();
    // A copy of the handles, so a list that changes during the waits cannot break the loop; an
    // item with no record is left out of the layout.
    const std::vector<Handle<GameObject>> items = painter->decalsListofCar;
    for (const Handle<GameObject>& item : items) {
        if (const DecalProperties* properties = painter->RecordOf(item)) {
            decalsDB.push_back(properties->record);
        }
        co_await NextFrame();
        if (!texturePainter) {
            co_return;
        }
    }
    // Written before the painter lets go of its decals; a file that cannot be replaced keeps the
    // old layout, and its flag, which still describes it.
    if (DataFolder::Ensure() && DecalLayoutFile::Save(decalsDB, DecalLayoutFile::FileOf(car))) {
        // An empty layout clears the flag, so the next load returns before it opens the file.
        BoolPrefs::SetBool(DecalLayoutFile::ReadableKey(car), !decalsDB.empty());
    }
    painter->RemoveAll(true);
}

Sequence XMLSaveLoadDecalProps::ReadLayout() {
    TexturePainter* painter = texturePainter.Get();
    if (painter == nullptr || painter->carName.empty()) {
        Log::Warning("XMLSaveLoadDecalProps: there is no painter or no car to load");
        co_return;
    }
    const std::string car = painter->carName;
    if (!BoolPrefs::GetBool(DecalLayoutFile::ReadableKey(car))) {
        co_return;
    }
    decalsDB = DecalLayoutFile::Load(DecalLayoutFile::FileOf(car));
    for (size_t i = 0; i < decalsDB.size(); ++i) {
        painter = texturePainter.Get();
        if (painter == nullptr) {
            co_return;
        }
        if (!painter->AddRecordedDecal(decalsDB[i])) {
            Log::Warning(
                "XMLSaveLoadDecalProps: the layout of {} stops at decal {}: no template "
                "{}/{}",
                car, i, decalsDB[i].decalCategory, decalsDB[i].decalName);
            // Leaves the loop but not the sequence: if the record at index 3 of 5 fails, decals 0
            // to 2 stay and the counter below is still refreshed.
            break;
        }
        co_await NextFrame();
    }
    if (TexturePainter* live = texturePainter.Get()) {
        if (Text* counter = live->decalsCount_Text.Get()) {
            counter->text = std::to_string(live->decalsCount) + "/" +
                            std::to_string(TexturePainter::kMaxDecalsCount);
        }
    }
}

}  // namespace lurno
