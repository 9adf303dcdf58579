/*
 * Runs an in-game phone: a sliding body, panels switched by name, and a battery, clock, music
 * player, money exchange, web search and leaderboard behind them. Start restores the saved state
 * and then sets going the repeating ticks for battery, track progress and clock. Update adds up
 * the battery use and track position that those ticks show, and moves the body while isAnimating
 * is set. PrefsStore holds what must outlast the component, such as battery use, chosen track,
 * volume and balances. The exchange runs as a sequence over many frames, with isExchanging barring
 * a second one.
 */
#include "game/phone/Phone.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/DeviceServices.h"
#include "engine/services/GamesService.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/adverts/AdvertManager.h"
#include "game/avatar/AICharacterControl.h"
#include "game/flow/SoundEffects.h"
#include "game/flow/TextNote.h"
#include "game/minigame/Managers.h"
#include "game/minigame/UIManager.h"
#include "game/phone/PhoneFormat.h"
#include "game/phone/PhotoNumbers.h"
#include "game/profile/BoolPrefs.h"
#include "game/profile/ProfileKeys.h"
#include "game/profile/Progression.h"

namespace lurno {
namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kBatteryLow{0.93f, 0.26f, 0.22f, 1.0f};

// Despite its name this only plays a sound; panels are shown by SetPanel.
void Show(std::string_view sound) {
    SoundEffects::PlaySound(sound);
}

void SetText(const Handle<Text>& text, std::string value) {
    if (Text* shown = text.Get()) {
        shown->text = std::move(value);
    }
}

void Increment(std::string_view key) {
    PrefsStore::SetInt(key, PrefsStore::GetInt(key) + 1);
}

}  // namespace

// The loads must come before the ticks. BatteryTick writes batteryUsedTime back to the store, so a
// tick ahead of InitBattery would overwrite the saved use.
void Phone::Start() {
    isOpenPhone = false;
    FindMusicSource();
    InitBattery();
    photoNumbers = PhotoNumbers::Load();
    // Keeps photos as long as photoNumbers before RefreshGallery runs.
    photos.assign(photoNumbers.size(), std::string());
    InitMusic();
    ShowTrackName();
    InvokeRepeating([this] { BatteryTick(); }, 0.0f, kBatteryTickSeconds);
    InvokeRepeating([this] { MusicProgressTick(); }, 0.0f, kMusicTickSeconds);
    InvokeRepeating([this] { ClockTick(); }, 0.0f, kClockTickSeconds);
    ShowDayOfWeek();
    RefreshGallery();
}

void Phone::Update() {
    // Battery use follows game time while the track position follows real time, so slowing the
    // game slows the drain but not the music's progress.
    batteryUsedTime += Time::deltaTime();
    if (AudioSource* source = MusicSource(); source != nullptr && source->isPlaying()) {
        musicPosition += Time::unscaledDeltaTime();
    }
    if (isAnimating) {
        SlidePhone();
    }
}

// Keeps the photo camera on the main camera's pose while it is on. When the photo camera is itself
// the main one there is nothing to copy.
void Phone::LateUpdate() {
    Camera* camera = photoCamera.Get();
    if (camera == nullptr || !camera->isActiveAndEnabled()) {
        return;
    }
    const Camera* view = Camera::main();
    if (view != nullptr && view != camera) {
        camera->transform().SetPosition(view->transform().position());
        camera->transform().SetRotation(view->transform().rotation());
    }
}

// The music player lives in the first scene of the run and is kept across loads, so it is looked
// up by name wherever it is now.
void Phone::FindMusicSource() {
    // Cleared first, so that a failed search leaves an empty handle and not the previous source.
    audioSource_ = {};
    if (GameObject* player = SceneManager::Find(kAudioSourceName)) {
        audioSource_ = player->GetComponent<AudioSource>();
    }
}

AudioSource* Phone::MusicSource() const {
    return audioSource_.Get();
}

