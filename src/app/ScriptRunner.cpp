/*
 * Carries out a parsed script against the game, one command after another, and stops at the first
 * that fails. Run passes a command to Execute, whose handlers return an empty string for success
 * or a message, which Fail prints with the script's name and line before it picks the exit status.
 * Whatever takes game time goes through StepUntil, the one loop that steps frames, so limits and
 * quits are noticed there. Taps, walks and drives act through PointerRouter and Input, as a
 * player's hands would. Objects kept across frames are held by Handle, because a frame may destroy
 * them; press and release share heldPointers_, and nextPointer_ and nextFinger_ number new
 * touches.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "app/GameSession.h"
#include "app/QuitSignal.h"
#include "app/RouteDriver.h"
#include "app/ScriptStates.h"
#include "content/characters/Avatar.h"
#include "engine/character/ThirdPersonUserControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/services/GamesService.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Png.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiScreen.h"
#include "game/avatar/AICharacterControl.h"
#include "game/avatar/DetectBody.h"
#include "game/avatar/VehicleParts.h"
#include "game/car/CarController.h"
#include "game/custom/TexturePainter.h"
#include "game/flow/CarSpawn.h"
#include "game/flow/SceneCanvas.h"
#include "game/modes/LevelCreator.h"
#include "game/modes/ParkingFlags.h"
#include "game/modes/ParkingSystem.h"
#include "game/profile/ProfileKeys.h"

namespace lurno {
namespace {

// Frames last float seconds: their sum may fall a hair short of a round number of seconds.
constexpr double kTimeEpsilon = 1e-6;
// Lets a script write a float pref as a short decimal: 0.3333 matches a stored third, as the two
// differ by about 0.00003.
constexpr float kFloatTolerance = 1e-4f;
// A tap goes down and up within one call, so it can reuse one number. A press or a walk stays down
// over commands or frames and takes its number from nextPointer_.
constexpr int kTapPointer = 0;

// Commands that run frames, and so start the game.
bool IsWait(ScriptOp op) {
    // Run starts the session before an op listed here. A set-pref that stands ahead of the first
    // of them is therefore written before the game starts, so the game can start up with it.
    return op == ScriptOp::Wait || op == ScriptOp::WaitScene || op == ScriptOp::WaitVisible ||
           op == ScriptOp::WalkTo || op == ScriptOp::WalkToVehicle ||
           op == ScriptOp::EnterVehicle || op == ScriptOp::ExitVehicle ||
           op == ScriptOp::DriveRoute || op == ScriptOp::WriteSequence;
}

template <typename T>
bool ParseWhole(const std::string& text, T& value) {
    // The whole text must be a number. For "12a" this returns false although `value` already holds
    // 12, so callers test the result before they look at the value.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Values write-sequence writes in one frame.
constexpr int kSequenceWritesPerFrame = 200;

// The texture write-sequence saves for `number`: every pixel holds the number's four bytes,
// lowest first, so a half-written file cannot pass for a whole one.
PngImage SequenceTexture(int32_t number) {
    constexpr int kSide = 16;
    PngImage image{kSide, kSide, 4, {}};
    image.pixels.reserve(kSide * kSide * 4);
    for (int i = 0; i < kSide * kSide; ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            // The number is made unsigned before it is shifted, so the bytes come out the same for
            // any sign. For 258 a pixel is 2, 1, 0, 0, and the 256 pixels make 1024 bytes.
            image.pixels.push_back(static_cast<uint8_t>(static_cast<uint32_t>(number) >> shift));
        }
    }
    return image;
}

bool AnyVisible(std::string_view name) {
    bool visible = false;
    for (Scene* scene : SceneManager::LoadedScenes()) {
        scene->ForEachObject([&](GameObject& object) {
            // Names need not be unique: one visible object is enough, in any loaded scene. Once
            // one is found the test is skipped for the rest, though the walk over the objects goes
            // on.
            visible = visible || (object.name() == name && UiQuery::IsVisible(object));
        });
    }
    return visible;
}

// The text element a player reading `name` would mean: the first visible one, else the first.
Text* FindText(std::string_view name) {
    Text* visible = nullptr;
    Text* any = nullptr;
    for (Scene* scene : SceneManager::LoadedScenes()) {
        scene->ForEachObject([&](GameObject& object) {
            // Only a visible match ends the search. A hidden one is remembered, but a visible one
            // later in the order still wins.
            if (visible != nullptr || object.name() != name) {
                return;
            }
            // An object with the right name but no Text is passed over, so a panel that shares its
            // label's name does not hide the label.
            if (Text* text = object.GetComponent<Text>()) {
                if (UiQuery::IsVisible(object)) {
                    visible = text;
                } else if (any == nullptr) {
                    any = text;
                }
            }
        });
    }
    return visible != nullptr ? visible : any;
}

// Why nothing of that name can be tapped, for the failure message.
std::string WhyNotTappable(const std::string& name) {
    // Asks from the general to the particular: does it exist, is it visible, does something handle
    // pointers. The last message is what remains when the first three do not apply, so a new cause
    // needs its own test above it.
    const GameObject* any = UiQuery::FindAny(name);
    if (any == nullptr) {
        return fmt::format("there is no element named \"{}\"", name);
    }
    if (!UiQuery::IsVisible(*any)) {
        return fmt::format("\"{}\" is not visible", name);
    }
    if (UiQuery::FindHandler(*any) == nullptr) {
        return fmt::format("\"{}\" does not take pointers (not a button)", name);
    }
    return fmt::format("\"{}\" is not interactable", name);
}

std::string DescribeKind(PrefsStore::PrefKind kind) {
    switch (kind) {
        case PrefsStore::PrefKind::Int:
            return "an int";
        case PrefsStore::PrefKind::Float:
            return "a float";
        case PrefsStore::PrefKind::String:
            return "a string";
        case PrefsStore::PrefKind::None:
            break;
    }
    return "not set";
}

std::string PrefValueText(std::string_view key) {
    switch (PrefsStore::KindOf(key)) {
        case PrefsStore::PrefKind::Int:
            return fmt::format("{}", PrefsStore::GetInt(key));
        case PrefsStore::PrefKind::Float:
            // The plain format gives the shortest decimal that reads back as the same float, so a
            // stored 0.1f prints as 0.1.
            return fmt::format("{}", PrefsStore::GetFloat(key));
        case PrefsStore::PrefKind::String:
            return PrefsStore::GetString(key);
        case PrefsStore::PrefKind::None:
            break;
    }
    // An unset pref gives an empty text, so print-pref writes an empty line for it. A string pref
    // that is empty looks the same; expect-pref's message adds the kind to tell them apart.
    return {};
}

// The first active object of that name in the loaded scenes.
GameObject* FindActive(std::string_view name) {
    for (Scene* scene : SceneManager::LoadedScenes()) {
        if (GameObject* found = scene->Find(name)) {
            return found;
        }
    }
    return nullptr;
}

// The controller of the player's walking character: the first one a user control drives.
CharacterController* FindWalker() {
    CharacterController* walker = nullptr;
    for (Scene* scene : SceneManager::LoadedScenes()) {
        scene->ForEachObject([&](GameObject& object) {
            // An object that has the user control but no CharacterController leaves `walker` null,
            // and the search goes on to the next one.
            if (walker == nullptr && object.activeInHierarchy() &&
                object.GetComponent<ThirdPersonUserControl>() != nullptr) {
                walker = object.GetComponent<CharacterController>();
            }
        });
    }
    return walker;
}

// The map's avatar, or null outside the maps.
AICharacterControl* FindAvatar() {
    GameObject* avatar = FindActive(AICharacterControl::kName);
    return avatar != nullptr ? avatar->GetComponent<AICharacterControl>() : nullptr;
}

// Where to put a finger on the stick so the character heads from `from` to `to`: the way to
// go in the camera's frame (its heading across the ground), shortened near the goal.
glm::vec2 StickTowards(glm::vec3 from, glm::vec3 to) {
    // Height is dropped, so only the way across the ground counts. The result has a length of at
    // most 1, in stick radii: a goal 3 m away or more gives full stick, 1.5 m gives 0.5, and 0.6 m
    // would give 0.2 but is held at 0.35 so the character keeps moving.
    glm::vec3 way = to - from;
    way.y = 0.0f;
    const float distance = glm::length(way);
    // On the goal there is no direction to take, and normalizing a zero vector would give NaN. The
    // finger rests in the centre instead.
    if (distance < 1e-3f) {
        return glm::vec2(0.0f);
    }
    glm::vec3 forward(0.0f, 0.0f, 1.0f);
    if (const Camera* camera = Camera::main()) {
        glm::vec3 view = camera->transform().forward();
        view.y = 0.0f;
        // A camera that looks straight down or up has no heading on the ground; the world's +z is
        // used then, as it is when there is no main camera.
        if (glm::length(view) > 1e-3f) {
            forward = glm::normalize(view);
        }
    }
    // A quarter turn of the heading about the vertical: forward (0, 0, 1) gives right (1, 0, 0).
    // Both have length 1, so the dot products below are metres along each.
    const glm::vec3 right(forward.z, 0.0f, -forward.x);
    const glm::vec2 local(glm::dot(way, right), glm::dot(way, forward));
    // Full stick runs; close in, a gentler push walks so the character does not overshoot.
    return glm::normalize(local) * std::clamp(distance / 3.0f, 0.35f, 1.0f);
}

}  // namespace

ScriptRunner::ScriptRunner(GameSession& session, std::string scriptName, std::ostream& out,
                           std::ostream& err)
    : session_(session), scriptName_(std::move(scriptName)), out_(out), err_(err) {}

// Commands run strictly in order. Reaching the end without a quit command also passes, but does
// not ask the session to quit.
int ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) {
        // Handled here and not in Execute, because it ends the run: commands after it are not
        // carried out.
        if (command.op == ScriptOp::Quit) {
            Log::Info("ScriptRunner: {}:{}: quit", scriptName_, command.line);
            session_.RequestQuit();
            return kPassed;
        }
        // Start is called before every waiting command, not only the first, so it has to accept
        // being called on a session that is running already.
        if (IsWait(command.op) && !session_.Start()) {
            return Fail(command, fmt::format("the game cannot start: there is no scene \"{}\"",
                                             session_.bootScene()));
        }
        // Handlers speak through the string alone: empty means success. A handler that fails
        // without a message would count as passed.
        if (const std::string failure = Execute(command); !failure.empty()) {
            return Fail(command, failure);
        }
    }
    Log::Info("ScriptRunner: {}: every expectation held", scriptName_);
    return kPassed;
}

int ScriptRunner::Fail(const ScriptCommand& command, const std::string& message) {
    err_ << fmt::format("{}:{}: {}\n", scriptName_, command.line, message) << std::flush;
    // A quit signal that has been raised decides the exit status, whatever the message says, so a
    // run that was stopped from outside can be told from a failed expectation.
    return QuitSignal::Raised() ? QuitSignal::kExitStatus : kFailed;
}

// Sends a command to its handler. Simple ones are answered in place; press, key and axis leave
// state behind that lasts until a later command changes it.
std::string ScriptRunner::Execute(const ScriptCommand& command) {
    const std::string& name = command.name;
    const std::string_view word = ScriptCommand::Word(command.op);
    switch (command.op) {
        case ScriptOp::Wait:
        case ScriptOp::WaitScene:
        case ScriptOp::WaitVisible:
            return WaitFor(command);
        case ScriptOp::Tap:
            return Tap(name);
        case ScriptOp::Press:
            return Press(name);
        case ScriptOp::Release:
            return Release(name);
        case ScriptOp::Key:
            Input::SetKey(name, command.down);
            return {};
        case ScriptOp::Axis:
            Input::SetAxis(name, command.number);
            return {};
        case ScriptOp::SetPref:
            // The parser lets only int, float and string through, so the last branch stands for
            // string.
            if (command.kind == PrefsStore::PrefKind::Int) {
                PrefsStore::SetInt(name, command.intValue);
            } else if (command.kind == PrefsStore::PrefKind::Float) {
                PrefsStore::SetFloat(name, command.number);
            } else {
                PrefsStore::SetString(name, command.text);
            }
            return {};
        case ScriptOp::ExpectPref:
            return ExpectPref(name, command.text);
        case ScriptOp::PrintPref:
            return PrintPref(name);
        case ScriptOp::ExpectText:
            return ExpectText(name, command.text);
        case ScriptOp::ExpectNumber:
            return ExpectNumber(command);
        case ScriptOp::PrintText:
            return PrintText(name);
        case ScriptOp::ExpectVisible:
            // The message separates an object that exists but is not shown from one that does not
            // exist, since a misspelt name is the likelier cause of the second.
            return AnyVisible(name) ? std::string()
                                    : fmt::format("{}: expected \"{}\" visible; {}", word, name,
                                                  UiQuery::FindAny(name) != nullptr
                                                      ? "no object of that name is visible"
                                                      : "there is no object of that name");
        case ScriptOp::ExpectHidden:
            // A name that no object has counts as hidden, so a misspelt name passes here without a
            // word.
            return AnyVisible(name)
                       ? fmt::format("{}: expected \"{}\" hidden; it is visible", word, name)
                       : std::string();
        case ScriptOp::ExpectScene: {
            const std::string active = SceneManager::ActiveSceneName();
            return active == name ? std::string()
                                  : fmt::format("{}: expected the scene \"{}\", found \"{}\"", word,
                                                name, active);
        }
        case ScriptOp::ExpectLog:
            // Looks for a part of a line, so the expected text need not be the whole line.
            return Log::Contains(command.text)
                       ? std::string()
                       : fmt::format("{}: no log line contains \"{}\"", word, command.text);
        case ScriptOp::Screenshot:
            return Screenshot(name);
        case ScriptOp::WalkTo:
            return WalkTo(command);
        case ScriptOp::WalkToVehicle:
            return WalkToVehicle(command);
        case ScriptOp::EnterVehicle:
            return UseVehicle(command, true);
        case ScriptOp::ExitVehicle:
            return UseVehicle(command, false);
        case ScriptOp::DriveRoute:
            return DriveRoute(command);
        case ScriptOp::ExpectState:
        case ScriptOp::PrintState:
            return State(command);
        case ScriptOp::TouchCar:
            return TouchCar(command);
        case ScriptOp::DragToCar:
        case ScriptOp::Drag:
            return Drag(command);
        case ScriptOp::ExpectPixel:
            return ExpectPixel(command);
        case ScriptOp::TypeText:
            return TypeText(command);
        case ScriptOp::Force:
            return Force(command);
        case ScriptOp::TapScreen:
            return TapScreen(command);
        case ScriptOp::WriteSequence:
            return WriteSequence(command);
        case ScriptOp::Quit:
            // Quit has its case to keep the switch complete. Run has returned before a quit can
            // get here.
            break;
    }
    return {};
}

// The path is used as it stands, so a relative one starts from the working directory. expect-pixel
// differs: it starts from the data folder.
std::string ScriptRunner::Screenshot(const std::string& file) {
    PngImage image;
    // A run without a window skips the picture and passes, so the same script works with and
    // without a display.
    if (!Renderer::Current().CaptureFrame(image)) {
        Log::Info("ScriptRunner: screenshot {} skipped: there is no window to draw in", file);
        return {};
    }
    const std::filesystem::path path(file);
    if (path.has_parent_path()) {
        std::error_code ignored;
        // An error here needs no message of its own: if the folder is missing, the save below
        // fails and reports it.
        std::filesystem::create_directories(path.parent_path(), ignored);
    }
    if (!Png::Save(image, path)) {
        return fmt::format("screenshot: {} cannot be written", file);
    }
    Log::Info("ScriptRunner: screenshot {} ({} x {})", file, image.width, image.height);
    return {};
}

// The loop behind the waits, walks and drags. It calls `done` with the game seconds passed so far,
// then steps a frame, until one of the three ends is reached. `done` may do work of its own, such
// as moving a finger or writing prefs, and relies on being called once for every turn of the loop.
ScriptRunner::WaitEnd ScriptRunner::StepUntil(const std::function<bool(double)>& done, double limit,
                                              bool atLeastOneFrame) {
    double elapsed = 0.0;
    bool stepped = false;
    while (true) {
        // Tested before the quit and the limit, so a condition met in the same frame as either
        // still counts as Done. With atLeastOneFrame false it is tested before any frame runs, so
        // a limit of 0 asks exactly once.
        if ((stepped || !atLeastOneFrame) && done(elapsed)) {
            return WaitEnd::Done;
        }
        if (session_.quitRequested()) {
            return WaitEnd::Quit;
        }
        if (elapsed + kTimeEpsilon >= limit) {
            return WaitEnd::TimedOut;
        }
        // Time is what StepFrame reports and not the wall clock, so limits mean game seconds on a
        // slow machine as well.
        elapsed += session_.StepFrame();
        stepped = true;
    }
}

std::string ScriptRunner::WaitFor(const ScriptCommand& command) {
    const std::string& name = command.name;
    const std::string_view word = ScriptCommand::Word(command.op);
    WaitEnd end = WaitEnd::Done;
    if (command.op == ScriptOp::Wait) {
        // Like a timed sequence's wait, even "wait 0" lets one frame run.
        const double seconds = command.number;
        // The limit is infinite because the condition itself is the time. The epsilon keeps a
        // rounding shortfall from costing one more frame.
        end = StepUntil([seconds](double elapsed) { return elapsed + kTimeEpsilon >= seconds; },
                        std::numeric_limits<double>::infinity(), true);
    } else if (command.op == ScriptOp::WaitScene) {
        // A scene that is not registered could never become active. Saying so at once saves
        // waiting out the limit and names the real cause.
        if (!SceneManager::IsRegistered(name)) {
            return fmt::format("{}: there is no scene named \"{}\"", word, name);
        }
        end = StepUntil([&name](double) { return SceneManager::ActiveSceneName() == name; },
                        command.number, false);
    } else {
        // No frame is forced first, so an element that is visible already lets the script go on
        // without game time passing.
        end = StepUntil([&name](double) { return AnyVisible(name); }, command.number, false);
    }

    if (end == WaitEnd::Quit) {
        return QuitSignal::Raised()
                   ? fmt::format("{}: stopped by a quit signal", word)
                   : fmt::format("{}: the game quit before the script ended", word);
    }
    if (end == WaitEnd::TimedOut) {
        if (command.op == ScriptOp::WaitScene) {
            return fmt::format(
                "{}: expected the scene \"{}\" within {} s; the active scene is \"{}\"", word, name,
                command.number, SceneManager::ActiveSceneName());
        }
        return fmt::format("{}: expected \"{}\" visible within {} s; {}", word, name,
                           command.number,
                           UiQuery::FindAny(name) != nullptr ? "it stayed hidden"
                                                             : "there is no object of that name");
    }
    return {};
}

// Writes the numbers 1 to `count` as prefs, a texture and a cloud slot, and prints a line for each
// piece once it is saved. Up to 200 prefs are written per frame: a count of 500 takes three calls,
// which end at 200, 400 and 500. The texture follows the last number of each call. The slot takes
// one commit at a time, so it may skip numbers.
std::string ScriptRunner::WriteSequence(const ScriptCommand& command) {
    // The slot's state, shared with the service's answers, which come on later frames.
    struct Slot {
        // Empty until the open is answered. Each successful commit replaces it, and the next
        // commit is made with that newer one.
        std::optional<SavedGame> game;
        bool waiting = true;  // for the sign-in, the open or a commit
        // Set by a refused sign-in or a failed open, after which no commit is tried. A failed
        // commit does not set it.
        bool failed = false;
        int32_t sent = 0;       // the number of the last commit asked for
        int32_t committed = 0;  // and of the last one kept
    };
    const std::string& key = command.name;
    const int32_t count = command.intValue;
    const std::filesystem::path texture = DataFolder::Root() / (key + "_Texture.png");
    // Shared ownership, because an answer may come after this method has returned, for instance
    // when the game quits in between. The callbacks hold their own copies of the pointer and of
    // the key for the same reason.
    auto slot = std::make_shared<Slot>();
    GamesService& service = GamesService::Current();
    service.Authenticate(SignInPrompt::Never, [slot, key, &service](SignInStatus status) {
        if (status != SignInStatus::Success) {
            // `waiting` stays true on this path. The test at the end of `frame` therefore looks at
            // `failed` first, or the command would wait for ever.
            slot->failed = true;
            return;
        }
        service.OpenSavedGame(key, SavedGameSource::CacheOrNetwork,
                              SavedGameConflictPolicy::LongestPlaytime,
                              [slot](SavedGameStatus opened, SavedGame game) {
                                  slot->failed = opened != SavedGameStatus::Success;
                                  slot->game = std::move(game);
                                  slot->waiting = false;
                              });
    });

    // The next number to write, so next - 1 is the last one written and the count is reached once
    // `next` has passed it.
    int32_t next = 1;
    int32_t saved = 0;
    int32_t textures = 0;
    int32_t commits = 0;
    int32_t acknowledgedSlot = 0;
    auto frame = [&](double) {
        for (int i = 0; i < kSequenceWritesPerFrame && next <= count; ++i, ++next) {
            const std::string name = key + std::to_string(next);
            PrefsStore::SetInt(name, next);
            // A line is printed only after the value has been read back, so the output does not
            // claim a number that the store did not take.
            if (PrefsStore::GetInt(name) == next) {
                out_ << "sequence " << key << ' ' << next << '\n';
                ++saved;
            }
        }
        const int32_t last = next - 1;
        // Runs on later frames too, while the last commit is awaited, so the number of textures
        // may exceed the number of batches of prefs.
        if (last >= 1 && Png::Save(SequenceTexture(last), texture)) {
            out_ << "texture " << key << ' ' << last << '\n';
            ++textures;
        }
        // The callback only records the number; the line is printed here, on the frame loop.
        // Comparing with the last one printed gives one line for each commit that was kept.
        if (slot->committed > acknowledgedSlot) {
            acknowledgedSlot = slot->committed;
            out_ << "slot " << key << ' ' << acknowledgedSlot << '\n';
            ++commits;
        }
        // Flushed on every call, so lines already earned are out even if the process ends abruptly
        // afterwards.
        out_ << std::flush;
        // A commit is sent only when there is a newer number and none is under way. Numbers
        // written in the meantime are skipped: if 200 is being sent while 400 and then 600 are
        // written, the next commit carries 600.
        if (last > slot->sent && slot->game && !slot->waiting && !slot->failed) {
            // Both fields are set before the call, so the answer finds them in place, however soon
            // it comes.
            slot->waiting = true;
            slot->sent = last;
            const std::string data = fmt::format("{} {}", key, last);
            service.CommitSavedGame(*slot->game, {"Sequence", {}, std::nullopt},
                                    {data.begin(), data.end()},
                                    [slot, last](SavedGameStatus status, SavedGame game) {
                                        if (status == SavedGameStatus::Success) {
                                            slot->game = std::move(game);
                                            slot->committed = last;
                                        }
                                        // Cleared on failure too. `committed` then keeps its old
                                        // value and no line is printed, but a later number can
                                        // still be tried.
                                        slot->waiting = false;
                                    });
        }
        // Finished when every number is written and either the slot has failed or the commit for
        // the last number has been answered, well or badly.
        return next > count && (slot->failed || (!slot->waiting && slot->sent == last));
    };
    // There is no limit, so this ends when `frame` is satisfied or the game quits. The first call
    // comes before any frame is stepped.
    const WaitEnd end = StepUntil(frame, std::numeric_limits<double>::infinity(), false);
    Log::Info(
        "ScriptRunner: write-sequence {}: {} of {} values saved, the texture {} times, the "
        "slot {} times",
        key, saved, count, textures, commits);
    return Stopped(ScriptCommand::Word(command.op), end);
}

// Turns a quit into a message and leaves Done and TimedOut to the caller, who can say what was
// being waited for. An empty result therefore does not mean that the goal was reached.
std::string ScriptRunner::Stopped(std::string_view word, WaitEnd end) {
    if (end != WaitEnd::Quit) {
        return {};
    }
    return QuitSignal::Raised() ? fmt::format("{}: stopped by a quit signal", word)
                                : fmt::format("{}: the game quit before the script ended", word);
}

// Walks the character with a finger held on the on-screen joystick. `aim` is asked on each turn
// for a goal and for whether the walk is over. A timeout is no failure here: the result is empty
// and `end` says TimedOut, so callers must look at both. `end` is left alone when the walk could
// not begin.
std::string ScriptRunner::DragStick(std::string_view word, double limit,
                                    const std::function<StickAim(CharacterController&)>& aim,
                                    WaitEnd& end) {
    GameObject* stickObject = UiQuery::FindTappable(Avatar::kJoystickName);
    Joystick* stick = stickObject != nullptr ? stickObject->GetComponent<Joystick>() : nullptr;
    if (stick == nullptr) {
        return fmt::format("{}: there is no on-screen \"Joystick\" to walk with", word);
    }
    CharacterController* walker = FindWalker();
    if (walker == nullptr) {
        return fmt::format("{}: there is no walking character to move", word);
    }
    // Handles, because the frames stepped below may destroy the character or the joystick, for
    // instance when a scene changes.
    Handle<CharacterController> walking(walker);
    Handle<Joystick> held(stick);
    const int pointer = nextPointer_++;
    const glm::vec2 centre = stick->ScreenCenter();
    const float radius = stick->ScreenRadius();
    // The press must land on the stick itself. If something lies over it, the pointer is cancelled
    // so that it does not stay down on whatever took it.
    if (!PointerRouter::PointerDown(pointer, centre) || !stick->isHeld()) {
        PointerRouter::PointerCancel(pointer);
        return fmt::format("{}: the \"Joystick\" cannot be touched (something covers it)", word);
    }
    glm::vec2 finger = centre;
    bool gone = false;
    end = StepUntil(
        [&](double) {
            // Asked first, because `aim` and the steering below use both objects.
            if (!walking || !held) {
                gone = true;
                return true;
            }
            const StickAim next = aim(*walking);
            if (next.arrived || next.gone) {
                gone = next.gone;
                return true;
            }
            // The stick answers to the finger's offset from its centre, so a direction of length 1
            // puts the finger on the rim. It is worked out anew each time, since the character and
            // the camera both move.
            finger = centre + StickTowards(walking->transform().position(), next.goal) * radius;
            PointerRouter::PointerMove(pointer, finger);
            return false;
        },
        limit, false);
    // Lifted before any of the returns below, so the stick is let go however the walk ended.
    PointerRouter::PointerUp(pointer, finger);
    if (const std::string stopped = Stopped(word, end); !stopped.empty()) {
        return stopped;
    }
    // The handles are tested again, as the last frame before a timeout may have destroyed them
    // without another call to the condition.
    if (gone || !walking || !held) {
        return fmt::format("{}: {} went away during the walk", word,
                           !walking ? "the character"
                           : !held  ? "the joystick"
                                    : "the target");
    }
    return {};
}

// Walks towards the first trigger volume found on the object or its children, and arrives on
// entering any of them. Colliders that are not triggers are left out, because the character could
// only bump into those.
std::string ScriptRunner::WalkTo(const ScriptCommand& command) {
    const std::string& name = command.name;
    GameObject* target = FindActive(name);
    if (target == nullptr) {
        return fmt::format("walk-to: there is no active object named \"{}\"", name);
    }
    std::vector<Collider*> found;
    target->GetComponentsInChildren(found);
    // Held by handle: a handler may destroy a trigger while we walk.
    std::vector<Handle<Collider>> triggers;
    for (Collider* collider : found) {
        if (collider->isTrigger) {
            triggers.emplace_back(collider);
        }
    }
    if (triggers.empty()) {
        return fmt::format("walk-to: \"{}\" has no trigger volume to walk into", name);
    }
    const Handle<Collider> goal = triggers.front();
    Handle<CharacterController> last;
    WaitEnd end = WaitEnd::Done;
    const std::string failure = DragStick(
        "walk-to", command.number,
        [&](CharacterController& walking) {
            last = Handle<CharacterController>(&walking);
            // The heading comes from the first trigger alone, so losing that one ends the walk
            // even if others are left.
            if (!goal) {
                return StickAim{.gone = true};
            }
            // The handle is tested before the trigger is used, because one of the others may have
            // been destroyed on the way.
            const bool inside = std::any_of(
                triggers.begin(), triggers.end(),
                [&](const Handle<Collider>& t) { return t && walking.IsInTrigger(*t); });
            return StickAim{.goal = goal->bounds().center, .arrived = inside};
        },
        end);
    if (!failure.empty()) {
        return fmt::format("{} ({})", failure, name);
    }
    // Both handles are needed to measure what is left. Height is taken out, to match the way
    // across the ground that StickTowards steers by.
    if (end == WaitEnd::TimedOut && goal && last) {
        glm::vec3 left = goal->bounds().center - last->transform().position();
        left.y = 0.0f;
        return fmt::format(
            "walk-to {}: not inside its trigger within {} s; the character stopped "
            "{:.1f} m from its centre",
            name, command.number, glm::length(left));
    }
    return {};
}

// Walks to the nearest vehicle of the kind until the game itself would offer to enter it. The
// choice, the detour and the arrival are worked out anew on each turn, so a vehicle that moves, or
// another that becomes nearer, changes the course.
std::string ScriptRunner::WalkToVehicle(const ScriptCommand& command) {
    const std::string_view tag =
        command.name == "bike" ? DetectBody::kPlayerBikeTag : CarSpawn::kPlayerCarTag;
    const AICharacterControl* avatar = FindAvatar();
    if (avatar == nullptr) {
        return "walk-to-vehicle: there is no avatar on foot in this scene";
    }
    // On foot is required, since the enter button this walk waits for is the on-foot one.
    if (avatar->inVehicle) {
        return "walk-to-vehicle: the avatar is in a vehicle already";
    }
    Handle<GameObject> last;
    WaitEnd end = WaitEnd::Done;
    const std::string failure = DragStick(
        "walk-to-vehicle", command.number,
        [&](CharacterController& walking) {
            // The nearest active vehicle of the kind, aimed at by its door target.
            GameObject* nearest = nullptr;
            float best = std::numeric_limits<float>::infinity();
            glm::vec3 door{0.0f};
            for (GameObject* vehicle : SceneManager::FindAllWithTag(tag)) {
                if (!vehicle->activeInHierarchy()) {
                    continue;
                }
                GameObject* target = vehicle->FindDeepChild(tag == CarSpawn::kPlayerCarTag
                                                                ? VehicleParts::kTarget
                                                                : VehicleParts::kTargetBike);
                // The door target is the better aim, because entering goes by the door; the
                // vehicle's own position stands in if it has no such child.
                const glm::vec3 at = target != nullptr ? target->transform().position()
                                                       : vehicle->transform().position();
                const float distance = glm::distance(at, walking.transform().position());
                if (distance < best) {
                    best = distance;
                    nearest = vehicle;
                    door = at;
                }
            }
            if (nearest == nullptr) {
                return StickAim{.gone = true};
            }
            last = Handle<GameObject>(nearest);
            // Another vehicle (or anything of its size) in the way: round its nearer end first.
            // Rising ground and buildings are left to the walker.
            glm::vec3 goal = door;
            // The ray starts half a metre up, so that small bumps in the ground do not count as
            // something in the way.
            const glm::vec3 from = walking.transform().position() + glm::vec3(0.0f, 0.5f, 0.0f);
            glm::vec3 way = door - walking.transform().position();
            way.y = 0.0f;
            RaycastHit blocked;
            // Nothing is tested within the last metre, and the ray stops half a metre short of the
            // door, so it is less likely to meet the chosen vehicle's own side. The limits on the
            // normal and on the size leave out slopes and large buildings.
            if (glm::length(way) > 1.0f &&
                Physics::Raycast(from, way, blocked, glm::length(way) - 0.5f, Physics::kAllLayers,
                                 QueryTriggerInteraction::Ignore) &&
                blocked.collider != nullptr && blocked.normal.y < 0.5f &&
                blocked.collider->bounds().extents.x < 10.0f &&
                blocked.collider->bounds().extents.z < 10.0f) {
                const GameObject* owner = &blocked.collider->gameObject();
                // Climbs to the topmost parent, because the collider hit may sit deep inside a
                // vehicle. Only then can it be compared with the chosen one.
                while (owner->parent() != nullptr) {
                    owner = owner->parent();
                }
                if (owner != nearest && owner != &walking.gameObject()) {
                    const Bounds box = blocked.collider->bounds();
                    // Points to the right of the way: for a way of (0, 0, 1) it is (1, 0, 0).
                    const glm::vec3 side =
                        glm::normalize(glm::cross(glm::vec3(0, 1, 0), glm::normalize(way)));
                    // If the obstacle's centre lies to the right of the way, pass on the left, and
                    // the other way round; that is the shorter way past it.
                    const float along = glm::dot(box.center - from, side) > 0.0f ? -1.0f : 1.0f;
                    // Half the longer side plus 1.2 m of room. With extents of 0.9 and 2 the
                    // detour goes 3.2 m to the side of the centre.
                    const float reach = std::max(box.extents.x, box.extents.z) + 1.2f;
                    goal = box.center + side * along * reach;
                    goal.y = walking.transform().position().y;
                }
            }
            // Arrived once the button would choose this vehicle: its door is the nearest of
            // the volumes he stands in (walking round the car to the bike passes the car's).
            bool chosen = false;
            // Looked up again and not taken from the start of the method, because the avatar may
            // have been replaced or removed since.
            if (const AICharacterControl* self = FindAvatar()) {
                float nearestDoor = std::numeric_limits<float>::infinity();
                for (const Handle<GameObject>& target : self->nearTargets) {
                    if (!target) {
                        continue;
                    }
                    const float distance = glm::distance(target->transform().position(),
                                                         walking.transform().position());
                    // Each nearer door overwrites `chosen`, so at the end it speaks for the
                    // nearest one alone. A far door of the right vehicle does not count while
                    // another vehicle's is closer.
                    if (distance < nearestDoor) {
                        nearestDoor = distance;
                        const GameObject* root = target.Get();
                        while (root->parent() != nullptr) {
                            root = root->parent();
                        }
                        chosen = root == nearest;
                    }
                }
            }
            return StickAim{.goal = goal,
                            .arrived = chosen && AnyVisible(AICharacterControl::kEnterExitFree)};
        },
        end);
    if (!failure.empty()) {
        return last
                   ? failure
                   : fmt::format("walk-to-vehicle: there is no active {} to walk to", command.name);
    }
    if (end == WaitEnd::TimedOut) {
        return fmt::format("walk-to-vehicle {}: the enter button did not show within {} s{}",
                           command.name, command.number,
                           last ? fmt::format(" (walking to \"{}\")", last->name()) : "");
    }
    return {};
}

// Taps the enter or exit button and waits until the avatar has really changed place. The two
// directions differ in the button used and in what counts as finished.
std::string ScriptRunner::UseVehicle(const ScriptCommand& command, bool enter) {
    const std::string_view word = ScriptCommand::Word(command.op);
    const AICharacterControl* avatar = FindAvatar();
    if (avatar == nullptr) {
        return fmt::format("{}: there is no avatar in this scene", word);
    }
    // Checked before the tap, because the condition waited for would hold already and the command
    // would pass without having done anything.
    if (avatar->inVehicle == enter) {
        return fmt::format("{}: the avatar is {} already", word,
                           enter ? "in a vehicle" : "on foot");
    }
    // The button the player sees: the on-foot one outside, the driving interface's inside.
    const std::string_view button =
        enter ? AICharacterControl::kEnterExitFree : AICharacterControl::kEnterExitCar;
    if (const std::string tapped = Tap(std::string(button)); !tapped.empty()) {
        return fmt::format("{}: {}", word, tapped);
    }
    // The handle lets the avatar be watched over the frames that follow; it may be destroyed while
    // the sequence plays.
    Handle<AICharacterControl> held(const_cast<AICharacterControl*>(avatar));
    const WaitEnd end = StepUntil(
        [&](double) {
            if (!held) {
                return true;
            }
            // Entering is over as soon as the avatar is in the vehicle. Leaving also waits for the
            // button to be usable and for the glide and the door movement to end, so that the next
            // command finds him ready to walk or to enter again.
            return enter ? held->inVehicle
                         : !held->inVehicle && held->isUseableButton && !held->glideOutActive &&
                               !held->doorFollowHand;
        },
        command.number, true);
    if (const std::string stopped = Stopped(word, end); !stopped.empty()) {
        return stopped;
    }
    // The condition also stops when the avatar is gone, which StepUntil reports as Done, so that
    // case has to be told apart here.
    if (!held) {
        return fmt::format("{}: the avatar went away", word);
    }
    if (end == WaitEnd::TimedOut) {
        return fmt::format("{}: the avatar was not {} within {} s", word,
                           enter ? "seated" : "back on foot", command.number);
    }
    return {};
}

// Drives the current parking course by feeding the car's state to a RouteDriver and its pedals
// back in as gamepad and axis input. The car is never moved directly, so the game's own rules
// decide on crashes and on the finish.
std::string ScriptRunner::DriveRoute(const ScriptCommand& command) {
    const std::string_view word = ScriptCommand::Word(command.op);
    GameObject* canvas = SceneManager::Find(SceneCanvas::kName);
    ParkingSystem* parking = canvas != nullptr ? canvas->GetComponent<ParkingSystem>() : nullptr;
    if (parking == nullptr) {
        return fmt::format("{}: there are no parking missions in this scene", word);
    }
    const LevelCreator* course = parking->currentLevel();
    // There must be a built course with a car, and neither a crash menu nor a completion under
    // way. currentLevel is tested first, since its route is read further down.
    if (course == nullptr || parking->isBuilding() || parking->isCompleting() ||
        parking->crashMenuShown() || !parking->car) {
        return fmt::format("{}: no parking course is waiting to be driven", word);
    }
    Handle<ParkingSystem> held(*parking);
    Handle<CarController> car = parking->car;
    // Remembered so that a change of the saved level can be seen below as a sign that the course
    // is finished.
    const int level = PrefsStore::GetInt(ProfileKeys::kParkLevel);
    RouteDriver driver(course->route);
    Input::SetGamepadConnected(true);
    const auto release = [] {
        Input::SetGamepadAxis(GamepadAxis::RightTrigger, 0.0f);
        Input::SetGamepadAxis(GamepadAxis::LeftTrigger, 0.0f);
        Input::SetAxis("Horizontal", 0.0f);
        Input::SetGamepadConnected(false);
    };
    bool crashed = false;
    const WaitEnd end = StepUntil(
        [&](double) {
            if (!held || !car) {
                return true;
            }
            // Asked before the test for completion, so a crash is reported as a failure even if
            // the other signs change in the same frame.
            if (held->crashMenuShown()) {
                crashed = true;
                return true;
            }
            // Any one of these ends the drive as a success. Several are needed because the game
            // may already have gone on to its next step when this is asked.
            if (held->isCompleting() || PrefsStore::GetInt(ProfileKeys::kParkLevel) != level ||
                !ParkingFlags::isInParking) {
                return true;
            }
            const Rigidbody* body = car->rigidbody();
            RouteDriver::CarState state;
            state.position = car->transform().position();
            state.forward = car->transform().forward();
            // The part of the velocity along the car's nose: negative when it rolls backwards and
            // near 0 when it slides sideways. Without a body the speed counts as 0.
            state.forwardSpeed = body != nullptr ? glm::dot(body->velocity(), state.forward) : 0.0f;
            state.direction = car->direction;
            const RouteDriver::Pedals pedals = driver.Step(state);
            Input::SetGamepadAxis(GamepadAxis::RightTrigger, pedals.gas);
            Input::SetGamepadAxis(GamepadAxis::LeftTrigger, pedals.brake);
            Input::SetAxis("Horizontal", pedals.steer);
            return false;
        },
        command.number, true);
    // Comes before all the returns below. Otherwise the last gas and steering would stay in force
    // during the commands that follow.
    release();
    if (const std::string stopped = Stopped(word, end); !stopped.empty()) {
        return stopped;
    }
    if (crashed) {
        return fmt::format("{}: the car touched a prop {:.1f} m before the end of the route", word,
                           driver.remaining());
    }
    if (!held || !car) {
        return fmt::format("{}: the parking mission went away", word);
    }
    if (end == WaitEnd::TimedOut) {
        return fmt::format("{}: the car was not in the finish within {} s ({:.1f} m to go)", word,
                           command.number, driver.remaining());
    }
    return {};
}

// Serves both state commands: print-state writes the value and passes, expect-state compares it as
// text. The match is exact, so "1" and "1.0" differ.
std::string ScriptRunner::State(const ScriptCommand& command) {
    const ScriptState* state = ScriptStates::Find(command.name);
    if (state == nullptr) {
        return fmt::format("{}: there is no state \"{}\"", ScriptCommand::Word(command.op),
                           command.name);
    }
    const std::string value = state->read();
    if (command.op == ScriptOp::PrintState) {
        out_ << value << '\n' << std::flush;
        return {};
    }
    if (value != command.text) {
        // The message adds the values this state can have, so a wrong word in the script is easy
        // to spot.
        return fmt::format("expect-state {}: expected \"{}\", found \"{}\" ({})", command.name,
                           command.text, value, state->values);
    }
    return {};
}

// Presses and releases without a frame in between, so the game sees the result of the click on the
// next frame it runs. Use press and release with a wait between them to hold an element down.
std::string ScriptRunner::Tap(const std::string& name) {
    GameObject* target = UiQuery::FindTappable(name);
    if (target == nullptr || !PointerRouter::Press(*target, kTapPointer)) {
        return fmt::format("tap: nothing to tap: {}", WhyNotTappable(name));
    }
    PointerRouter::Release(target, kTapPointer);
    return {};
}

std::string ScriptRunner::Press(const std::string& name) {
    // Held pointers are kept by name, so a name can be held once at a time; a second press would
    // lose the first one's number.
    if (heldPointers_.contains(name)) {
        return fmt::format("press: \"{}\" is pressed already", name);
    }
    GameObject* target = UiQuery::FindTappable(name);
    if (target == nullptr || !PointerRouter::Press(*target, nextPointer_)) {
        return fmt::format("press: nothing to press: {}", WhyNotTappable(name));
    }
    // The number is used up only when the press succeeded, so a failed one leaves both the map and
    // the counter as they were.
    heldPointers_.emplace(name, nextPointer_++);
    return {};
}

std::string ScriptRunner::Release(const std::string& name) {
    auto held = heldPointers_.find(name);
    if (held == heldPointers_.end()) {
        return fmt::format("release: \"{}\" is not pressed (press it first)", name);
    }
    // Copied out first, because erasing the entry makes the iterator invalid.
    const int pointer = held->second;
    heldPointers_.erase(held);
    // Released over the element when it can still be touched, else over nothing: no click.
    PointerRouter::Release(UiQuery::FindTappable(name), pointer);
    return {};
}

// Compares according to the type that is stored, not the look of the expected text. A string pref
// needs the same characters, while an int pref holding 7 accepts "7" and also "007".
std::string ScriptRunner::ExpectPref(const std::string& key, const std::string& expected) const {
    const PrefsStore::PrefKind kind = PrefsStore::KindOf(key);
    bool equal = false;
    switch (kind) {
        case PrefsStore::PrefKind::Int: {
            int64_t value = 0;
            equal = ParseWhole(expected, value) && value == PrefsStore::GetInt(key);
            break;
        }
        case PrefsStore::PrefKind::Float: {
            float value = 0.0f;
            const float stored = PrefsStore::GetFloat(key);
            // Two NaNs count as equal by a test of their own, because a NaN fails every
            // comparison, the tolerance included.
            equal = ParseWhole(expected, value) && (std::abs(value - stored) <= kFloatTolerance ||
                                                    (std::isnan(value) && std::isnan(stored)));
            break;
        }
        case PrefsStore::PrefKind::String:
            equal = PrefsStore::GetString(key) == expected;
            break;
        case PrefsStore::PrefKind::None: {
            double value = 0.0;
            // An unset pref equals an empty text or any way to write zero, such as "0" or "0.0".
            // To tell unset from a stored 0, use print-pref, which writes an empty line for an
            // unset one.
            equal = expected.empty() || (ParseWhole(expected, value) && value == 0.0);
            break;
        }
    }
    if (equal) {
        return {};
    }
    return fmt::format("expect-pref {}: expected \"{}\", found \"{}\" ({})", key, expected,
                       PrefValueText(key), DescribeKind(kind));
}

std::string ScriptRunner::PrintPref(const std::string& key) {
    out_ << PrefValueText(key) << '\n' << std::flush;
    return {};
}

std::string ScriptRunner::TypeText(const ScriptCommand& command) {
    InputField* field = nullptr;
    for (Scene* scene : SceneManager::LoadedScenes()) {
        scene->ForEachObject([&](GameObject& object) {
            // A visible object of that name without an InputField leaves `field` null, so the
            // search goes on past it.
            if (field == nullptr && object.name() == command.name && UiQuery::IsVisible(object)) {
                field = object.GetComponent<InputField>();
            }
        });
    }
    if (field == nullptr) {
        return fmt::format("type-text: there is no visible text entry named \"{}\"", command.name);
    }
    // Replaces the whole content in one step; no single keys are sent through Input.
    field->SetText(command.text);
    return {};
}

std::string ScriptRunner::ExpectText(const std::string& name, const std::string& expected) const {
    const Text* text = FindText(name);
    if (text == nullptr) {
        return fmt::format("expect-text: there is no text element named \"{}\"", name);
    }
    // The match is exact, line breaks and outer spaces included. The message shows the text found,
    // so the script can be corrected from it.
    if (text->text != expected) {
        return fmt::format("expect-text {}: expected \"{}\", found \"{}\"", name, expected,
                           text->text);
    }
    return {};
}

// Reads the number at the start of a text or a state and checks it against bounds that are both
// included: with 100 and 200, a text of "200 m" passes.
std::string ScriptRunner::ExpectNumber(const ScriptCommand& command) const {
    const Text* text = FindText(command.name);
    // A game state that reads as a number serves as well ("bike-travel").
    const ScriptState* state = text == nullptr ? ScriptStates::Find(command.name) : nullptr;
    if (text == nullptr && state == nullptr) {
        // A text element wins over a state of the same name, since states are looked up only when
        // no such element exists.
        return fmt::format("expect-number: there is no text element named \"{}\"", command.name);
    }
    const std::string shown = text != nullptr ? text->text : state->read();
    // The number the text starts with ("164" of "164\nMPH"); thousands dots are not read.
    float value = 0.0f;
    const char* begin = shown.data();
    const auto [end, error] = std::from_chars(begin, begin + shown.size(), value);
    // Leading spaces or a plus sign make this fail, as from_chars skips neither. What follows the
    // number is ignored.
    if (error != std::errc() || end == begin) {
        return fmt::format("expect-number {}: \"{}\" does not start with a number", command.name,
                           shown);
    }
    if (value < command.number || value > command.maximum) {
        // Without a MAX the maximum is infinite, and the message then says "at least 100" instead
        // of a range.
        const std::string range = std::isinf(command.maximum)
                                      ? fmt::format("at least {}", command.number)
                                      : fmt::format("{} to {}", command.number, command.maximum);
        return fmt::format("expect-number {}: expected {}, found {}", command.name, range, value);
    }
    return {};
}

std::string ScriptRunner::PrintText(const std::string& name) {
    const Text* text = FindText(name);
    if (text == nullptr) {
        return fmt::format("print-text: there is no text element named \"{}\"", name);
    }
    out_ << text->text << '\n' << std::flush;
    return {};
}

namespace {

// Spreads a drag over several moves, so that code which follows the finger sees a path and not one
// jump.
constexpr int kDragFrames = 12;
// The stunt-force button and how far (canvas units) a force drag pulls from it: past the
// panel's 50 that fires, inside its ring.
constexpr std::string_view kForceButton = "ForceButton";
// In canvas units, so the pull keeps its size relative to the ring at any window size; Force turns
// it into pixels.
constexpr float kForceDragUnits = 150.0f;

TexturePainter* FindPainter() {
    GameObject* rig = SceneManager::Find("TexturePainter");
    return rig != nullptr ? rig->GetComponent<TexturePainter>() : nullptr;
}

}  // namespace

// Answers whether the game still runs, so callers can stop in the middle of a gesture. The limit
// is only a backstop; the condition ends the loop long before it.
bool ScriptRunner::StepFrames(int frames) {
    int stepped = 0;
    const WaitEnd end = StepUntil([&](double) { return stepped++ >= frames; },
                                  ScriptCommand::kMaxWaitSeconds, true);
    return end == WaitEnd::Done;
}

// Touches the car at a point given on its texture. The painter finds where that point shows on the
// screen, so the script does not depend on the camera's position.
std::string ScriptRunner::TouchCar(const ScriptCommand& command) {
    const glm::vec2 textureCoord{command.values[0], command.values[1]};
    TexturePainter* painter = FindPainter();
    glm::vec2 screen;
    // `screen` has no value until this call succeeds, and it is not read before then.
    if (painter == nullptr || !painter->ScreenPointOfTextureCoord(textureCoord, screen)) {
        return fmt::format("touch-car: the painted car shows no point at {} {}", textureCoord.x,
                           textureCoord.y);
    }
    const long long finger = nextFinger_++;
    Input::TouchDown(finger, screen);
    if (!StepFrames(1)) {
        return "touch-car: the game quit";
    }
    Input::TouchUp(finger, screen);
    return StepFrames(1) ? std::string() : "touch-car: the game quit";
}

std::string ScriptRunner::Drag(const ScriptCommand& command) {
    const std::string_view word = ScriptCommand::Word(command.op);
    GameObject* target = UiQuery::FindTappable(command.name);
    // The drag starts from the middle of the element's rectangle, so an element without a
    // RectTransform cannot be dragged.
    const RectTransform* rect = target != nullptr ? target->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr) {
        return fmt::format("{}: nothing to drag: {}", word, WhyNotTappable(command.name));
    }
    const glm::vec2 from = rect->ScreenRect().center();
    // For `drag` the two values are an offset on the screen. For drag-to-car they are U and V, so
    // this first value has no meaning and the painter's point replaces it below.
    glm::vec2 to = from + glm::vec2(command.values[0], command.values[1]);
    if (command.op == ScriptOp::DragToCar) {
        TexturePainter* painter = FindPainter();
        if (painter == nullptr ||
            !painter->ScreenPointOfTextureCoord({command.values[0], command.values[1]}, to)) {
            return fmt::format("{}: the painted car shows no point at {} {}", word,
                               command.values[0], command.values[1]);
        }
    }
    return DragFinger(from, to, word);
}

// Carries out a whole gesture: down, twelve even moves, up, with game time between them. From
// (100, 100) to (220, 100) each move is 10 wide, and the last one lands exactly on `to`.
std::string ScriptRunner::DragFinger(glm::vec2 from, glm::vec2 to, std::string_view word) {
    const long long finger = nextFinger_++;
    Input::TouchDown(finger, from);
    if (!StepFrames(1)) {
        return fmt::format("{}: the game quit", word);
    }
    for (int i = 1; i <= kDragFrames; ++i) {
        // Worked out from the start each time and not added up, so rounding errors do not gather
        // along the way.
        Input::TouchMove(finger, from + (to - from) * (static_cast<float>(i) / kDragFrames));
        if (!StepFrames(1)) {
            return fmt::format("{}: the game quit", word);
        }
    }
    Input::TouchUp(finger, to);
    return StepFrames(1) ? std::string() : fmt::format("{}: the game quit", word);
}

// Picks a slice of the force ring by dragging from the middle of its button. The parser has
// checked the name against the car's pushes; here its place in kRing gives the angle.
std::string ScriptRunner::Force(const ScriptCommand& command) {
    GameObject* button = UiQuery::FindTappable(kForceButton);
    const RectTransform* rect = button != nullptr ? button->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr) {
        return fmt::format("force: nothing to drag: {}", WhyNotTappable(std::string(kForceButton)));
    }
    // Slice k of the ring lies 45k degrees anticlockwise from straight down, in the order of
    // the force table's rows as the ring names them.
    constexpr std::array<std::string_view, 8> kRing{"South", "SouthEast", "East", "NorthEast",
                                                    "North", "NorthWest", "West", "SouthWest"};
    const auto slice = std::find(kRing.begin(), kRing.end(), command.name);
    const float angle = glm::radians(45.0f * static_cast<float>(slice - kRing.begin()));
    const Canvas* canvas = button->GetComponentInParent<Canvas>();
    // A missing canvas or a factor of 0 counts as 1, so the drag keeps a length. With a factor of
    // 2 the 150 units become 300 pixels.
    const float scale =
        canvas != nullptr && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    const glm::vec2 from = rect->ScreenRect().center();
    // Angle 0 points straight down, hence the minus before the cosine. "East" is slice 2, or 90
    // degrees, which gives (1, 0); "North" is slice 4, or 180 degrees, which gives (0, 1).
    const glm::vec2 to =
        from + glm::vec2(std::sin(angle), -std::cos(angle)) * (kForceDragUnits * scale);
    return DragFinger(from, to, "force");
}

std::string ScriptRunner::TapScreen(const ScriptCommand& command) {
    const glm::vec2 size = UiScreen::Size();
    // Scripts count Y from the top, while touches count it from the bottom. In a window 720 high,
    // a Y of 20 becomes 700.
    const glm::vec2 screen{command.values[0], size.y - command.values[1]};
    // The parser has refused negative values, so only the right and the bottom edge are left to
    // test. A point exactly on either edge is accepted.
    if (screen.x > size.x || screen.y < 0.0f) {
        return fmt::format("tap-screen: {} {} is outside the {} x {} window", command.values[0],
                           command.values[1], size.x, size.y);
    }
    const long long finger = nextFinger_++;
    Input::TouchDown(finger, screen);
    if (!StepFrames(1)) {
        return "tap-screen: the game quit";
    }
    Input::TouchUp(finger, screen);
    return StepFrames(1) ? std::string() : "tap-screen: the game quit";
}

// Loads the saved image and compares one pixel, channel by channel. A relative path starts from
// the data folder, where the game keeps its own files, such as the texture of write-sequence.
std::string ScriptRunner::ExpectPixel(const ScriptCommand& command) const {
    const std::filesystem::path given(command.name);
    const std::filesystem::path file = given.is_absolute() ? given : DataFolder::Root() / given;
    const PngResult loaded = Png::Load(file);
    if (!loaded.ok()) {
        return fmt::format("expect-pixel: {}", loaded.error);
    }
    const PngImage& image = loaded.image;
    const int x = static_cast<int>(command.values[0]), y = static_cast<int>(command.values[1]);
    // Must come before the pixel's address is worked out, or a large X or Y would read outside the
    // image. The parser has refused negative ones.
    if (x >= image.width || y >= image.height) {
        return fmt::format("expect-pixel: {} {} is outside the {} x {} image {}", x, y, image.width,
                           image.height, command.name);
    }
    // Rows lie one after another. In an image 16 wide with 4 channels, the pixel at 3, 2 starts at
    // (2 * 16 + 3) * 4 = 140. The cast keeps the product from overflowing an int.
    const std::uint8_t* pixel =
        image.pixels.data() + (static_cast<size_t>(y) * image.width + x) * image.channels;
    // TOL is the sixth value, at index 5, and 0 when it is left out. It applies to each channel
    // alone: with 2, an expected 100 accepts 98 to 102.
    const int tolerance = command.values.size() > 5 ? static_cast<int>(command.values[5]) : 0;
    // Only red, green and blue are compared, so a difference in alpha goes unnoticed.
    for (int k = 0; k < 3; ++k) {
        if (std::abs(static_cast<int>(pixel[k]) - static_cast<int>(command.values[2 + k])) >
            tolerance) {
            return fmt::format(
                "expect-pixel {} {} {}: expected {} {} {} (within {}), found {} {} {}",
                command.name, x, y, command.values[2], command.values[3], command.values[4],
                tolerance, pixel[0], pixel[1], pixel[2]);
        }
    }
    return {};
}

}  // namespace lurno
