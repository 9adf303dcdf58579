#include "engine/services/AnalyticsService.h"

#include <chrono>
#include <fstream>

#include <fmt/chrono.h>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"

namespace lurno {
namespace {

std::unique_ptr<AnalyticsService>& Installed() {
    static std::unique_ptr<AnalyticsService> service = std::make_unique<LocalAnalyticsService>();
    return service;
}

}  // namespace

AnalyticsService& AnalyticsService::Current() {
    return *Installed();
}

void AnalyticsService::Install(std::unique_ptr<AnalyticsService> service) {
    Installed() = service ? std::move(service) : std::make_unique<LocalAnalyticsService>();
}

std::filesystem::path LocalAnalyticsService::EventsFile() {
    return DataFolder::Root() / kEventsFileName;
}

std::string LocalAnalyticsService::JsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                    out += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

std::string LocalAnalyticsService::EventLine(std::string_view time, std::string_view event,
                                             std::string_view parameter, std::string_view value) {
    // A parameter named like a fixed field would make the line ambiguous: keep it apart.
    const bool clashes = parameter == "time" || parameter == "event";
    return fmt::format("{{\"time\":{},\"event\":{},{}:{}}}", JsonString(time), JsonString(event),
                       JsonString(clashes ? fmt::format("param_{}", parameter) : parameter),
                       JsonString(value));
}

void LocalAnalyticsService::LogEvent(std::string_view event, std::string_view parameter,
                                     std::string_view value) {
    Log::Info("Analytics: event {} ({} = {})", event, parameter, value);
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const std::string line =
        EventLine(fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", now), event, parameter, value);
    if (!DataFolder::Ensure()) {
        return;  // logged by the data folder
    }
    std::ofstream out(EventsFile(), std::ios::app | std::ios::binary);
    out << line << '\n';
    out.flush();
    if (!out) {
        Log::Error("Analytics: cannot append to {}; event {} not kept", EventsFile().string(),
                   event);
    }
}

}  // namespace lurno
