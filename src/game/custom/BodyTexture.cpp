/*
 * Keeps one PNG of body paint per car and puts it on the car's mesh along with the stored metal
 * and gloss. File name and profile keys grow from one stem, the parent object's name unless
 * carName is set. Two paths lead to a painted material: Awake wears what was saved, while
 * PrepareBodyTexture also makes and saves a default paint as long as the car's texture flag is
 * unset. Both change only the material that PaintMaterial returns, since the one first found on
 * the renderer may be shared with other cars.
 */
#include "game/custom/BodyTexture.h"

#include <optional>
#include <span>
#include <system_error>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Png.h"
#include "engine/store/PrefsStore.h"
#include "game/custom/PaintCatalogue.h"
#include "game/profile/ArrayPrefs.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {
namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

// Strips the suffix as often as it occurs, because a copy of a copy carries it twice:
// "Car(Clone)(Clone)" gives "Car".
std::string WithoutClone(std::string_view name) {
    while (name.ends_with(kCloneSuffix)) {
        name.remove_suffix(kCloneSuffix.size());
    }
    return std::string(name);
}

}  // namespace

// Without a parent the result is empty. Callers here test for that before building a key, as an
// empty stem would give all such bodies the same "_Texture" key.
std::string BodyTexture::CarNameOf(const GameObject& body) {
    const GameObject* car = body.parent();
    return car != nullptr ? WithoutClone(car->name()) : std::string();
}

std::filesystem::path BodyTexture::TextureFile(std::string_view car) {
    return DataFolder::Root() / (std::string(car) + std::string(kTextureSuffix) + ".png");
}

std::string BodyTexture::BodyColorKey(std::string_view car) {
    return std::string(car) + std::string(kBodyColorSuffix);
}

std::string BodyTexture::TextureKey(std::string_view car) {
    return std::string(car) + std::string(kTextureSuffix);
}

Material* BodyTexture::PaintMaterial(GameObject& body) {
    auto* renderer = body.GetComponent<MeshRenderer>();
    if (renderer == nullptr || renderer->materials.empty() || renderer->materials[0] == nullptr) {
        return nullptr;
    }
    // The old pointer is taken before InstanceMaterial(0) puts this car's copy in slot 0.
    // Comparing with it tells whether a copy was just made and which parts still wear the old
    // material. On later calls both pointers match and the walk over the parts is skipped.
    const Material* shared = renderer->materials[0].get();
    Material* own = renderer->InstanceMaterial(0);
    if (own != shared) {
        const MaterialRef& copy = renderer->materials[0];
        body.ForEachDescendant([&](GameObject& part) {
            if (auto* partRenderer = part.GetComponent<MeshRenderer>()) {
                for (MaterialRef& material : partRenderer->materials) {
                    if (material.get() == shared) {
                        material = copy;
                    }
                }
            }
        });
    }
    return own;
}

TextureRef BodyTexture::LoadTexture(std::string_view car) {
    const std::filesystem::path file = TextureFile(car);
    // This overload does not throw; a failed query counts as a missing file.
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        // A car never painted has none; one whose flag says it was written has lost it.
        if (BoolPrefs::GetBool(TextureKey(car))) {
            Log::Warning("BodyTexture: {} has no body texture file {}", car, file.string());
        }
        return nullptr;
    }
    const PngResult loaded = Png::Load(file);
    if (!loaded.ok()) {
        Log::Warning("BodyTexture: the body texture of {} cannot be read: {}", car, loaded.error);
        return nullptr;
    }
    return Texture2D::FromImage(loaded.image, false);
}

