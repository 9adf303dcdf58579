#include "game/phone/PhoneFormat.h"

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "game/profile/BalanceFormat.h"

namespace lurno {

std::string PhoneFormat::Clock(const std::tm& local) {
    return fmt::format("{:02}:{:02}", local.tm_hour, local.tm_min);
}

std::string PhoneFormat::Weekday(const std::tm& local) {
    static constexpr std::array<std::string_view, 7> kDays{"Sun", "Mon", "Tue", "Wed",
                                                           "Thu", "Fri", "Sat"};
    const int day = local.tm_wday;
    return std::string(day >= 0 && day < 7 ? kDays[static_cast<size_t>(day)] : kDays[0]);
}

std::tm PhoneFormat::LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::string PhoneFormat::BatteryPercent(float remaining, float max) {
    const float share = max > 0.0f ? remaining / max : 0.0f;
    return fmt::format("%{}", static_cast<int>(std::lround(share * 100.0f)));
}

std::string PhoneFormat::Balance(int64_t amount) {
    return amount == 0 ? std::string() : BalanceFormat::Format(amount);
}

std::string PhoneFormat::EncodeQuery(std::string_view query) {
    std::string encoded;
    encoded.reserve(query.size());
    for (const char c : query) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                           byte == '_' || byte == '~';
        if (plain) {
            encoded += c;
        } else if (byte == ' ') {
            encoded += '+';
        } else {
            encoded += fmt::format("%{:02X}", byte);
        }
    }
    return encoded;
}

}  // namespace lurno
