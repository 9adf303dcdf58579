/*
 * Mirrors a world object as an image under the camera's view. Enabling makes the image, every late
 * update copies the sprite, tint, size and position to it, and disabling destroys it. With no
 * camera or view at enabling no image is made, and the updates do nothing until the component is
 * enabled again.
 */
#include "game/minigame/LaneSprite.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/minigame/CameraManager.h"
#include "game/minigame/Managers.h"

namespace lurno {

void LaneSprite::OnEnable() {
    CameraManager* camera = Managers::camera.Get();
    if (camera == nullptr || !camera->view) {
        return;
    }
    GameObject& picture =
        GameObject::Create(gameObject().name() + "Sprite", &camera->view->gameObject());
    RectTransform& rect = picture.AddComponent<RectTransform>();
    rect.SetAnchor({0.5f, 0.5f});
    Image& made = picture.AddComponent<Image>();
    made.raycastTarget = false;
    image_ = &made;
    Place();
}

void LaneSprite::OnDisable() {
    if (Image* made = image_.Get()) {
        GameObject::Destroy(made->gameObject());
    }
    image_ = {};
}

void LaneSprite::LateUpdate() {
    Place();
}

void LaneSprite::Place() {
    Image* made = image_.Get();
    CameraManager* camera = Managers::camera.Get();
    if (made == nullptr || camera == nullptr) {
        return;
    }
    // Copied on every pass, so a change to the public fields, such as Obstacle's fade of color.a,
    // shows without another call.
    made->sprite = sprite;
    made->color = color;
    RectTransform& rect = *made->gameObject().GetComponent<RectTransform>();
    rect.sizeDelta = size * camera->Scale();
    rect.anchoredPosition = camera->ToView(transform().position());
}

}  // namespace lurno
