// Shared fixture of the interface tests: a loaded empty scene, a 1280 x 720 window, input
// driven by an InputSystem, and helpers that build canvases and placed elements.
#pragma once

#include <string>
#include <vector>

#include "engine/core/CoreFixture.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

namespace lurno::test {

// Records what it receives as "<object>.<event>#<pointer>".
class PointerLog : public Component, public PointerHandler {
    LURNO_COMPONENT(PointerLog)
    std::vector<std::string>* log = nullptr;
    bool drags = false;
    glm::vec2 lastPosition{0.0f};

    bool HandlesDrag() const override { return drags; }
    void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(const PointerEventData& e) override { Note("begin", e); }
    void OnDrag(const PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(const PointerEventData& e) override { Note("end", e); }

private:
    void Note(const char* what, const PointerEventData& e) {
        lastPosition = e.position;
        if (log != nullptr) {
            log->push_back(gameObject().name() + "." + what + "#" + std::to_string(e.pointerId));
        }
    }
};

class UiTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        input = std::make_unique<InputSystem>(*runtime);
        LoadTestScene([](Scene&) {});
    }
    void TearDown() override {
        input.reset();
        CoreTest::TearDown();
        UiScreen::Reset();
    }

    GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject& object = GameObject::Create(name);
        object.AddComponent<Canvas>().sortingOrder = sortingOrder;
        object.AddComponent<RectTransform>();
        return object;
    }

    // A fixed-size element anchored at its parent's lower-left corner, pivot at its own
    // lower-left corner, so `min` is where it sits inside the parent.
    GameObject& MakeBox(GameObject& parent, const std::string& name, glm::vec2 min, glm::vec2 size,
                        bool withImage = true) {
        GameObject& object = parent.CreateChild(name);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchor({0.0f, 0.0f});
        rect.pivot = {0.0f, 0.0f};
        rect.sizeDelta = size;
        rect.anchoredPosition = min;
        if (withImage) {
            object.AddComponent<Image>();
        }
        return object;
    }

    PointerLog& Listen(GameObject& object, bool drags = false) {
        auto& handler = object.AddComponent<PointerLog>();
        handler.log = &events;
        handler.drags = drags;
        return handler;
    }

    std::vector<std::string> events;
    std::unique_ptr<InputSystem> input;
};

}  // namespace lurno::test
