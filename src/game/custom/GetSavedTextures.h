// Puts saved body textures into shared texture slots when it is created: each slot is named
// car + "_Texture", and is filled from that car's body texture file when the profile says the
// file was written. A slot whose file is missing or damaged keeps its texture (logged) and the
// other slots still load.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Texture2D.h"

namespace lurno {

struct SavedTextureSlot {
    std::string name;  // car + "_Texture"
    TextureRef texture;
};

class GetSavedTextures : public Component {
    LURNO_COMPONENT(GetSavedTextures)
public:
    std::array<SavedTextureSlot, 3> textures;  // CarTexture1 to CarTexture3

protected:
    void Awake() override;
};

}  // namespace lurno
