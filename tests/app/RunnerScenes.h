// Small scenes for the app tests, registered under names of their own:
//   "RunnerBoot"    a canvas with a button that changes a label, hidden and faded elements, a
//                   pedal that reports its pointer events, probes of the profile and of input,
//                   and buttons that pause, quit and open "RunnerNext"; "Later" appears after 1 s;
//                   a watchdog quits the game after two minutes of unscaled time
//   "RunnerNext"    a label; writes "savedOnExit" to the profile when it is unloaded
//   "HandoverBoot"  opens "RunnerNext" 0.5 s after it starts, as the game's boot does
#pragma once

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <memory>

#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/TempProfile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"

namespace lurno::test {

// Shows the profile's "Greeting" as the scene starts.
class GreetingReader : public Component {
    LURNO_COMPONENT(GreetingReader)

protected:
    void Start() override {
        gameObject().GetComponent<Text>()->text = PrefsStore::GetString("Greeting");
    }
};

// Writes the pointer events it gets into its object's text.
class PedalProbe : public Component, public PointerHandler {
    LURNO_COMPONENT(PedalProbe)
    void OnPointerDown(const PointerEventData&) override { Show("down"); }
    void OnPointerUp(const PointerEventData&) override { Show("up"); }
    void OnPointerClick(const PointerEventData&) override { Show("clicked"); }

private:
    void Show(const char* what) { gameObject().GetComponent<Text>()->text = what; }
};

// Shows how often "Space" went down, whether it is held and the "Horizontal" axis.
class InputProbe : public Component {
    LURNO_COMPONENT(InputProbe)

protected:
    void Update() override {
        downs += Input::GetKeyDown("Space") ? 1 : 0;
        gameObject().GetComponent<Text>()->text =
            fmt::format("downs={} held={} axis={}", downs, Input::GetKey("Space") ? 1 : 0,
                        Input::GetAxis("Horizontal"));
    }

private:
    int downs = 0;
};

// Activates `target` one game second after the scene starts.
class DelayedShow : public Component {
    LURNO_COMPONENT(DelayedShow)
    Handle<GameObject> target;

protected:
    void Start() override {
        Invoke([this] { target->SetActive(true); }, 1.0f);
    }
};

// Ends a run that went on far longer than any test needs (a wait that never ends), so that such
// a fault fails the test instead of hanging it.
class Watchdog : public Component {
    LURNO_COMPONENT(Watchdog)

protected:
    void Update() override {
        if (Time::unscaledTime() > 120.0f) {
            Runtime::Current().RequestQuit();
        }
    }
};

class SaveOnDestroy : public Component {
    LURNO_COMPONENT(SaveOnDestroy)

protected:
    void OnDestroy() override { PrefsStore::SetInt("savedOnExit", 1); }
};

class OpenNextLater : public Component {
    LURNO_COMPONENT(OpenNextLater)

protected:
    void Start() override {
        Invoke([] { SceneManager::LoadScene("RunnerNext"); }, 0.5f);
    }
};

inline Text& AddText(GameObject& parent, std::string name, std::string text) {
    auto& label = parent.CreateChild(std::move(name)).AddComponent<Text>();
    label.text = std::move(text);
    return label;
}

inline Button& AddButton(GameObject& parent, std::string name, std::function<void()> onClick) {
    auto& button = parent.CreateChild(std::move(name)).AddComponent<Button>();
    button.onClick.AddListener(std::move(onClick));
    return button;
}

inline void RegisterRunnerScenes() {
    SceneManager::Register("RunnerBoot", [](SceneBuilder& builder) {
        builder.Step([](Scene& scene) {
            GameObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            Handle<Text> label = AddText(canvas, "Label", "idle");
            AddButton(canvas, "Go", [label] { label->text = "clicked"; });
            AddButton(canvas, "Hidden", [label] { label->text = "hidden clicked"; })
                .gameObject()
                .SetActive(false);
            AddButton(canvas, "Pause", [] { Time::SetTimeScale(0.0f); });
            AddButton(canvas, "Quit", [] { Runtime::Current().RequestQuit(); });
            AddButton(canvas, "Next", [] { SceneManager::LoadScene("RunnerNext"); });
            AddText(canvas, "Greeting", "").gameObject().AddComponent<GreetingReader>();
            AddText(canvas, "Pedal", "").gameObject().AddComponent<PedalProbe>();
            AddText(canvas, "Keys", "").gameObject().AddComponent<InputProbe>();
            AddText(canvas, "Hash", "#1 # not a comment");
            AddText(canvas, "Speed", "64\nMPH");
            GameObject& faded = canvas.CreateChild("Faded");
            faded.AddComponent<CanvasGroup>().alpha = 0.0f;
            AddText(faded, "FadedLabel", "faded");
            GameObject& later = AddText(canvas, "Later", "late").gameObject();
            later.SetActive(false);
            canvas.AddComponent<DelayedShow>().target = later;
            canvas.AddComponent<Watchdog>();
        });
    });
    SceneManager::Register("RunnerNext", [](SceneBuilder& builder) {
        builder.Step([](Scene& scene) {
            GameObject& canvas = scene.CreateObject("Canvas");
            AddText(canvas, "NextLabel", "next");
            canvas.AddComponent<SaveOnDestroy>();
        });
    });
    SceneManager::Register("HandoverBoot", [](SceneBuilder& builder) {
        builder.Step(
            [](Scene& scene) { scene.CreateObject("Boot").AddComponent<OpenNextLater>(); });
    });
}

// A fresh data folder and the runner scenes for each test; the session a test makes is ended
// before the folder goes.
class SessionTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        Log::ClearHistory();
        DataFolder::SetOverride(folder.Path());
        RegisterRunnerScenes();
    }
    void TearDown() override {
        session.reset();
        DataFolder::SetOverride({});
    }

    TempFolder folder;
    std::unique_ptr<GameSession> session;
};

}  // namespace lurno::test
