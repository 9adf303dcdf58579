// A player car's painted body outside the paint shop. Each car has one body texture file in
// the data folder, car + "_Texture.png", and three profile values (colour, metal, gloss). A
// body carrying this component takes them on when it is created; the garage and the painter use
// the static helpers.
//
// The body material is copied for the one car the first time it is painted, and the copy is
// shared with the body's children that used the same paint (the door), so painting one car
// never repaints another car of its model, or the template it was made from.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>
#include "engine/core/Component.h"

#include "engine/render/Material.h"

namespace lurno {

class GameObject;

class BodyTexture : public Component {
    LURNO_COMPONENT(BodyTexture)
public:
    static constexpr int kTextureSize = 1024;
    static constexpr std::string_view kTextureSuffix = "_Texture";
    static constexpr std::string_view kBodyColorSuffix = "_BodyColor";
    static constexpr std::string_view kBodyName = "Body";
    // The body of a car as its template builds it.
    static constexpr std::string_view kCarBodyName = "Body(Clone)";

    // The car whose paint this is; empty takes it from the objects above (see CarNameOf).
    std::string carName;

    // The car's key stem for a body object: the parent's name when the body is named "Body",
    // else the name of the car above it (its parent), without a "(Clone)" suffix.
    static std::string CarNameOf(const GameObject& body);
    // Data folder / car + "_Texture.png".
    static std::filesystem::path TextureFile(std::string_view car);
    static std::string BodyColorKey(std::string_view car);
    // car + "_Texture" (bool): the body texture file exists.
    static std::string TextureKey(std::string_view car);

    // The body's paint material, this car's own (copied on the first call) and shared with the
    // parts of the body that wore the same paint. Null when the body has no renderer.
    static Material* PaintMaterial(GameObject& body);
    // The body texture file decoded (its own size), without mipmaps; null, after a log line
    // naming the car and the file, when it is missing or damaged.
    static TextureRef LoadTexture(std::string_view car);
    // Applies the saved paint to the body: the file as the main texture and the car's metal and
    // gloss. With `onlyWhenUntextured`, a body that has a texture already is left alone. A
    // missing or damaged file leaves the body as it is (finish included). True when applied.
    static bool ApplySavedPaint(GameObject& body, std::string_view car, bool onlyWhenUntextured);
    // The garage's step when a car is looked at. The first time: the car's default paint is
    // stored (SetDefaultPaint), a 1024 x 1024 texture of that colour is written to its file and
    // worn. Later: the stored finish is worn, and the file when the body has no texture yet.
    // `bodyTextureColor` is the colour of a car with no default of its own.
    static void PrepareBodyTexture(GameObject& body, glm::vec4& bodyTextureColor);
    // The car's default colour (`bodyTextureColor` is left as it is for a car without one) and
    // the default finish, stored as the car's paint.
    static void SetDefaultPaint(std::string_view car, glm::vec4& bodyTextureColor);

protected:
    void Awake() override;
};

}  // namespace lurno
