#include "engine/ui/UiQuery.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

namespace lurno {

float UiQuery::GroupAlpha(const GameObject& object) {
    float alpha = 1.0f;
    for (const GameObject* up = &object; up != nullptr; up = up->parent()) {
        if (const auto* group = up->GetComponent<CanvasGroup>(); group && group->enabled()) {
            alpha *= group->alpha;
        }
    }
    return alpha;
}

bool UiQuery::IsVisible(const GameObject& object) {
    if (!object.activeInHierarchy() || GroupAlpha(object) <= 0.0f) {
        return false;
    }
    if (const auto* graphic = object.GetComponent<Graphic>()) {
        return graphic->enabled() && graphic->color.a > 0.0f;
    }
    return true;
}

bool UiQuery::IsInteractable(const GameObject& object) {
    if (!IsVisible(object)) {
        return false;
    }
    for (const GameObject* up = &object; up != nullptr; up = up->parent()) {
        if (const auto* group = up->GetComponent<CanvasGroup>(); group && group->enabled()) {
            if (!group->interactable || !group->blocksRaycasts) {
                return false;
            }
        }
    }
    PointerHandler* handler = FindHandler(object);
    if (handler == nullptr) {
        return false;
    }
    if (const auto* button = dynamic_cast<const Button*>(handler)) {
        return button->interactable && button->isActiveAndEnabled();
    }
    if (const auto* slider = dynamic_cast<const Slider*>(handler)) {
        return slider->interactable && slider->isActiveAndEnabled();
    }
    return true;
}

PointerHandler* UiQuery::FindHandler(const GameObject& object, GameObject** owner) {
    for (const GameObject* up = &object; up != nullptr; up = up->parent()) {
        for (const auto& component : up->components()) {
            if (auto* handler = dynamic_cast<PointerHandler*>(component.get());
                handler != nullptr && component->enabled()) {
                if (owner != nullptr) {
                    *owner = const_cast<GameObject*>(up);
                }
                return handler;
            }
        }
    }
    return nullptr;
}

GameObject* UiQuery::FindTappable(std::string_view name) {
    GameObject* result = nullptr;
    for (Scene* scene : SceneManager::LoadedScenes()) {
        scene->ForEachObject([&](GameObject& object) {
            if (result == nullptr && object.name() == name && IsInteractable(object)) {
                result = &object;
            }
        });
        if (result != nullptr) {
            break;
        }
    }
    return result;
}

GameObject* UiQuery::FindAny(std::string_view name) {
    for (Scene* scene : SceneManager::LoadedScenes()) {
        if (GameObject* found = scene->Find(name, true)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace lurno