// Switches panels by the button's name; a name that matches no branch does nothing. It does not
// move the body, which is AnimatePhone's work. If one press calls both, this must run first:
// AnimatePhone sets isAnimating, and the open and close branches return while that is set.
void Phone::OpenClosewithButtons(std::string_view button) {
    if (button == kOpenPhone) {
        if (isAnimating) {
            return;
        }
        Show("OpenSlide");
        SetPanel(kLockScreen, false);
        SetPanel(kMenu, true);
    } else if (button == kClosePhone) {
        if (isAnimating) {
            return;
        }
        Show("CloseSlide");
        for (std::string_view panel :
             {kGallery, kMenu, kCamera, kGames, kDuolaneGame, kMusic, kInternet, kAchievements}) {
            SetPanel(panel, false);
        }
        SetPanel(kLockScreen, true);
        // The photo camera is an entry in Panels like the rest, so it is switched off by name too.
        SetPanel(kPhotoCamera, false);
    } else if (button == kCamera) {
        Show("Blob");
        SetPanel(kCamera, true);
        SetPanel(kMenu, false);
        SetPanel(kPhotoCamera, true);
    } else if (button == kCloseCamera) {
        Show("Blob");
        SetPanel(kMenu, true);
        SetPanel(kCamera, false);
        SetPanel(kPhotoCamera, false);
    } else if (button == kGallery || button == kMusic || button == kInternet ||
               button == kExchange || button == kAchievements) {
        // For these buttons the button's name is also the panel's name, so one branch serves them
        // all.
        Show("Blob");
        SetPanel(button, true);
        SetPanel(kMenu, false);
    } else if (button == kCloseGallery) {
        Show("Blob");
        SetPanel(kMenu, true);
        SetPanel(kGallery, false);
    } else if (button == kCloseProfile || button == kCloseInternet || button == kCloseExchange ||
               button == kCloseAchievements || button == kCloseMusic) {
        Show("Blob");
        // Cuts the leading "Close" to get the panel's name, as "CloseMusic" gives "Music". A
        // button added to this branch must be named "Close" followed by its panel's exact name.
        SetPanel(button.substr(std::string_view("Close").size()), false);
        SetPanel(kMenu, true);
    } else if (button == kProfile) {
        Show("Blob");
        // Filled before the panel is shown, so that it opens with the current figures.
        RefreshProfile();
        SetPanel(kProfile, true);
        SetPanel(kMenu, false);
    } else if (button == kGames) {
        Show("Blob");
        SetPanel(kDuolaneGame, true);
        SetPanel(kDuolaneUI, true);
        SetPanel(kGames, true);
        SetPanel(kMenu, false);
    } else if (button == kCloseDuolane) {
        // The game is told to close while its panels are still up; they are hidden afterwards.
        if (UIManager* game = Managers::ui.Get()) {
            game->CloseFromPhone();
        }
        Show("Blob");
        SetPanel(kGames, false);
        SetPanel(kDuolaneUI, false);
        SetPanel(kDuolaneGame, false);
        SetPanel(kMenu, true);
    }
}

// Switches each panel that bears the name, so two objects sharing a name change together. A name
// that no panel has is ignored.
void Phone::SetPanel(std::string_view name, bool shown) {
    for (const Handle<GameObject>& panel : Panels) {
        if (GameObject* object = panel.Get(); object != nullptr && object->name() == name) {
            object->SetActive(shown);
        }
    }
}

// Only begins the slide; SlidePhone carries it out from Update. A press during a slide is dropped,
// so phoneOpen cannot flip halfway.
void Phone::AnimatePhone() {
    if (isAnimating) {
        return;
    }
    // Called before phoneOpen flips, so it passes the old state: opening hides these objects
    // (false) and closing brings them back (true).
    SetOpenCloseObjects(phoneOpen);
    isAnimating = true;
    phoneOpen = !phoneOpen;
    // The body is hidden while shut, so that nothing of it takes a touch under the screen edge.
    if (phoneOpen && phoneRect) {
        phoneRect->gameObject().SetActive(true);
    }
}

void Phone::SetOpenCloseObjects(bool shown) {
    for (const Handle<GameObject>& handle : willOpenCloseObjects) {
        GameObject* object = handle.Get();
        if (object == nullptr) {
            continue;
        }
        object->SetActive(shown);
        // Only a rider has the nitrous button; a driver's car shows its own.
        if (shown && object->name() == kNos) {
            object->SetActive(AICharacterControl::currentVehicle == AICharacterControl::kBike);
        }
    }
}

