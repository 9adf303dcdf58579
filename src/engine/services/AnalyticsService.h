// The analytics service: the game logs named events with one string parameter. The local
// stand-in writes each event to the log and appends it as one JSON line
//   {"time":"2026-12-30T03:10:00Z","event":"level_up","level":"Level-5"}
// to kEventsFileName in the data folder. A file that cannot be written costs only that line
// (logged); play goes on.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace lurno {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void LogEvent(std::string_view event, std::string_view parameter,
                          std::string_view value) = 0;

    // The service in use; a LocalAnalyticsService until another is installed.
    static AnalyticsService& Current();
    static void Install(std::unique_ptr<AnalyticsService> service);
};

class LocalAnalyticsService : public AnalyticsService {
public:
    static constexpr const char* kEventsFileName = "events.jsonl";

    void LogEvent(std::string_view event, std::string_view parameter,
                  std::string_view value) override;

    // DataFolder::Root() / kEventsFileName.
    static std::filesystem::path EventsFile();
    // One event as the JSON line written (without the line break).
    static std::string EventLine(std::string_view time, std::string_view event,
                                 std::string_view parameter, std::string_view value);
    // `text` as a JSON string literal, quotes included. Each byte that does not belong to a
    // well-formed UTF-8 sequence becomes \ufffd, so that the line stays readable JSON.
    static std::string JsonString(std::string_view text);
};

}  // namespace lurno
