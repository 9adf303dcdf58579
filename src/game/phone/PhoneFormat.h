// How the phone writes its texts: the status bar's clock and weekday, the battery percentage,
// balances with the pattern "##,#" (dots between thousands, nothing for zero) and the web search
// query inside its address.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace lurno {

class PhoneFormat {
public:
    // "HH:mm", 24-hour.
    static std::string Clock(const std::tm& local);
    // The first three letters of the English weekday name: "Mon".."Sun".
    static std::string Weekday(const std::tm& local);
    // The local time now.
    static std::tm LocalNow();
    // "%" and the remaining share of `max` in whole percent, rounded to the nearest ("%85").
    static std::string BatteryPercent(float remaining, float max);
    // "1.250.000"; zero is an empty text, as the pattern "##,#" writes it.
    static std::string Balance(int64_t amount);
    // The query as it goes into an address: every space becomes "+", every byte that is not a
    // letter, a digit or one of "-._~" becomes "%XX", so nothing typed can change the address.
    static std::string EncodeQuery(std::string_view query);
};

}  // namespace lurno