// One frame of the slide. The body covers a fraction of the distance left, so it slows as it nears
// the target: with a factor of 0.1 and 100 units to go it moves 10, then 9. The end tests take
// openY to lie above shutY.
void Phone::SlidePhone() {
    // isOpenPhone therefore changes with the first frame of the slide, not with the press.
    isOpenPhone = phoneOpen;
    const float target = phoneOpen ? openY : shutY;
    if (phoneOpen && phoneButtonIcon) {
        phoneButtonIcon->transform().SetLocalEulerAngles({0.0f, 0.0f, kIconTilt});
    }
    if (!phoneRect) {
        // With no body to move the slide ends at once; otherwise isAnimating would stay set and
        // block later presses.
        isAnimating = false;
        return;
    }
    const float scale = Time::timeScale();
    // Dividing by the time scale gives real time, so the phone slides at its usual speed in slow
    // motion: 0.008 s at scale 0.5 counts as 0.016 s. At scale 0 the division is impossible and
    // the unscaled step is used.
    const float factor = scale > 0.0f ? kSlideRate * Time::deltaTime() / scale
                                      : kSlideRate * Time::unscaledDeltaTime();
    glm::vec2& position = phoneRect->anchoredPosition;
    // The clamp to 1 keeps a long frame from carrying the body past its target.
    position.y += (target - position.y) * std::clamp(factor, 0.0f, 1.0f);
    // Steps that shrink with the distance would take very long to arrive, so coming within
    // kSlideDoneDistance counts as done.
    if (phoneOpen && position.y >= target - kSlideDoneDistance) {
        isAnimating = false;
    } else if (!phoneOpen && position.y <= target + kSlideDoneDistance) {
        isAnimating = false;
        if (phoneButtonIcon) {
            phoneButtonIcon->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        }
        // Hidden only when the slide is over, so that the body stays visible on its way down.
        phoneRect->gameObject().SetActive(false);
    }
}

void Phone::ShowDayOfWeek() {
    SetText(dayOfWeek_Text, PhoneFormat::Weekday(PhoneFormat::LocalNow()));
}

void Phone::ClockTick() {
    SetText(timeOfWeek_Text, PhoneFormat::Clock(PhoneFormat::LocalNow()));
}

void Phone::RefreshProfile() {
    SetText(totalExpText, std::to_string(PrefsStore::GetInt(ProfileKeys::kTotalExp)));
    SetText(moneyAmountText, PhoneFormat::Balance(PrefsStore::GetInt(ProfileKeys::kPMoney)));
    SetText(goldAmountText, PhoneFormat::Balance(PrefsStore::GetInt(ProfileKeys::kMoney)));
    SetText(levelText, "Level: " + std::to_string(PrefsStore::GetInt(ProfileKeys::kLevel)));
    SetText(totalPlayedTimeText,
            std::to_string(PrefsStore::GetInt(ProfileKeys::kQuestTotalPlayedTimeCount)) + " min.");
}

// The stored flag tells a first run, which starts with no use, from a later one, which resumes the
// saved use. The isfinite test is needed because NaN compares false with everything: BatteryTick
// would never find such a battery empty.
void Phone::InitBattery() {
    if (!BoolPrefs::GetBool(ProfileKeys::kUsingTimeBatteryBool)) {
        BoolPrefs::SetBool(ProfileKeys::kUsingTimeBatteryBool, true);
        batteryUsedTime = 0.0f;
    } else {
        batteryUsedTime = PrefsStore::GetFloat(ProfileKeys::kUsingTimeBattery);
    }
    // A damaged value must not leave the phone dead or overcharged for good.
    if (!std::isfinite(batteryUsedTime) || batteryUsedTime < 0.0f) {
        Log::Warning("Phone: \"{}\" holds {}; the battery starts full",
                     ProfileKeys::kUsingTimeBattery, batteryUsedTime);
        batteryUsedTime = 0.0f;
    }
}

