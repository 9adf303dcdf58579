/*
 * Links the profile to one cloud slot during garage visits. Start signs in, or reuses a sign-in,
 * and opens the slot. Opened then decides from stored flags whether to load it, offer the
 * new-or-load panel or count the visit towards a write. The panel's answers go into the same
 * flags, and LoadGame opens the slot again so that Opened acts on the request. Loading passes the
 * slot's text to SaveBlob::Restore and restarts at the boot scene; writing sends a freshly built
 * blob. Service callbacks hold handles, since the component may be gone when they run.
 */
#include "game/profile/SaveSystem.h"

#include <ctime>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/store/Png.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/TextNote.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/SaveBlob.h"

namespace lurno {
namespace {

constexpr std::string_view kBootScene = "DefaultScene";

// Used for the slot's description alone. The format follows the current C locale, and a text too
// long for the buffer would give an empty string.
std::string LocalDateTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    const size_t length = std::strftime(text, sizeof text, "%x %X", &local);
    return std::string(text, length);
}

}  // namespace

// Copies byte for byte, without terminator or conversion, so FromBytes gives back exactly the same
// text.
std::vector<uint8_t> SaveSystem::ToBytes(std::string_view text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string SaveSystem::FromBytes(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

void SaveSystem::Start() {
    const Scene* scene = gameObject().scene();
    const std::string sceneName = scene != nullptr ? scene->name() : "";
    if (sceneName != "Garage" && sceneName != "Garage2") {
        return;
    }
    // A cover that is already set is kept; otherwise each pixel is four zero bytes, fully
    // transparent.
    if (savedImage.empty()) {
        const PngImage blank{kCoverSize, kCoverSize, 4,
                             std::vector<uint8_t>(kCoverSize * kCoverSize * 4, 0)};
        savedImage = Png::Encode(blank);
    }
    Authenticate();
}

void SaveSystem::Authenticate() {
    GamesService& service = GamesService::Current();
    if (service.isAuthenticated() || signInInProgress_) {
        Log::Info("Ignoring repeated call to Authenticate().");
        OpenSavedGame(saveFileName);
        return;
    }
    GamesServiceConfig config;
    config.enableSavedGames = true;
    service.Initialize(config);
    service.SetDebugLogEnabled(true);
    service.Activate();
    // Set before the call: if the callback ran inside Authenticate, setting the flag afterwards
    // would leave it true with no sign-in pending.
    signInInProgress_ = true;
    Handle<SaveSystem> self = this;
    service.Authenticate(SignInPrompt::Once, [self](SignInStatus status) {
        SaveSystem* save = self.Get();
        if (save == nullptr) {
            return;
        }
        // Cleared on failure too, or this component would take every later attempt for a repeated
        // call.
        save->signInInProgress_ = false;
        if (status != SignInStatus::Success) {
            Log::Warning("SaveSystem: sign-in failed; trying again on the next garage visit");
            return;
        }
        save->OpenSavedGame(save->saveFileName);
    });
}

void SaveSystem::OpenSavedGame(std::string_view name) {
    Handle<SaveSystem> self = this;
    GamesService::Current().OpenSavedGame(name, SavedGameSource::CacheOrNetwork,
                                          SavedGameConflictPolicy::LongestPlaytime,
                                          [self](SavedGameStatus status, const SavedGame& game) {
                                              if (SaveSystem* save = self.Get()) {
                                                  save->Opened(status, game);
                                              }
                                          });
}

void SaveSystem::Opened(SavedGameStatus status, const SavedGame& game) {
    // Kept as a copy because LoadSequence reads the slot after a wait, when this reference may no
    // longer be valid.
    slot_ = game;
    if (status != SavedGameStatus::Success) {
        if (BoolPrefs::GetBool(ProfileKeys::kIsClickedLoadButton)) {
            // Writing now could replace the very save the player asked for, and a load kept
            // pending would restore it by surprise on some later visit: ask again next time.
            BoolPrefs::SetBool(ProfileKeys::kIsClickedLoadButton, false);
            BoolPrefs::SetBool(ProfileKeys::kIsSelectedNewOrLoad, false);
        } else {
            WriteBlob(game);
        }
        BoolPrefs::SetBool(ProfileKeys::kCheckedFirstTimeSavedGame, true);
        return;
    }
    if (BoolPrefs::GetBool(ProfileKeys::kIsClickedLoadButton)) {
        StartSequence(LoadSequence());
        // The request is used up here, so one press starts one load. If the read or the restore
        // then fails, LoadSequence clears kIsSelectedNewOrLoad and the panel returns.
        BoolPrefs::SetBool(ProfileKeys::kIsClickedLoadButton, false);
        return;
    }
    // Until the player has answered, each successful opening shows the panel again, and neither
    // the visit counter nor the slot is changed.
    if (!BoolPrefs::GetBool(ProfileKeys::kCheckedFirstTimeSavedGame) ||
        !BoolPrefs::GetBool(ProfileKeys::kIsSelectedNewOrLoad)) {
        BoolPrefs::SetBool(ProfileKeys::kHasSavedGameInCloud, true);
        if (GameObject* panel = cloudGame_Panel.Get()) {
            panel->SetActive(true);
        } else {
            Log::Error(
                "SaveSystem: no cloudGame_Panel in this scene; the cloud save is not offered");
        }
    } else {
        int visits = PrefsStore::GetInt(ProfileKeys::kSaveGameCounter);
        // Stored values run from 0 to kVisitsPerWrite - 1. With 3 visits per write, 0 becomes 1, 1
        // becomes 2, and 2 becomes 3, which writes and stores 0 again. Checking before the
        // increment also keeps a damaged value from overflowing.
        if (visits < 0 || visits >= kVisitsPerWrite) {
            Log::Warning("SaveSystem: SaveGameCounter {} is out of range; counting from 0", visits);
            visits = 0;
        }
        ++visits;
        PrefsStore::SetInt(ProfileKeys::kSaveGameCounter, visits);
        if (visits % kVisitsPerWrite == 0) {
            WriteBlob(game);
            PrefsStore::SetInt(ProfileKeys::kSaveGameCounter, 0);
            TextNote::TextNotification("Game Saved.", kSavedNoteSeconds);
        }
    }
    BoolPrefs::SetBool(ProfileKeys::kCheckedFirstTimeSavedGame, true);
}

void SaveSystem::WriteBlob(const SavedGame& game) {
    SavedGameUpdate update;
    update.description = "Saved game at " + LocalDateTime();
    update.coverImagePng = savedImage;
    // Counted in whole minutes by the advert component's timer.
    update.playedSeconds = 60.0 * PrefsStore::GetInt(ProfileKeys::kQuestTotalPlayedTimeCount);
    GamesService::Current().CommitSavedGame(game, std::move(update),
                                            ToBytes(SaveBlob::BuildSaveBlob()), nullptr);
}

Sequence SaveSystem::LoadSequence() {
    TextNote::TextNotification("Saved Game Loading...", kLoadNoteSeconds);
    co_await Wait(kLoadNoteSeconds);
    Handle<SaveSystem> self = this;
    // Reads slot_ only once the wait is over, so it uses the slot from the latest opening.
    GamesService::Current().ReadSavedGame(
        slot_, [self](SavedGameStatus status, const std::vector<uint8_t>& data) {
            // A load that did not happen leaves the question open: answered, it would let the
            // visits that follow write this device's fresh profile over the very save that
            // could not be read.
            if (status != SavedGameStatus::Success) {
                Log::Warning(
                    "SaveSystem: the cloud save could not be read; nothing loaded, the choice "
                    "comes back on the next garage visit");
                BoolPrefs::SetBool(ProfileKeys::kIsSelectedNewOrLoad, false);
                return;
            }
            if (data.empty()) {
                // A slot never written: restarting would pretend a save was loaded.
                Log::Warning("SaveSystem: the cloud slot holds no saved game; nothing loaded");
                return;
            }
            // The restore goes ahead even if the component is gone; only the kept copy of the text
            // needs it.
            const std::string text = FromBytes(data);
            if (SaveSystem* save = self.Get()) {
                save->lastReadText_ = text;
            }
            const SaveBlob::RestoreResult restored = SaveBlob::Restore(text);
            if (!restored.kept) {
                Log::Warning("SaveSystem: the cloud save could not be saved here; nothing loaded");
                BoolPrefs::SetBool(ProfileKeys::kIsSelectedNewOrLoad, false);
                return;
            }
            if (restored.written == 0) {
                Log::Warning(
                    "SaveSystem: the cloud slot holds nothing of a saved game; "
                    "nothing loaded");
                return;
            }
            // Reached only when at least one key was written and kept. Leaving the scene drops
            // objects that may still hold values read before the restore.
            SceneManager::LoadScene(kBootScene);
        });
}

void SaveSystem::ShowPanelChild(size_t index) {
    GameObject* panel = cloudGame_Panel.Get();
    if (panel == nullptr || panel->childCount() < 2) {
        Log::Error("SaveSystem: cloudGame_Panel is missing or lacks its two pages");
        return;
    }
    // Shows one page and hides the other; an index other than 0 or 1 would hide both.
    panel->GetChild(0)->SetActive(index == 0);
    panel->GetChild(1)->SetActive(index == 1);
}

void SaveSystem::CloudButton(std::string_view button) {
    GameObject* panel = cloudGame_Panel.Get();
    if (button == "LoadGame") {
        if (panel != nullptr) {
            panel->SetActive(false);
        }
        // Both flags must be stored before the slot is opened, because Opened reads the request to
        // choose loading over the panel or a write.
        BoolPrefs::SetBool(ProfileKeys::kIsClickedLoadButton, true);
        BoolPrefs::SetBool(ProfileKeys::kIsSelectedNewOrLoad, true);
        OpenSavedGame(saveFileName);
    } else if (button == "NewGame") {
        // Only turns to the second page. No answer is stored yet, so leaving the garage here
        // brings the panel back next time.
        ShowPanelChild(1);
    } else if (button == "Yes") {
        if (panel != nullptr) {
            panel->SetActive(false);
        }
        // From now on garage visits count towards writing this device's profile into the slot.
        BoolPrefs::SetBool(ProfileKeys::kIsSelectedNewOrLoad, true);
    } else if (button == "No") {
        ShowPanelChild(0);
        BoolPrefs::SetBool(ProfileKeys::kIsSelectedNewOrLoad, true);
    } else {
        Log::Warning("SaveSystem: unknown cloud button \"{}\"", button);
    }
}

}  // namespace lurno
