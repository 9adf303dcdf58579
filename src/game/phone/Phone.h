// The player's phone: a panel that slides up from the bottom of every map and garage. It keeps
// the clock and the weekday in its status bar, a battery that runs down with scaled play time,
// and its apps: profile, exchange (money into gold), web search, the quest list, the
// leaderboard, a music player shared with the menu music, a camera and a gallery of up to seven
// photos (PhonePhotos.cpp).
//
// One per scene, on the first child of "PhoneSystem" (so that the advert manager finds it as the
// receiver of the "Phone" reward). Every open/close button calls OpenClosewithButtons with its
// own object name; the phone button calls AnimatePhone.
//
// Profile keys: "usingTimeBattery", "usingTimeBatteryBool", "orderMusic", "musicVolume",
// "isMusicPlay", "Money", "PMoney", "TotalExp", "Level", "QuestTotalPlayedTimeCount",
// "QuestPhoneBatteryCount", "QuestTakePhotoCount", "NoADS", "photoNumbers".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/RenderTexture.h"
#include "game/adverts/AdvertRewardReceiver.h"

namespace lurno {

class AudioSource;
class Camera;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Slider;
class Text;
struct AudioClip;

class Phone : public Component, public AdvertRewardReceiver {
    LURNO_COMPONENT(Phone)
public:
    // Panel names: each panel is found in `panels` by its object name.
    static constexpr std::string_view kMenu = "Menu";
    static constexpr std::string_view kLockScreen = "VorandelScreen";
    static constexpr std::string_view kNullBattery = "NullBattery";
    static constexpr std::string_view kCamera = "Camera";
    static constexpr std::string_view kPhotoCamera = "PhotoCamera";
    static constexpr std::string_view kGallery = "Galery";
    static constexpr std::string_view kSelectedPhoto = "SelectedPhoto";
    static constexpr std::string_view kProfile = "Profile";
    static constexpr std::string_view kInternet = "Internet";
    static constexpr std::string_view kExchange = "Exchange";
    static constexpr std::string_view kAchievements = "Achievements";
    static constexpr std::string_view kMusic = "Music";
    static constexpr std::string_view kGames = "Games";
    static constexpr std::string_view kDuolaneGame = "DuolaneGame";
    static constexpr std::string_view kDuolaneUI = "DuolaneUI";
    // Button names that are not panel names.
    static constexpr std::string_view kOpenPhone = "OpenPhone";
    static constexpr std::string_view kClosePhone = "ClosePhone";
    static constexpr std::string_view kCloseCamera = "CloseCamera";
    static constexpr std::string_view kCloseGallery = "CloseGalery";
    static constexpr std::string_view kCloseProfile = "CloseProfile";
    static constexpr std::string_view kCloseInternet = "CloseInternet";
    static constexpr std::string_view kCloseExchange = "CloseExchange";
    static constexpr std::string_view kCloseAchievements = "CloseAchievements";
    static constexpr std::string_view kCloseMusic = "CloseMusic";
    static constexpr std::string_view kCloseDuolane = "CloseDuolane";
    // The covered object that only a rider may see.
    static constexpr std::string_view kNos = "NOS";
    static constexpr std::string_view kRequester = "Phone";
    static constexpr std::string_view kAudioSourceName = "AudioSource";

    static constexpr std::string_view kNeedInternet = "Need Internet.";
    static constexpr std::string_view kMoneyNotEnough = "Money is not Enough.";

    static constexpr float kBatteryTickSeconds = 10.0f;
    static constexpr float kMusicTickSeconds = 0.75f;
    static constexpr float kClockTickSeconds = 45.0f;
    static constexpr float kSlideRate = 5.0f;
    static constexpr float kSlideDoneDistance = 2.0f;
    static constexpr float kIconTilt = -20.0f;  // degrees about z while open
    static constexpr int32_t kExchangeStep = 50000;
    static constexpr int32_t kExchangeGoldMinStep = 125;
    static constexpr int32_t kExchangeGoldMaxStep = 175;
    static constexpr int32_t kExchangeCountStep = 11;
    static constexpr float kBlinkStep = 0.025f;
    static constexpr float kPopStepSeconds = 0.05f;
    static constexpr float kPopStep = 0.2f;
    static constexpr float kPopScale = 0.25f;
    static constexpr float kLowBattery = 0.3f;
    static constexpr int kMaxPhotos = 7;