// Shows the charge left and saves the use. The battery counts as empty only once use exceeds
// maxTimeofBaterry, not when it equals it.
void Phone::BatteryTick() {
    float remaining = maxTimeofBaterry - batteryUsedTime;
    if (remaining < 0.0f) {
        // Repeated on each tick while the battery is empty, so a panel opened in the meantime is
        // closed again.
        ShowNullBattery();
        remaining = 0.0f;
    }
    SetBattery(remaining);
    PrefsStore::SetFloat(ProfileKeys::kUsingTimeBattery, batteryUsedTime);
}

void Phone::SetBattery(float remaining) {
    // A capacity of zero or less gives an empty bar instead of a division by zero. With 75 s left
    // of 300 the share is 0.25 and the bar is a quarter of its full width.
    const float share = maxTimeofBaterry > 0.0f ? remaining / maxTimeofBaterry : 0.0f;
    SetText(percentofBatteryText, PhoneFormat::BatteryPercent(remaining, maxTimeofBaterry));
    if (Image* bar = percentofBatteryImage.Get()) {
        bar->transform().SetLocalScale({share, 1.0f, 1.0f});
        bar->color = share < kLowBattery ? kBatteryLow : kWhite;
    }
}

// The name test is itself the value passed to SetActive, so one pass shows the empty-battery panel
// and hides the others.
void Phone::ShowNullBattery() {
    for (const Handle<GameObject>& panel : Panels) {
        if (GameObject* object = panel.Get()) {
            object->SetActive(object->name() == kNullBattery);
        }
    }
}

void Phone::ChargeBattery() {
    TextNote::TextNotification(kNeedInternet, 1.0f);
    ShowRewardedVideo();
}

// With kNoAds at 1 the battery is refilled on the spot; otherwise an advert is requested and the
// charge is left as it is here.
void Phone::ShowRewardedVideo() {
    if (PrefsStore::GetInt(ProfileKeys::kNoAds) != 1) {
        AdvertManager::ShowRewarded(kRequester);
        return;
    }
    batteryUsedTime = 0.0f;
    // Stored now and not left to the next BatteryTick, so the refill is kept even if the game ends
    // before it.
    PrefsStore::SetFloat(ProfileKeys::kUsingTimeBattery, 0.0f);
    SetBattery(maxTimeofBaterry);
    SetPanel(kNullBattery, false);
    SetPanel(kMenu, true);
}

// Refills the battery, counts it for the quest, and leaves the menu as the only panel shown,
// whatever was open before.
void Phone::EarnedRewardPhone() {
    batteryUsedTime = 0.0f;
    PrefsStore::SetFloat(ProfileKeys::kUsingTimeBattery, 0.0f);
    SetBattery(maxTimeofBaterry);
    Increment(ProfileKeys::kQuestPhoneBatteryCount);
    for (const Handle<GameObject>& panel : Panels) {
        if (GameObject* object = panel.Get()) {
            object->SetActive(object->name() == kMenu);
        }
    }
}

// Restores track and volume. Afterwards musicIndex names a track or, with an empty list, is 0;
// SelectClip and ShowTrackName check for the empty list before they index with it.
void Phone::InitMusic() {
    musicIndex = PrefsStore::GetInt(ProfileKeys::kOrderMusic);
    if (musics.empty()) {
        musicIndex = 0;
    } else if (musicIndex < 0 || musicIndex >= static_cast<int32_t>(musics.size())) {
        Log::Warning("Phone: \"{}\" = {} names no track; the first plays", ProfileKeys::kOrderMusic,
                     musicIndex);
        musicIndex = 0;
    }
    const float volume = PrefsStore::GetFloat(ProfileKeys::kMusicVolume);
    if (AudioSource* source = MusicSource()) {
        source->volume = volume;
    }
    if (Slider* slider = volumeSlider.Get()) {
        // Set without notice, so that the slider's change handlers do not run for a value that was
        // only loaded.
        slider->SetValueWithoutNotify(volume);
    }
    SetPlaySprite(MusicSource() != nullptr && MusicSource()->isPlaying());
    if (!playedJustOne) {
        ShowTrackName();
        // The stop must come before SelectClip, which starts a new clip whenever the source was
        // playing; the other way round, music the player had switched off would start again.
        if (!BoolPrefs::GetBool(ProfileKeys::kIsMusicPlay)) {
            if (AudioSource* source = MusicSource()) {
                source->Stop();
            }
        }
        SelectClip();
        playedJustOne = true;
    }
}

