/*
 * Changes the graphics, key and gamepad choices and shows them. The graphics handlers apply a
 * change, save it and call Refresh, which rewrites the value, page and row texts from the live
 * settings and bindings; the two notes are written separately. Choosing a key or pad button is
 * spread over frames: ChooseKey or ChoosePad marks a row as waiting, and Update then polls until
 * input arrives. At most one row across both lists waits at a time.
 */
#include "game/flow/SettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/services/QualitySettings.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/flow/Options.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {
namespace {

constexpr std::string_view kEscape = "Escape";

// The pointers lead into the list KeyBindings::Actions() gives, so they are good only while that
// list lives. Its order decides which page and row an action lands on.
std::vector<const KeyBindings::Action*> PadActions() {
    std::vector<const KeyBindings::Action*> actions;
    for (const KeyBindings::Action& action : KeyBindings::Actions()) {
        if (action.onPad) {
            actions.push_back(&action);
        }
    }
    return actions;
}

std::vector<const KeyBindings::Action*> ActionsOf(KeyBindings::Set set) {
    std::vector<const KeyBindings::Action*> actions;
    for (const KeyBindings::Action& action : KeyBindings::Actions()) {
        if (action.set == set) {
            actions.push_back(&action);
        }
    }
    return actions;
}

// A handle that leads to no text is skipped, so a panel without some of its texts still works.
void SetText(const Handle<Text>& text, std::string value) {
    if (Text* shown = text.Get()) {
        shown->text = std::move(value);
    }
}

// Rounds instead of truncating, because a scale such as 0.7 has no exact float and could come out
// just under 70.
int ScalePercent() {
    return static_cast<int>(std::lround(QualitySettings::resolutionScale() * 100.0f));
}

}  // namespace

// A setting without a saved value is left as it is. The scale is stored as a whole percentage, so
// a saved 70 becomes 0.7.
void SettingsPanel::ApplySaved() {
    if (PrefsStore::HasKey(ProfileKeys::kGraphicsQuality)) {
        QualitySettings::SetLevel(PrefsStore::GetInt(ProfileKeys::kGraphicsQuality), true);
    }
    if (PrefsStore::HasKey(ProfileKeys::kResolutionScale)) {
        QualitySettings::SetResolutionScale(PrefsStore::GetInt(ProfileKeys::kResolutionScale) /
                                            100.0f);
    }
    if (PrefsStore::HasKey(ProfileKeys::kFullscreen)) {
        QualitySettings::SetFullscreen(BoolPrefs::GetBool(ProfileKeys::kFullscreen));
    }
    KeyBindings::Apply();
}

void SettingsPanel::Start() {
    Refresh();
}

// A waiting row takes the input before the options do, and each waiting branch returns, so the Esc
// that gives up a choice doesn't also press the options button.
void SettingsPanel::Update() {
    if (choosingPadRow_ >= 0) {
        TakePadButton();
        return;
    }
    if (choosingRow_ >= 0) {
        const std::string_view key = Input::AnyKeyDown();
        if (key.empty()) {
            return;
        }
        const KeyBindings::Action* action = RowAction(choosingRow_);
        // Cleared only after RowAction has used it, and before Refresh puts the binding's text
        // back over the prompt. The wait ends even when Bind refuses the key; the player must tap
        // the row again.
        choosingRow_ = -1;
        if (Input::GetKeyDown(kEscape) || action == nullptr) {
            SetText(keysNote, "");
        } else {
            const KeyBindings::BindResult result = KeyBindings::Bind(action->id, key);
            SetText(keysNote, result.note);
        }
        Refresh();
        return;
    }
    if (Input::GetKeyDown(kEscape)) {
        if (Options* panel = options.Get()) {
            panel->Options_Button();
        }
    }
}

// Runs each frame while a pad row waits. Apart from Esc, keys have no effect here, and a frame
// with no pad button pressed leaves the row waiting.
void SettingsPanel::TakePadButton() {
    const KeyBindings::Action* action = PadRowAction(choosingPadRow_);
    if (Input::GetKeyDown(kEscape) || action == nullptr) {
        choosingPadRow_ = -1;
        SetText(padNote, "");
        Refresh();
        return;
    }
    // When several buttons go down in the same frame, the lowest in GamepadButton order is taken.
    for (int i = 0; i < static_cast<int>(GamepadButton::Count); ++i) {
        const std::string_view button = Input::GamepadButtonKey(static_cast<GamepadButton>(i));
        if (!Input::GetKeyDown(button)) {
            continue;
        }
        choosingPadRow_ = -1;
        const KeyBindings::BindResult result = KeyBindings::BindPad(action->id, button);
        SetText(padNote, result.note);
        Refresh();
        return;
    }
}

void SettingsPanel::ChangeQuality(int step) {
    const int level =
        std::clamp(QualitySettings::level() + step, 0, QualitySettings::kLevelCount - 1);
    // The clamped level is both applied and saved, so a step past either end stores the end level
    // again.
    QualitySettings::SetLevel(level, true);
    PrefsStore::SetInt(ProfileKeys::kGraphicsQuality, level);
    Refresh();
}

void SettingsPanel::ToggleFullscreen() {
    QualitySettings::SetFullscreen(!QualitySettings::fullscreen());
    // Saves what QualitySettings reports after the change, not the value asked for.
    static_cast<void>(BoolPrefs::SetBool(ProfileKeys::kFullscreen, QualitySettings::fullscreen()));
    Refresh();
}

