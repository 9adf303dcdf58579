/*
 * Awake uses a slot's name twice: as the profile key that must hold 1 and as the stem of the PNG
 * to load.
 */
#include "game/custom/GetSavedTextures.h"

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Png.h"
#include "engine/store/PrefsStore.h"

namespace lurno {

void GetSavedTextures::Awake() {
    for (SavedTextureSlot& slot : textures) {
        // An unnamed or unflagged slot is skipped without a log line.
        if (slot.name.empty() || PrefsStore::GetInt(slot.name) != 1) {
            continue;
        }
        const PngResult loaded = Png::Load(DataFolder::Root() / (slot.name + ".png"));
        if (!loaded.ok()) {
            Log::Warning("GetSavedTextures: {} keeps its texture: {}", slot.name, loaded.error);
            continue;
        }
        slot.texture = Texture2D::FromImage(loaded.image, false);
    }
}

}  // namespace lurno