// Puts the current track on the source. It needs musicIndex within musics, which InitMusic and
// ChangeMusic see to. If the source already holds the clip nothing is touched, so the music plays
// on and its position is kept.
void Phone::SelectClip() {
    AudioSource* source = MusicSource();
    if (source == nullptr || musics.empty()) {
        return;
    }
    auto clip = Resources::Load<AudioClip>(musics[static_cast<size_t>(musicIndex)]);
    if (clip && clip != source->clip) {
        // Read before the swap: the new clip starts only if the old one was playing, so a silent
        // player stays silent.
        const bool playing = source->isPlaying();
        source->clip = std::move(clip);
        source->loop = true;
        musicPosition = 0.0f;
        if (playing) {
            source->Play();
        }
    }
}

void Phone::ShowTrackName() {
    if (musics.empty()) {
        return;
    }
    std::string_view name = musics[static_cast<size_t>(musicIndex)];
    // Resource names carry their folder ("Music/Open Road"); the player sees the title.
    if (const size_t slash = name.rfind('/'); slash != std::string_view::npos) {
        // A name without a slash is shown whole.
        name.remove_prefix(slash + 1);
    }
    SetText(songNameText, std::string(name));
}

void Phone::SetPlaySprite(bool playing) {
    if (Image* button = playPauseButton.Get()) {
        button->sprite = playing ? isPauseSprite : isPlaySprite;
    }
}

// Toggles between playing and stopped. The choice is stored because InitMusic reads it to decide
// whether the music may go on.
void Phone::PlayMusic() {
    SelectClip();
    AudioSource* source = MusicSource();
    LURNO_FAIL_IF(source == nullptr, "Phone: no \"{}\" to play music on", kAudioSourceName);
    if (source->isPlaying()) {
        BoolPrefs::SetBool(ProfileKeys::kIsMusicPlay, false);
        source->Stop();
        SetPlaySprite(false);
    } else {
        BoolPrefs::SetBool(ProfileKeys::kIsMusicPlay, true);
        source->Play();
        SetPlaySprite(true);
    }
}

// Steps to the next or previous track and plays it, even if the music was stopped before.
void Phone::ChangeMusic(bool next) {
    if (musics.empty()) {
        return;
    }
    // Reset here as well as in SelectClip, which leaves the position alone when the clip stays the
    // same, as in a list of one track.
    musicPosition = 0.0f;
    if (Slider* slider = timeMusicSlider.Get()) {
        slider->SetValueWithoutNotify(0.0f);
    }
    const auto count = static_cast<int32_t>(musics.size());
    // Wraps at both ends: of 3 tracks, next from 2 gives 0 and previous from 0 gives 2.
    musicIndex = next ? (musicIndex + 1 >= count ? 0 : musicIndex + 1)
                      : (musicIndex - 1 < 0 ? count - 1 : musicIndex - 1);
    SelectClip();
    PrefsStore::SetInt(ProfileKeys::kOrderMusic, musicIndex);
    ShowTrackName();
    AudioSource* source = MusicSource();
    if (source != nullptr) {
        if (Slider* slider = timeMusicSlider.Get(); slider != nullptr && source->clip) {
            slider->maxValue = source->clip->lengthSeconds();
        }
        source->Play();
    }
    SetPlaySprite(true);
    BoolPrefs::SetBool(ProfileKeys::kIsMusicPlay, true);
}

void Phone::ChangeTimeMusic() {
    if (Slider* slider = timeMusicSlider.Get()) {
        musicPosition = slider->value();
    }
}

