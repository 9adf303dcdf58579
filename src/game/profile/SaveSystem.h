// The cloud save of a garage scene. When the garage starts, the game signs in to the games
// service and opens the saved-game slot. A player who has not yet answered is asked, through
// `cloudGame_Panel`, whether to load the cloud save or start new; after that, every third
// garage visit writes the save blob to the slot. Loading reads the slot, restores the profile
// from it and restarts the game from the boot scene.
//
// Service failures never stop play: a failed sign-in is tried again on the next visit, a
// failed open writes the local blob over the returned handle (which the service refuses when
// it is not open), unless the open was for a load the player asked for: that load is dropped
// and the new-or-load panel comes back on the next visit. A failed read, or a slot with nothing
// of a save in it (never written, or no saved key in its text), changes nothing and does not
// restart the game; after a failed read (or a restore this device could not keep) the panel
// comes back on the next visit too, and nothing is written to the slot until it is answered.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/services/GamesService.h"

namespace lurno {

class GameObject;

class SaveSystem : public Component {
    LURNO_COMPONENT(SaveSystem)

    static constexpr float kLoadNoteSeconds = 2.5f;
    static constexpr float kSavedNoteSeconds = 2.0f;
    static constexpr int kVisitsPerWrite = 3;

    // The saved-game slot.
    std::string saveFileName = "Lurno_SavedGame";
    // Child 0 asks "load or new" (buttons "LoadGame", "NewGame"); child 1 confirms a new game
    // ("Yes", "No").
    Handle<GameObject> cloudGame_Panel;

    static constexpr uint32_t kCoverSize = 10;
    // The PNG cover image of every commit: a blank kCoverSize x kCoverSize picture, made by
    // the first garage that starts.
    static inline std::vector<uint8_t> savedImage;

    static std::vector<uint8_t> ToBytes(std::string_view text);
    static std::string FromBytes(const std::vector<uint8_t>& bytes);

    void Authenticate();
    void OpenSavedGame(std::string_view name);
    // The new-or-load panel's buttons, by name.
    void CloudButton(std::string_view button);

    // The text of the last successful read.
    const std::string& lastReadText() const { return lastReadText_; }
    bool signInInProgress() const { return signInInProgress_; }

protected:
    void Start() override;

private:
    void Opened(SavedGameStatus status, const SavedGame& game);
    void WriteBlob(const SavedGame& game);
    Sequence LoadSequence();
    void ShowPanelChild(size_t index);

    SavedGame slot_;
    std::string lastReadText_;
    bool signInInProgress_ = false;
};

}  // namespace lurno