    // Scene settings.
    Handle<Text> dayOfWeek_Text;
    Handle<Text> timeOfWeek_Text;
    std::vector<Handle<GameObject>> Panels;
    Handle<InputField> searchingArea;
    // Music clip resource names, in order.
    std::vector<std::string> musics;
    std::string isPauseSprite;
    std::string isPlaySprite;
    Handle<Image> playPauseButton;
    Handle<Slider> timeMusicSlider;
    Handle<Slider> volumeSlider;
    Handle<Text> songNameText;
    Handle<Text> percentofBatteryText;
    Handle<Image> percentofBatteryImage;
    Handle<Text> moneyText;
    Handle<Text> pMoneyText;
    Handle<Text> earnMoneyText;
    Handle<Image> changingImage;
    Handle<AudioSource> exchangeAudio;
    Handle<Text> levelText;
    Handle<Text> totalExpText;
    Handle<Text> goldAmountText;
    Handle<Text> moneyAmountText;
    Handle<Text> totalPlayedTimeText;
    std::vector<Handle<GameObject>> willOpenCloseObjects;
    Handle<GameObject> phoneButton;
    // The phone button's icon, tilted while the phone is open.
    Handle<GameObject> phoneButtonIcon;
    // The sliding body: its anchored y moves between the two targets (canvas units).
    Handle<RectTransform> phoneRect;
    float openY = 169.0f;
    float shutY = -178.1f;
    // The web search address around the query.
    std::string searchPrefix = "https://duckduckgo.com/?q=";
    std::string searchSuffix;
    std::string leaderboardId;
    // Camera and gallery.
    RenderTextureRef cameraTexture;
    // The phone camera: it draws into cameraTexture from where the player's view is.
    Handle<Camera> photoCamera;
    std::vector<Handle<Image>> photoButtons;
    Handle<Image> lastPhoto;
    Handle<Image> selectedPhoto;

    float maxTimeofBaterry = 18000.0f;
    std::string searchUrl;
    std::vector<int32_t> photoNumbers;
    // Sprite names of the loaded photos, parallel to photoNumbers; empty until refreshed.
    std::vector<std::string> photos;

    // Process-wide.
    static inline bool playedJustOne = false;
    static inline bool isOpenPhone = false;

    // Run time, readable by tests and the runner.
    float batteryUsedTime = 0.0f;
    int32_t musicIndex = 0;
    bool isAnimating = false;
    bool phoneOpen = false;
    int32_t exchangeMoney = 0;
    int32_t exchangeGoldMin = 0;
    int32_t exchangeGoldMax = 0;
    bool isExchanging = false;
    float popPhase = 0.0f;
    bool isSigningIn = false;
    // Where the music is in the current track (s), counted while it plays.
    float musicPosition = 0.0f;

    void OpenClosewithButtons(std::string_view button);
    void AnimatePhone();
    // Shows or hides every panel named `name`.
    void SetPanel(std::string_view name, bool shown);
    void SetOpenCloseObjects(bool shown);

    void PlayMusic();
    void ChangeMusic(bool next);
    void ChangeTimeMusic();
    void ChangeVolume();

    void AddMoneyforExchange();
    void StartExchange();
    void ResetExchange();

    void InternetSearchingWords();
    void InternetOpenURL();
    void ShowLeaderBoard();

    void ChargeBattery();
    void ShowRewardedVideo();
    void EarnedRewardPhone();
    void BatteryTick();
    void ClockTick();
    void ShowDayOfWeek();
    void RefreshProfile();

    // Camera and gallery (PhonePhotos.cpp). `index` is the thumbnail's place in the gallery.
    void TakePhoto();
    void ShowSelectedPhoto(int index);
    void LastPhotoFunction();
    void CloseSelectedPhoto();
    void DeletePhoto(int index);
    void RefreshGallery();
    // "Photo" + n + ".png" in the data folder.
    static std::string PhotoFileName(int32_t number);

    std::string_view RequesterName() const override { return kRequester; }
    void EarnedReward() override { EarnedRewardPhone(); }

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void FindMusicSource();
    void InitBattery();
    void InitMusic();
    void MusicProgressTick();
    void ShowTrackName();
    void SelectClip();
    void SlidePhone();
    void ShowNullBattery();
    void SetBattery(float remaining);
    void SetPlaySprite(bool playing);
    Sequence RunExchange();
    Sequence PopEarnedText();
    AudioSource* MusicSource() const;

    Handle<AudioSource> audioSource_;
    SequenceHandle exchange_;
    SequenceHandle pop_;
};

}  // namespace lurno
