/*
 * Records the garage choice, slides the chosen panel across the screen and then opens the garage.
 * Start remembers where the moving edges begin, SelectGarage stores the choice once, and Update
 * does nothing until chosen_ is set; from then on it moves the edge and finally starts the load.
 */
#include "game/flow/GarageSelectTransition.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/LoadScreen.h"
#include "game/flow/SoundEffects.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {
namespace {

// The distance of the element's right edge from its anchors' right edge.
float RightOffset(const RectTransform& rect) {
    return rect.anchoredPosition.x + rect.sizeDelta.x * (1.0f - rect.pivot.x);
}
float LeftOffset(const RectTransform& rect) {
    return rect.anchoredPosition.x - rect.sizeDelta.x * rect.pivot.x;
}
// Each moves one edge and keeps the other where it is.
void SetRightOffset(RectTransform& rect, float offset) {
    // The fixed edge is read before sizeDelta changes, since it depends on it. With width 100,
    // pivot 0.5 and position 0 the edges are -50 and 50; moving the right edge to 0 gives width 50
    // and position -25, and the left edge is still -50.
    const float left = LeftOffset(rect);
    rect.sizeDelta.x = offset - left;
    rect.anchoredPosition.x = left + rect.sizeDelta.x * rect.pivot.x;
}
void SetLeftOffset(RectTransform& rect, float offset) {
    const float right = RightOffset(rect);
    rect.sizeDelta.x = right - offset;
    rect.anchoredPosition.x = offset + rect.sizeDelta.x * rect.pivot.x;
}

// Puts the parent's first child second, keeping the order of the rest. Children can only be
// appended, so the first one and every one after the new second place go round to the end.
void MoveFirstChildSecond(GameObject& parent) {
    if (parent.childCount() < 2) {
        return;
    }
    std::vector<GameObject*> order;
    for (const auto& child : parent.children()) {
        order.push_back(child.get());
    }
    // The children are listed first because SetParent changes the list being walked. A, B, C, D
    // yields A, C, D here, and appending those in turn leaves B, A, C, D.
    std::vector<GameObject*> moved{order[0]};
    moved.insert(moved.end(), order.begin() + 2, order.end());
    for (GameObject* child : moved) {
        child->SetParent(nullptr, false);
        child->SetParent(&parent, false);
    }
}

}  // namespace

void GarageSelectTransition::Start() {
    if (leftPanel) {
        leftStart_ = RightOffset(*leftPanel);
    }
    if (rightPanel) {
        rightStart_ = LeftOffset(*rightPanel);
    }
}

void GarageSelectTransition::SelectGarage(bool second) {
    if (!chosen_.empty()) {
        return;
    }
    chosen_ = second ? "Garage2" : "Garage1";
    if (second) {
        if (leftPanel && leftPanel->gameObject().parent() != nullptr) {
            MoveFirstChildSecond(*leftPanel->gameObject().parent());
        }
        PrefsStore::SetString(ProfileKeys::kSelectedGarageName, "Garage2");
    } else {
        PrefsStore::SetString(ProfileKeys::kSelectedGarageName, "Garage");
    }
    SoundEffects::PlaySound("NotEnough");
    BoolPrefs::SetBool(ProfileKeys::kIsSelectedGarage, true);
    for (const Handle<GameObject>* panel : {&panel1, &panel2}) {
        if (GameObject* live = panel->Get()) {
            live->SetActive(false);
        }
    }
}

void GarageSelectTransition::Update() {
    if (chosen_.empty()) {
        return;
    }
    elapsed_ += Time::deltaTime();
    // The slide is over after one second, and the load waits for kSlideSeconds, so the finished
    // picture stands for half a second. From a start of -400, t = 0.25 puts the edge at -300.
    const float t = std::min(elapsed_, 1.0f);
    if (chosen_ == "Garage1" && leftPanel) {
        SetRightOffset(*leftPanel, leftStart_ + (0.0f - leftStart_) * t);
    } else if (chosen_ == "Garage2" && rightPanel) {
        SetLeftOffset(*rightPanel, rightStart_ + (0.0f - rightStart_) * t);
    }
    // elapsed_ keeps growing after this, so the flag keeps later frames from starting the load
    // again.
    if (elapsed_ > kSlideSeconds && !loadingStarted_) {
        loadingStarted_ = true;
        LoadScreen::LoadScene(chosen_ == "Garage2" ? "Garage2" : "Garage");
    }
}

}  // namespace lurno
