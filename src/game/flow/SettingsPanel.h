// The desktop settings in a scene's options: the graphics quality, fullscreen, the resolution
// scale, the keys for driving and walking and the gamepad's buttons, each kept in the profile
// under its own key and applied at once. Esc opens and closes the options (and, while a key or a
// button is being chosen, gives up choosing). ApplySaved puts the saved choices in force when
// the game starts.
//
// The key list shows kRows actions of one set at a time; `keyButtons[i]` and `keyLabels[i]` show
// row i. Tapping a row's button waits for the next key pressed: Bind either takes it or the note
// says why not. The gamepad list (`padButtons`, `padLabels`) does the same for the actions that
// take a button, waiting for the next button of the pad.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/controls/KeyBindings.h"

namespace lurno {

class GameObject;
class Options;
class Text;

class SettingsPanel : public Component {
    LURNO_COMPONENT(SettingsPanel)
public:
    static constexpr int kRows = 3;
    static constexpr int kScaleStepPercent = 10;
    static constexpr std::string_view kChooseKeyText = "Press a key...";
    static constexpr std::string_view kChoosePadText = "Press a button...";

    Handle<Options> options;
    Handle<Text> qualityText;
    Handle<Text> fullscreenText;
    Handle<Text> scaleText;
    Handle<Text> keysNote;
    Handle<Text> pageText;
    std::array<Handle<Text>, kRows> keyLabels;
    std::array<Handle<Text>, kRows> keyButtons;
    Handle<Text> padNote;
    Handle<Text> padPageText;
    std::array<Handle<Text>, kRows> padLabels;
    std::array<Handle<Text>, kRows> padButtons;

    // The saved quality, resolution scale, fullscreen and keys, in force.
    static void ApplySaved();

    // Button handlers.
    void ChangeQuality(int step);
    void ToggleFullscreen();
    void ChangeScale(int step);
    void ShowSet(KeyBindings::Set set);
    void ChangePage(int step);
    void ChooseKey(int row);
    void ResetKeys();
    void ChangePadPage(int step);
    void ChoosePad(int row);
    void ResetPad();

    // The action shown in a row now, or null for an empty row.
    const KeyBindings::Action* RowAction(int row) const;
    bool choosingKey() const { return choosingRow_ >= 0; }
    // The action shown in a row of the gamepad list now, or null for an empty row.
    const KeyBindings::Action* PadRowAction(int row) const;
    bool choosingPad() const { return choosingPadRow_ >= 0; }

protected:
    void Start() override;
    void Update() override;

private:
    void Refresh();
    int PageCount() const;
    int PadPageCount() const;
    // Takes the pad button pressed this frame for the row waiting for one.
    void TakePadButton();

    KeyBindings::Set set_ = KeyBindings::Set::Driving;
    int page_ = 0;
    int choosingRow_ = -1;
    int padPage_ = 0;
    int choosingPadRow_ = -1;
};

}  // namespace lurno
