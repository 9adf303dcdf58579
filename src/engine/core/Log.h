// The platform log: every diagnostic of the game goes here, to stderr. The log also keeps the
// lines it has written in memory so that the automation runner can search them.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace lurno {

class Log {
public:
    enum class Level { Debug, Info, Warning, Error };

    template <typename... Args>
    static void Debug(fmt::format_string<Args...> format, Args&&... args) {
        Write(Level::Debug, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    static void Write(Level level, std::string_view message);

    // True when any line written since start-up (or the last ClearHistory) contains `text`.
    static bool Contains(std::string_view text);
    // The remembered lines, oldest first. Only the most recent kHistoryLimit lines are kept.
    static std::vector<std::string> History();
    static void ClearHistory();

    // Lines below this level are neither printed nor remembered. Default: Info.
    static void SetLevel(Level level);
    // Quiet mode prints only warnings and errors to stderr but still remembers every line.
    static void SetQuiet(bool quiet);

    static constexpr size_t kHistoryLimit = 100000;
};

}  // namespace lurno