bool BodyTexture::ApplySavedPaint(GameObject& body, std::string_view car, bool onlyWhenUntextured) {
    auto* renderer = body.GetComponent<MeshRenderer>();
    if (renderer == nullptr || renderer->material() == nullptr) {
        Log::Warning("BodyTexture: the body \"{}\" of {} has no material to paint", body.name(),
                     car);
        return false;
    }
    if (onlyWhenUntextured && renderer->material()->mainTexture != nullptr) {
        return false;
    }
    // Loading comes before PaintMaterial, so a missing or damaged file returns with the material
    // neither copied nor changed.
    TextureRef texture = LoadTexture(car);
    if (texture == nullptr) {
        return false;
    }
    Material* material = PaintMaterial(body);
    material->mainTexture = std::move(texture);
    // The texture carries the colour.
    material->color = glm::vec4(1.0f);
    PaintCatalogue::ApplyFinish(*material, PrefsStore::GetFloat(ProfileKeys::MetallicKey(car)),
                                PrefsStore::GetFloat(ProfileKeys::GlossinessKey(car)));
    return true;
}

void BodyTexture::SetDefaultPaint(std::string_view car, glm::vec4& bodyTextureColor) {
    // A car with a default overwrites the caller's colour, and any other car keeps it; the result
    // is stored, and PrepareBodyTexture reads it back for its fill.
    if (const std::optional<glm::vec4> color = PaintCatalogue::DefaultBodyColor(car)) {
        bodyTextureColor = *color;
    }
    ArrayPrefs::SetColor(BodyColorKey(car), bodyTextureColor);
    PrefsStore::SetFloat(ProfileKeys::MetallicKey(car), PaintCatalogue::kDefaultFinish.metallic);
    PrefsStore::SetFloat(ProfileKeys::GlossinessKey(car),
                         PaintCatalogue::kDefaultFinish.glossiness);
}

void BodyTexture::PrepareBodyTexture(GameObject& body, glm::vec4& bodyTextureColor) {
    const std::string car = CarNameOf(body);
    LURNO_FAIL_IF(car.empty(), "BodyTexture: \"{}\" is not under a car", body.name());
    Material* material = PaintMaterial(body);
    LURNO_FAIL_IF(material == nullptr, "BodyTexture: the body of {} has no material to paint", car);
    if (!BoolPrefs::GetBool(TextureKey(car))) {
        SetDefaultPaint(car, bodyTextureColor);
        auto texture = std::make_shared<Texture2D>(kTextureSize, kTextureSize, false);
        // Alpha is forced to 1, so a default colour with another alpha still gives an opaque
        // texture.
        const glm::vec4 fill{glm::vec3(bodyTextureColor), 1.0f};
        for (int y = 0; y < kTextureSize; ++y) {
            for (int x = 0; x < kTextureSize; ++x) {
                texture->SetPixel(x, y, fill);
            }
        }
        texture->Apply();
        const std::vector<std::uint8_t> png = Png::Encode(texture->ToImage(false));
        // The new paint is worn whether or not the file can be written below; only the flag
        // depends on the write.
        material->mainTexture = texture;
        material->color = glm::vec4(1.0f);
        PaintCatalogue::ApplyFinish(*material, PaintCatalogue::kDefaultFinish.metallic,
                                    PaintCatalogue::kDefaultFinish.glossiness);
        // Only a file that is on disk may be flagged: the next look writes it again otherwise.
        if (!png.empty() && DataFolder::Ensure() &&
            AtomicFile::Write(TextureFile(car),
                              std::as_bytes(std::span<const std::uint8_t>(png)))) {
            BoolPrefs::SetBool(TextureKey(car), true);
        }
        return;
    }
    // The finish goes on even when the file then fails to load, unlike in ApplySavedPaint.
    PaintCatalogue::ApplyFinish(*material, PrefsStore::GetFloat(ProfileKeys::MetallicKey(car)),
                                PrefsStore::GetFloat(ProfileKeys::GlossinessKey(car)));
    if (material->mainTexture == nullptr) {
        if (TextureRef texture = LoadTexture(car)) {
            material->mainTexture = std::move(texture);
            material->color = glm::vec4(1.0f);
        }
    }
}

void BodyTexture::Awake() {
    const std::string car = carName.empty() ? CarNameOf(gameObject()) : carName;
    LURNO_FAIL_IF(car.empty(), "BodyTexture: \"{}\" is not under a car", gameObject().name());
    // Passing false replaces even a texture that came with the template.
    ApplySavedPaint(gameObject(), car, false);
}

}  // namespace lurno