void Phone::ChangeVolume() {
    Slider* slider = volumeSlider.Get();
    if (slider == nullptr) {
        return;
    }
    // The volume is stored below even when there is no source, and InitMusic applies it later.
    if (AudioSource* source = MusicSource()) {
        source->volume = slider->value();
    }
    PrefsStore::SetFloat(ProfileKeys::kMusicVolume, slider->value());
}

// Shows the position counted by Update and moves on to the next track near the end.
void Phone::MusicProgressTick() {
    AudioSource* source = MusicSource();
    Slider* slider = timeMusicSlider.Get();
    if (source == nullptr || slider == nullptr || !source->clip) {
        return;
    }
    const float length = source->clip->lengthSeconds();
    slider->maxValue = length;
    slider->SetValueWithoutNotify(musicPosition);
    // The source loops its clip, so it never stops by itself to mark the end. The change is made
    // in the last second: a track of 180 s gives way at the first tick after 179 s.
    if (source->isPlaying() && musicPosition > length - 1.0f) {
        slider->SetValueWithoutNotify(0.0f);
        ChangeMusic(true);
    }
}

// Returns the offer to nothing and the picture to half opacity, the value from which RunExchange
// starts its blinking.
void Phone::ResetExchange() {
    exchangeMoney = 0;
    exchangeGoldMin = 0;
    exchangeGoldMax = 0;
    SetText(moneyText, "0");
    SetText(pMoneyText, "0 - 0");
    isExchanging = false;
    if (Image* image = changingImage.Get()) {
        image->color = {1.0f, 1.0f, 1.0f, 0.5f};
    }
    if (Text* earned = earnMoneyText.Get()) {
        earned->gameObject().SetActive(false);
    }
}

void Phone::AddMoneyforExchange() {
    // The balance must cover the offer with the new step included. The sum is made in 64 bits
    // because a large 32-bit offer plus a step could overflow and pass the test.
    if (isExchanging || static_cast<int64_t>(PrefsStore::GetInt(ProfileKeys::kMoney)) <
                            static_cast<int64_t>(exchangeMoney) + kExchangeStep) {
        return;
    }
    if (AudioSource* audio = exchangeAudio.Get()) {
        audio->clip = AudioClips::Find("AddCoins");
        audio->volume = 0.5f;
        audio->loop = false;
        audio->pitch = 1.0f;
        audio->Play();
    }
    // The three totals grow together, so after three presses from a reset each holds three of its
    // own steps.
    exchangeMoney += kExchangeStep;
    exchangeGoldMin += kExchangeGoldMinStep;
    exchangeGoldMax += kExchangeGoldMaxStep;
    SetText(moneyText, std::to_string(exchangeMoney));
    SetText(pMoneyText, std::to_string(exchangeGoldMin) + " - " + std::to_string(exchangeGoldMax));
}

void Phone::StartExchange() {
    // Checked again because the balance may have dropped since the offer was built up.
    if (PrefsStore::GetInt(ProfileKeys::kMoney) < exchangeMoney) {
        TextNote::TextNotification(kMoneyNotEnough, 1.5f);
        return;
    }
    if (exchangeMoney == 0 || isExchanging) {
        return;
    }
    // Taken before the sequence's first frame, so a second press in the same frame is refused.
    isExchanging = true;
    exchange_ = StartSequence(RunExchange());
    if (!exchange_.id) {
        // A sequence that did not start will never clear the flag itself, and the exchange would
        // stay locked.
        isExchanging = false;
    }
}