void SettingsPanel::ChangeScale(int step) {
    // Steps from the rounded percentage and stops at the limits: 80 with step 1 gives 90, while 95
    // would give 105 and is held at 100.
    const int percent =
        std::clamp(ScalePercent() + step * kScaleStepPercent,
                   static_cast<int>(QualitySettings::kMinResolutionScale * 100.0f), 100);
    QualitySettings::SetResolutionScale(percent / 100.0f);
    PrefsStore::SetInt(ProfileKeys::kResolutionScale, percent);
    Refresh();
}

void SettingsPanel::ShowSet(KeyBindings::Set set) {
    set_ = set;
    // The new set may have fewer pages, so the old page number could lie past its end.
    page_ = 0;
    choosingRow_ = -1;
    SetText(keysNote, "");
    Refresh();
}

void SettingsPanel::ChangePage(int step) {
    const int count = PageCount();
    // Wraps both ways. The count is added because % keeps the sign: from page 0 of 3, step -1
    // gives -1, then 2. PageCount is at least 1, so this never divides by zero.
    page_ = ((page_ + step) % count + count) % count;
    // A waiting row is only a position on the page; left waiting, it would bind whichever action
    // the new page shows there.
    choosingRow_ = -1;
    Refresh();
}

void SettingsPanel::ChooseKey(int row) {
    if (RowAction(row) == nullptr) {
        return;
    }
    choosingPadRow_ = -1;
    // Comes before the prompt is written, since Refresh rewrites every row's button text. It also
    // clears a prompt left on another row of either list.
    Refresh();
    choosingRow_ = row;
    SetText(keyButtons[static_cast<size_t>(row)], std::string(kChooseKeyText));
    SetText(keysNote, "");
}

void SettingsPanel::ResetKeys() {
    KeyBindings::ResetToDefaults();
    choosingRow_ = -1;
    SetText(keysNote, "Every key is back to its default.");
    Refresh();
}

void SettingsPanel::ChangePadPage(int step) {
    const int count = PadPageCount();
    padPage_ = ((padPage_ + step) % count + count) % count;
    choosingPadRow_ = -1;
    Refresh();
}

void SettingsPanel::ChoosePad(int row) {
    if (PadRowAction(row) == nullptr) {
        return;
    }
    // Ends a wait in the key list, so the next press can't be meant for both lists.
    choosingRow_ = -1;
    Refresh();
    choosingPadRow_ = row;
    SetText(padButtons[static_cast<size_t>(row)], std::string(kChoosePadText));
    SetText(padNote, "");
}

void SettingsPanel::ResetPad() {
    KeyBindings::ResetPadToDefaults();
    choosingPadRow_ = -1;
    SetText(padNote, "Every button is back to its default.");
    Refresh();
}

const KeyBindings::Action* SettingsPanel::PadRowAction(int row) const {
    const std::vector<const KeyBindings::Action*> actions = PadActions();
    // Counts across pages: row 1 of page_ 2 is index 2 * 3 + 1 = 7. A negative row may wrap to a
    // huge index, but the range check below rejects it before any lookup.
    const size_t index = static_cast<size_t>(padPage_ * kRows + row);
    return row >= 0 && row < kRows && index < actions.size() ? actions[index] : nullptr;
}

int SettingsPanel::PadPageCount() const {
    const int actions = static_cast<int>(PadActions().size());
    return std::max(1, (actions + kRows - 1) / kRows);
}

const KeyBindings::Action* SettingsPanel::RowAction(int row) const {
    const std::vector<const KeyBindings::Action*> actions = ActionsOf(set_);
    const size_t index = static_cast<size_t>(page_ * kRows + row);
    return row >= 0 && row < kRows && index < actions.size() ? actions[index] : nullptr;
}

int SettingsPanel::PageCount() const {
    const int actions = static_cast<int>(ActionsOf(set_).size());
    // Rounds up: 7 actions give (7 + 2) / 3 = 3 pages. An empty set would give 0, so it is raised
    // to 1.
    return std::max(1, (actions + kRows - 1) / kRows);
}

void SettingsPanel::Refresh() {
    SetText(qualityText, std::string(QualitySettings::LevelName(QualitySettings::level())));
    SetText(fullscreenText, QualitySettings::fullscreen() ? "On" : "Off");
    SetText(scaleText, fmt::format("{} %", ScalePercent()));
    SetText(pageText, fmt::format("{}/{}", page_ + 1, PageCount()));
    for (int row = 0; row < kRows; ++row) {
        const KeyBindings::Action* action = RowAction(row);
        const size_t i = static_cast<size_t>(row);
        // Rows past the last action are blanked, or a short last page would keep texts from the
        // page before.
        SetText(keyLabels[i], action != nullptr ? std::string(action->label) : "");
        SetText(keyButtons[i], action != nullptr ? KeyBindings::Describe(action->id) : "");
    }
    SetText(padPageText, fmt::format("{}/{}", padPage_ + 1, PadPageCount()));
    for (int row = 0; row < kRows; ++row) {
        const KeyBindings::Action* action = PadRowAction(row);
        const size_t i = static_cast<size_t>(row);
        SetText(padLabels[i], action != nullptr ? std::string(action->label) : "");
        SetText(padButtons[i], action != nullptr ? KeyBindings::DescribePad(action->id) : "");
    }
}

}  // namespace lurno
