/*
 * Answers hit tests and visibility questions by walking the object tree. Raycast goes down from
 * each canvas to the front element under the point; the questions about one object go up through
 * its parents, combining canvas groups and looking for a pointer handler. The two meet when a hit
 * element is passed to FindHandler to learn who reacts to it. No results are kept between calls,
 * so each answer reflects the tree as it stands.
 */
#include "engine/ui/UiQuery.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace lurno {
namespace {

// Inside the drawn part of a filled image; `local` is relative to the pivot.
bool InsideFill(const Image& image, const RectTransform& rect, glm::vec2 local) {
    if (image.type != Image::Type::Filled) {
        return true;
    }
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    const UiRect box = rect.rect();
    // The point as a fraction of the box, from its lower-left corner. An empty box would divide by
    // zero, so it uses 0.
    const glm::vec2 t =
        box.size.x > 0.0f && box.size.y > 0.0f ? (local - box.min) / box.size : glm::vec2(0.0f);
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            return t.x <= fill;
        case Image::FillMethod::Vertical:
            return t.y <= fill;
        case Image::FillMethod::Radial360: {
            // Filled clockwise from the top, as the renderer draws it.
            const glm::vec2 fromCentre = t - glm::vec2(0.5f);
            // With x passed first, atan2 measures from straight up and grows clockwise: right is
            // pi/2, left is -pi/2 and becomes 3pi/2 below. At a fill of 0.5 the limit is pi, so
            // right is inside and left is not. Fractions of each side are used, so in an oblong
            // box the corners still lie at 45 degrees.
            float angle = std::atan2(fromCentre.x, fromCentre.y);
            if (angle < 0.0f) {
                angle += 2.0f * std::numbers::pi_v<float>;
            }
            return angle <= fill * 2.0f * std::numbers::pi_v<float>;
        }
    }
    return true;
}

bool Hits(const GameObject& object, glm::vec2 screen) {
    const auto* graphic = object.GetComponent<Graphic>();
    // The graphic's colour is not looked at, so a fully transparent one can still be hit.
    if (graphic == nullptr || !graphic->enabled() || !graphic->raycastTarget) {
        return false;
    }
    const auto* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr || !rect->ContainsScreenPoint(screen)) {
        return false;
    }
    if (const auto* image = dynamic_cast<const Image*>(graphic)) {
        return InsideFill(*image, *rect, rect->ScreenToLocal(screen));
    }
    return true;
}

// Depth first in reverse drawing order; `root` is the canvas object itself.
GameObject* RaycastTree(GameObject& object, glm::vec2 screen, bool root) {
    if (!object.activeInHierarchy()) {
        return nullptr;
    }
    if (!root && object.GetComponent<Canvas>() != nullptr) {
        return nullptr;  // a nested canvas is searched in its own sorting order
    }
    if (const auto* group = object.GetComponent<CanvasGroup>();
        group != nullptr && group->enabled() && (!group->blocksRaycasts || group->alpha <= 0.0f)) {
        // Ends the search for the whole subtree, so a child cannot be hit through a group that
        // lets pointers pass.
        return nullptr;
    }
    if (const auto* mask = object.GetComponent<RectMask2D>(); mask != nullptr && mask->enabled()) {
        const auto* rect = object.GetComponent<RectTransform>();
        // A point outside the mask rules out the children as well, even where their own rectangles
        // reach beyond it. A mask without a RectTransform cuts nothing.
        if (rect != nullptr && !rect->ContainsScreenPoint(screen)) {
            return nullptr;
        }
    }
    const auto& children = object.children();
    // Children are asked before the object itself, so a raycast-target label on a button is
    // returned instead of the button; FindHandler then leads from the label up to the button.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (GameObject* hit = RaycastTree(**child, screen, false)) {
            return hit;
        }
    }
    return Hits(object, screen) ? &object : nullptr;
}

}  // namespace

float UiQuery::GroupAlpha(const GameObject& object) {
    float alpha = 1.0f;
    for (const GameObject* up = &object; up != nullptr; up = up->parent()) {
        if (const auto* group = up->GetComponent<CanvasGroup>(); group && group->enabled()) {
            // Nested groups multiply: 0.5 inside 0.4 gives 0.2, and a single 0 hides everything
            // below it. A disabled group counts as 1.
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

bool UiQuery::AcceptsPointer(const GameObject& object) {
    if (!object.activeInHierarchy() || GroupAlpha(object) <= 0.0f) {
        return false;
    }
    // Each enabled group up to the root must agree, so an inner group cannot allow again what an
    // outer one forbids.
    for (const GameObject* up = &object; up != nullptr; up = up->parent()) {
        if (const auto* group = up->GetComponent<CanvasGroup>(); group && group->enabled()) {
            if (!group->interactable || !group->blocksRaycasts) {
                return false;
            }
        }
    }
    const PointerHandler* handler = FindHandler(object);
    return handler == nullptr || handler->isInteractable();
}

bool UiQuery::IsTappable(const GameObject& object) {
    // The handler test is needed here because AcceptsPointer also says yes to an object with no
    // handler at all.
    return IsVisible(object) && FindHandler(object) != nullptr && AcceptsPointer(object);
}

PointerHandler* UiQuery::FindHandler(const GameObject& object, GameObject** owner) {
    for (const GameObject* up = &object; up != nullptr; up = up->parent()) {
        for (const auto& component : up->components()) {
            // PointerHandler is a base beside Component, not derived from it, so dynamic_cast is
            // what crosses between them. A disabled handler is passed over, but an enabled one
            // that is not interactable still ends the search: AcceptsPointer then refuses the
            // pointer instead of reaching a handler further up.
            if (auto* handler = dynamic_cast<PointerHandler*>(component.get());
                handler != nullptr && component->enabled()) {
                // Written only on success; when null is returned, the caller's pointer keeps its
                // old value.
                if (owner != nullptr) {
                    *owner = const_cast<GameObject*>(up);
                }
                return handler;
            }
        }
    }
    return nullptr;
}

PointerHandler* UiQuery::FindDragHandler(const GameObject& object, GameObject** owner) {
    for (const GameObject* up = &object; up != nullptr; up = up->parent()) {
        for (const auto& component : up->components()) {
            // Handlers that take no drags are passed over, so a drag begun on one can go to a
            // parent that does, while FindHandler would stop at the inner one.
            if (auto* handler = dynamic_cast<PointerHandler*>(component.get());
                handler != nullptr && component->enabled() && handler->HandlesDrag()) {
                if (owner != nullptr) {
                    *owner = const_cast<GameObject*>(up);
                }
                return handler;
            }
        }
    }
    return nullptr;
}

GameObject* UiQuery::Raycast(glm::vec2 screen) {
    const std::vector<Canvas*>& canvases = Canvas::ActiveCanvases();
    // Read from the back, which relies on ActiveCanvases listing the lowest sortingOrder first.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if (GameObject* hit = RaycastTree((*canvas)->gameObject(), screen, true)) {
            return hit;
        }
    }
    return nullptr;
}

GameObject* UiQuery::FindTappable(std::string_view name) {
    GameObject* result = nullptr;
    for (Scene* scene : SceneManager::LoadedScenes()) {
        scene->ForEachObject([&](GameObject& object) {
            // The null test keeps later matches from replacing the first and, coming first, spares
            // them the walks up the tree in IsTappable.
            if (result == nullptr && object.name() == name && IsTappable(object)) {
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
        // Only the name is matched, so the result may be hidden or not tappable, unlike that of
        // FindTappable.
        if (GameObject* found = scene->Find(name, true)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace lurno