// Makes the payment, then counts the sum up on screen. Both balances change before the first
// co_await, so the frames that follow are only display, and ending the sequence there loses no
// money.
Sequence Phone::RunExchange() {
    if (AudioSource* audio = exchangeAudio.Get()) {
        audio->clip = AudioClips::Find("AddCoins");
        audio->loop = true;
        audio->volume = 0.5f;
        audio->pitch = 3.0f;
        audio->Play();
    }
    PrefsStore::SetInt(ProfileKeys::kMoney,
                       PrefsStore::GetInt(ProfileKeys::kMoney) - exchangeMoney);
    const int32_t gold = Random::Range(exchangeGoldMin, exchangeGoldMax);
    PrefsStore::SetInt(ProfileKeys::kPMoney, PrefsStore::GetInt(ProfileKeys::kPMoney) + gold);
    Progression::AwardExperience(ProfileKeys::kPMoney, gold);
    if (Text* earned = earnMoneyText.Get()) {
        earned->gameObject().SetActive(true);
    }
    int32_t counter = 0;
    float alpha = 0.5f;
    float blink = kBlinkStep;
    while (counter < gold) {
        alpha += blink;
        // Turns the blink round at either end. Alpha may pass the limit by part of a step, so it
        // is clamped for drawing.
        if (alpha >= 1.0f || alpha <= 0.0f) {
            blink = -blink;
        }
        if (Image* image = changingImage.Get()) {
            image->color = {1.0f, 1.0f, 1.0f, std::clamp(alpha, 0.0f, 1.0f)};
        }
        counter += kExchangeCountStep;
        SetText(earnMoneyText, std::to_string(counter));
        co_await NextFrame();
    }
    // Counting in fixed steps can run past the sum, so the exact figure is written last.
    SetText(earnMoneyText, std::to_string(gold));
    if (Image* image = changingImage.Get()) {
        image->color = kWhite;
    }
    pop_ = StartSequence(PopEarnedText());
    if (AudioSource* audio = exchangeAudio.Get()) {
        audio->Stop();
    }
    // Cleared once the count is over; the text's pop runs on as a sequence of its own and does not
    // hold up the next exchange.
    isExchanging = false;
}

// Swells the text and shrinks it back: popPhase climbs to 1, turns, and falls to 0, where the
// scale is 1 again. The test stands at the end of the loop because the phase also starts at 0.
Sequence Phone::PopEarnedText() {
    popPhase = 0.0f;
    float step = kPopStep;
    do {
        co_await Wait(kPopStepSeconds);
        // The clamp makes the phase land exactly on 1 and on 0, whatever the step, so the turn and
        // the end are both met.
        popPhase = std::clamp(popPhase + step, 0.0f, 1.0f);
        if (popPhase >= 1.0f) {
            step = -kPopStep;
        }
        if (Text* earned = earnMoneyText.Get()) {
            const float scale = 1.0f + kPopScale * popPhase;
            earned->transform().SetLocalScale({scale, scale, 1.0f});
        }
    } while (popPhase > 0.0f);
}

// Builds the address that InternetOpenURL opens, so it must run first. The words are encoded
// before they are joined in; a missing field counts as an empty query.
void Phone::InternetSearchingWords() {
    const std::string query = searchingArea ? searchingArea->text() : std::string();
    searchUrl = searchPrefix + PhoneFormat::EncodeQuery(query) + searchSuffix;
}

void Phone::InternetOpenURL() {
    if (searchUrl.empty()) {
        return;
    }
    if (!DeviceServices::Current().OpenURL(searchUrl)) {
        Log::Warning("Phone: the search address was refused");
    }
}

// Asks for the scores when signed in; otherwise starts a sign-in, one at a time.
void Phone::ShowLeaderBoard() {
    GamesService& service = GamesService::Current();
    if (service.isAuthenticated()) {
        // The callback holds its own copy of the name, so it does not need the phone to exist when
        // the scores arrive.
        const std::string board = leaderboardId;
        service.LoadScores(board, [board](bool ok, std::vector<LeaderboardScore> scores) {
            Log::Info("Phone: leaderboard \"{}\" {} with {} scores", board,
                      ok ? "shown" : "not shown", scores.size());
        });
        return;
    }
    if (isSigningIn) {
        return;
    }
    // Set before the call, so that a callback that runs at once still leaves the flag cleared.
    isSigningIn = true;
    Handle<Phone> self = this;
    service.Authenticate(SignInPrompt::Always, [self](SignInStatus status) {
        Log::Info("Phone: sign-in for the leaderboard {}",
                  status == SignInStatus::Success ? "succeeded" : "failed");
        // The phone may be gone by the time the answer comes, so it is reached through a handle
        // and not through a captured pointer.
        if (Phone* phone = self.Get()) {
            phone->isSigningIn = false;
        }
    });
}

}  // namespace lurno
