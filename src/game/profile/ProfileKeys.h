// Every key of the profile, written once. Code reads and writes the profile only through these
// constants and composers, so a misspelt key fails the build instead of reading 0. The texts are
// what the player's stored profile and cloud saves hold: never change one.
//
// Also the fixed lists of the profile (cars, maps, wardrobe and decal categories, quest
// counters), whose order is the order of the save blob. A car name is at once the car's scene
// object, its "owned" key and the stem of its paint keys; a map name is a scene name.
//
// Each key's comment gives the kind of its value: int, float, string, or bool (kept by BoolPrefs
// as the int 1 or 0). A key never written reads as 0, 0.0 or "".
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace lurno {

class ProfileKeys {
public:
    // Economy and progression.
    // int: the soft currency.
    static constexpr std::string_view kMoney = "Money";
    // int: the gold, the premium currency.
    static constexpr std::string_view kPMoney = "PMoney";
    // int: experience ever earned.
    static constexpr std::string_view kTotalExp = "TotalExp";
    // int: experience earned inside the current level.
    static constexpr std::string_view kLevelExp = "LevelExp";
    // int: the player's level; 0 until the garage menu first sets it to 1.
    static constexpr std::string_view kLevel = "Level";
    // bool: the garage menu has set "Level" to 1.
    static constexpr std::string_view kLevelStart1 = "LevelStart1";
    // bool: the car shop has given the first-run money and gold.
    static constexpr std::string_view kStartMoney = "StartMoney";
    // int: 1 when the phone battery recharges without an advert.
    static constexpr std::string_view kNoAds = "NoADS";
    // The analytics event kinds. Kind + value (bool) records that the event was sent once.
    // bool prefix: a level reached ("Level-5").
    static constexpr std::string_view kSetLevel = "SetLevel";
    // bool prefix: a car bought (the car name).
    static constexpr std::string_view kSetPurchasedPart = "SetPurchasedPart";
    // bool prefix: a map entered (map + "_Entered").
    static constexpr std::string_view kSetCompletedContent = "SetCompletedContent";
    // bool prefix: the level-14 reward granted.
    static constexpr std::string_view kSetReached14Level = "SetReached14Level";

    // Quest counters, in QuestKeys order.
    // int: phone battery recharges.
    static constexpr std::string_view kQuestPhoneBatteryCount = "QuestPhoneBatteryCount";
    // int: paints and decals bought.
    static constexpr std::string_view kQuestPaintCount = "QuestPaintCount";
    // Not a quest: painted body textures saved.
    static constexpr std::string_view kQuestPaintSaveCount = "QuestPaintSaveCount";
    // int: outfits bought.
    static constexpr std::string_view kQuestDressUpCount = "QuestDressUpCount";
    // int: lane mini-game points.
    static constexpr std::string_view kQuestMiniGameTotalScoreCount =
        "QuestMiniGameTotalScoreCount";
    // int: cars bought.
    static constexpr std::string_view kQuestBuyCarCount = "QuestBuyCarCount";
    // int: stars collected, in every map together.
    static constexpr std::string_view kTotalStarCount = "TotalStarCount";
    // int: maps entered for the first time.
    static constexpr std::string_view kQuestPlayedMapCount = "QuestPlayedMapCount";
    // int: portals driven through.
    static constexpr std::string_view kQuestUsePortalCount = "QuestUsePortalCount";
    // int: the level reached; the garage menu keeps it equal to "Level".
    static constexpr std::string_view kQuestLevelUpCount = "QuestLevelUpCount";
    // int: rewarded adverts watched.
    static constexpr std::string_view kQuestWatchVideoCount = "QuestWatchVideoCount";
    // int: minutes played.
    static constexpr std::string_view kQuestTotalPlayedTimeCount = "QuestTotalPlayedTimeCount";
    // Not a quest: photos taken with the phone.
    static constexpr std::string_view kQuestTakePhotoCount = "QuestTakePhotoCount";
    // float: seconds of scaled play time the phone battery has run.
    static constexpr std::string_view kUsingTimeBattery = "usingTimeBattery";
    // bool: the battery's first-run value is written.
    static constexpr std::string_view kUsingTimeBatteryBool = "usingTimeBatteryBool";
    // int array: the numbers of the phone's photo files, oldest first.
    static constexpr std::string_view kPhotoNumbers = "photoNumbers";
    // int: races won.
    static constexpr std::string_view kQuestWinRaceCount = "QuestWinRaceCount";
    // int: tournaments won.
    static constexpr std::string_view kQuestWinTournamentCount = "QuestWinTournamentCount";
    // int: parking courses finished.
    static constexpr std::string_view kQuestParkingLevelCount = "QuestParkingLevelCount";
    // int: avatar jumps; a counter outside the quest list and the save blob.
    static constexpr std::string_view kQuestJumpCount = "QuestJumpCount";

    // Garages, cars and avatar.
    // bool, also read as int: the second garage was bought.
    static constexpr std::string_view kGarage2 = "Garage2";
    // string: the scene of the chosen garage, "Garage" or "Garage2".
    static constexpr std::string_view kSelectedGarageName = "SelectedGarageName";
    // bool: a garage was chosen.
    static constexpr std::string_view kIsSelectedGarage = "isSelectedGarage";
    // bool: an avatar was chosen once.
    static constexpr std::string_view kCharacterSelected = "CharacterSelected";
    // bool: the first garage entry was made.
    static constexpr std::string_view kFirstPlayGameGarage = "FirstPlayGame_Garage";
    // bool: the garage Start button was pressed once.
    static constexpr std::string_view kOneTimeShowInFirstPlay = "OneTimeShowinFirstPlay";
    // int, 1 or 2: the garage of the car last chosen.
    static constexpr std::string_view kUsingGarage = "UsingGarage";
    // bool, also read as int: a car was ever taken out of the first garage.
    static constexpr std::string_view kIsEverEnterCarInGarage = "isEverEnterCarinGarage";
    // bool, also read as int: a car was ever taken out of the second garage.
    static constexpr std::string_view kIsEverEnterCarInGarage2 = "isEverEnterCarinGarage2";

    // Maps, in MapNames order; each is also the map's scene name.
    // bool: the map was unlocked.
    static constexpr std::string_view kDesert = "Desert";
    // bool: the map was unlocked.
    static constexpr std::string_view kForest = "Forest";
    // bool: never set; the map is always open.
    static constexpr std::string_view kCity = "City";
    // bool: the map was unlocked.
    static constexpr std::string_view kDesert2 = "Desert2";
    // bool: the map was unlocked.
    static constexpr std::string_view kSnowyMountains = "SnowyMountains";

    // Game modes.
    // int: the next parking course, 0-based.
    static constexpr std::string_view kParkLevel = "ParkLevel";
    // int: completed parking ladders, raising later parking rewards.
    static constexpr std::string_view kExtraRewardParking = "ExtraRewardParking";
    // int: tournaments won, raising later tournament rewards.
    static constexpr std::string_view kExtraRewardTournament = "ExtraRewardTournament";
    // int: the tournament stage to resume; 0 = none.
    static constexpr std::string_view kTournamentPart = "TournamentPart";
    // int, 0 to 2: the drift reward multiplier level.
    static constexpr std::string_view kDriftPointMultiplyLevel = "DriftPointMultiplyLevel";
    // bool: the rewarded advert pays the multiplied reward.
    static constexpr std::string_view kVideoAdsRewardMultiply = "VideoADS_RewardMultiply";

    // Customization.
    // bool: the default outfit was given.
    static constexpr std::string_view kFirstClothes = "FirstClothes";
    // int per clothing category, named as the category: the 0-based index of the item worn
    // (3, the fourth, wears nothing). ClothCategories() lists them in the wardrobe's order.
    static constexpr std::string_view kBeards = "Beards";
    static constexpr std::string_view kBottoms = "Bottoms";
    static constexpr std::string_view kEyewears = "Eyewears";
    static constexpr std::string_view kGloves = "Gloves";
    static constexpr std::string_view kHairs = "Hairs";
    static constexpr std::string_view kMasks = "Masks";
    static constexpr std::string_view kMoustaches = "Moustaches";
    static constexpr std::string_view kShoes = "Shoes";
    static constexpr std::string_view kTops = "Tops";
    static constexpr std::string_view kHats = "Hats";

    // Settings, shops and cloud.
    // float: the master volume; first run 1.
    static constexpr std::string_view kGlobalVolume = "Global_Volume";
    // Desktop settings, on this machine only (not in the cloud save).
    // int, 0 to 5: the graphics quality the player chose; unset, the machine's own choice.
    static constexpr std::string_view kGraphicsQuality = "GraphicsQuality";
    // bool: the window fills the screen.
    static constexpr std::string_view kFullscreen = "Fullscreen";
    // int, percent: the share of the window's pixels the 3D view is drawn at.
    static constexpr std::string_view kResolutionScale = "ResolutionScale";
    // string prefix: + an action ("KeyBinding_Gas"), the keys chosen for it, comma separated.
    static constexpr std::string_view kKeyBindingPrefix = "KeyBinding_";
    // string prefix: + an action ("PadBinding_Handbrake"), the gamepad button chosen for it, as
    // the input layer names it ("joystick button 0").
    static constexpr std::string_view kPadBindingPrefix = "PadBinding_";
    // float: the music volume; first run 0.12.
    static constexpr std::string_view kMusicVolume = "musicVolume";
    // bool: the music plays.
    static constexpr std::string_view kIsMusicPlay = "isMusicPlay";
    // int: the index of the current music track.
    static constexpr std::string_view kOrderMusic = "orderMusic";
    // int: the driving input mode; first run 2, the buttons.
    static constexpr std::string_view kInputSelectInt = "InputSelect_int";
    // int: 1 once the options panel has written its first-run values.
    static constexpr std::string_view kMusicStart = "MusicStart";
    // bool: the music player has written its first-run values (the stored spelling is kept).
    static constexpr std::string_view kAudioSourceStartOptions = "AudiouSource_StartOptions";
    // bool: the video page's follow reward was taken.
    static constexpr std::string_view kYoutube = "Youtube";
    // bool: the photo page's follow reward was taken.
    static constexpr std::string_view kInstagram = "Instagram";
    // int: game starts since the review prompt last showed.
    static constexpr std::string_view kIapCounter = "IAPCounter";
    // int: the starts between two review prompts; 2 on first use.
    static constexpr std::string_view kIapMaxCount = "IAPMaxCount";
    // string: the last save blob built.
    static constexpr std::string_view kSave = "Save";
    // int: garage visits towards the next cloud write, every third.
    static constexpr std::string_view kSaveGameCounter = "SaveGameCounter";
    // bool: the cloud slot was opened and the new-or-load panel shown.
    static constexpr std::string_view kHasSavedGameInCloud = "HasSavedGameinCloud";
    // bool: the first cloud check was made.
    static constexpr std::string_view kCheckedFirstTimeSavedGame = "CheckedFirstTimeSavedGame";
    // bool: the player asked to load the cloud save; the next open loads it.
    static constexpr std::string_view kIsClickedLoadButton = "isClickedLoadButton";
    // bool: the player answered the new-or-load panel.
    static constexpr std::string_view kIsSelectedNewOrLoad = "isSelectedNeworLoad";

    // The parts the composers below join.
    static constexpr std::string_view kStarCountSuffix = "_HadStarCount";
    static constexpr std::string_view kRacingRoadRewardPrefix = "ExtraRewardRacingRoad";
    static constexpr std::string_view kLevelRewardPrefix = "LevelReward_";
    static constexpr std::string_view kQuestRewardInfix = "_Reward";
    static constexpr std::string_view kQuestRungSuffix = "_isDingalinged";
    static constexpr std::string_view kQuestMapPrefix = "QuestMap";
    static constexpr std::string_view kPurchasedInInfix = "_isPurchasedin";
    static constexpr std::string_view kGarageSelectedCarPrefix = "Garage";
    static constexpr std::string_view kGarageSelectedCarSuffix = "SelectedCar";
    static constexpr std::string_view kMetallicSuffix = "_Metallic";
    static constexpr std::string_view kGlossinessSuffix = "_Glossiness";

    static std::span<const std::string_view> CarNames();
    static std::span<const std::string_view> MapNames();
    // kDriftPointMultiplyLevel, kVideoAdsRewardMultiply.
    static std::span<const std::string_view> MultiplierKeys();
    static std::span<const std::string_view> ClothCategories();
    static std::span<const std::string_view> DecalCategories();
    static std::span<const std::string_view> QuestKeys();

    // map + "_HadStarCount" (int): stars taken in that map.
    static std::string StarCountKey(std::string_view map);
    // "ExtraRewardRacingRoad" + road (int, road 1 to 3): that road's race win bonus.
    static std::string RacingRoadRewardKey(int road);
    // "LevelReward_" + level (bool, level 1 to 8): that level's reward was granted.
    static std::string LevelRewardKey(int level);
    // quest + "_Reward" + tier (int, tier 0 to 2): 0 not achieved, 1 achieved, 2 claimed.
    static std::string QuestRewardKey(std::string_view quest, int tier);
    // quest + "_isDingalinged" (bool): the phone bell has rung for that quest.
    static std::string QuestRungKey(std::string_view quest);
    // "QuestMap" + map (int): 1 once that map was first entered.
    static std::string QuestMapKey(std::string_view map);
    // category + "_isPurchasedin" + car (bool): that decal category was bought for that car.
    static std::string DecalPurchaseKey(std::string_view category, std::string_view car);
    // "Garage" + garage + "SelectedCar" (int): the index of the car last chosen in garage 1 or 2,
    // in the garage car order. Any other number names a key nobody writes.
    static std::string GarageSelectedCarKey(int garage);
    // "KeyBinding_" + action (string): the keys the player chose for a driving or walking action.
    static std::string KeyBindingKey(std::string_view action);
    // "PadBinding_" + action (string): the gamepad button the player chose for an action.
    static std::string PadBindingKey(std::string_view action);
    // car + "_Metallic", car + "_Glossiness" (float): the body paint's finish.
    static std::string MetallicKey(std::string_view car);
    static std::string GlossinessKey(std::string_view car);
};

}  // namespace lurno
