// The phone's art, drawn in code as white masks the phone tints: one glyph per app
// ("PhoneIconCamera", "PhoneIconGallery", "PhoneIconProfile", "PhoneIconInternet",
// "PhoneIconExchange", "PhoneIconAchievements", "PhoneIconMusic", "PhoneIconGames",
// "PhoneIconLeaderboard"), the phone button's "PhoneIconPhone", the music player's
// "PhoneIconPlay", "PhoneIconPause", "PhoneIconNext", "PhoneIconPrevious", "PhoneIconBack",
// "PhoneIconClose", "PhoneIconShutter", and "PhoneWallpaper" (a colour gradient).
#pragma once

#include <string_view>

namespace lurno {

class PhoneIcons {
public:
    static constexpr std::string_view kPhone = "PhoneIconPhone";
    static constexpr std::string_view kCamera = "PhoneIconCamera";
    static constexpr std::string_view kGallery = "PhoneIconGallery";
    static constexpr std::string_view kProfile = "PhoneIconProfile";
    static constexpr std::string_view kInternet = "PhoneIconInternet";
    static constexpr std::string_view kExchange = "PhoneIconExchange";
    static constexpr std::string_view kAchievements = "PhoneIconAchievements";
    static constexpr std::string_view kMusic = "PhoneIconMusic";
    static constexpr std::string_view kGames = "PhoneIconGames";
    static constexpr std::string_view kLeaderboard = "PhoneIconLeaderboard";
    static constexpr std::string_view kPlay = "PhoneIconPlay";
    static constexpr std::string_view kPause = "PhoneIconPause";
    static constexpr std::string_view kNext = "PhoneIconNext";
    static constexpr std::string_view kPrevious = "PhoneIconPrevious";
    static constexpr std::string_view kBack = "PhoneIconBack";
    static constexpr std::string_view kClose = "PhoneIconClose";
    static constexpr std::string_view kShutter = "PhoneIconShutter";
    static constexpr std::string_view kWallpaper = "PhoneWallpaper";

    // Registers every sprite above. Safe to call more than once.
    static void Register();
};

}  // namespace lurno
