/*
 * Filters log messages, prints them to stderr through spdlog and remembers them for later
 * searches. Write is the single path in, and one shared LogState holds the logger, the history and
 * the settings that the other methods read or change.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <deque>

namespace lurno {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> logger = [] {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        auto made = std::make_shared<spdlog::logger>("lurno", sink);
        made->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        // Lets spdlog pass everything from Debug upwards, so the level check in Write decides what
        // is dropped.
        made->set_level(spdlog::level::debug);
        return made;
    }();
    std::deque<std::string> history;
    Log::Level level = Log::Level::Info;
    bool quiet = false;
};

LogState& State() {
    // Built on first use, so logging also works from the constructors of other static objects.
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(Log::Level level) {
    switch (level) {
        case Log::Level::Debug:
            return spdlog::level::debug;
        case Log::Level::Info:
            return spdlog::level::info;
        case Log::Level::Warning:
            return spdlog::level::warn;
        case Log::Level::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Write(Level level, std::string_view message) {
    LogState& state = State();
    if (level < state.level) {
        return;
    }
    if (!state.quiet || level >= Level::Warning) {
        // The message goes in as an argument, so braces inside it are not parsed as a format
        // string.
        state.logger->log(ToSpd(level), "{}", message);
    }
    state.history.emplace_back(message);
    // One line is added per call, so dropping one is enough: the 100001st line pushes out the
    // oldest.
    if (state.history.size() > kHistoryLimit) {
        state.history.pop_front();
    }
}

// Searches line by line, so text spanning two messages is not found.
bool Log::Contains(std::string_view text) {
    for (const std::string& line : State().history) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> Log::History() {
    const auto& history = State().history;
    return {history.begin(), history.end()};
}

void Log::ClearHistory() {
    State().history.clear();
}

void Log::SetLevel(Level level) {
    State().level = level;
}

void Log::SetQuiet(bool quiet) {
    State().quiet = quiet;
}

}  // namespace lurno
