/*
 * Turns each game event into one line of JSON and appends it to a file in the data folder.
 * LogEvent() stamps the current UTC time, EventLine() lays out the three fields and JsonString()
 * escapes each name and value, relying on Utf8Length() to tell whole characters from stray bytes.
 * The file is opened anew for each event, so no handle or buffer is held between calls.
 */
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

// The length of the well-formed UTF-8 sequence `text` starts with, or 0 when it starts with
// none (a stray byte, an overlong form, a surrogate, beyond U+10FFFF, or cut short).
size_t Utf8Length(std::string_view text) {
    // `text` must not be empty, since the lead byte is read at once. The unsigned cast keeps bytes
    // from 0x80 up from comparing as negative.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    size_t length = 0;
    // The range allowed for the second byte; some lead bytes narrow it below, while later bytes
    // use the full 0x80 to 0xbf.
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        // E0 80 80 would be an overlong form and ED A0 80 the surrogate U+D800; the narrowed
        // ranges refuse both.
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        // After F0, a second byte below 0x90 is overlong; after F4, one above 0x8f lies beyond
        // U+10FFFF.
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    // The size is tested first, so that a sequence cut short is not read past its end.
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xbf) {
            return 0;
        }
    }
    return length;
}

}  // namespace

AnalyticsService& AnalyticsService::Current() {
    return *Installed();
}

void AnalyticsService::Install(std::unique_ptr<AnalyticsService> service) {
    // Passing null returns to a new local service.
    Installed() = service ? std::move(service) : std::make_unique<LocalAnalyticsService>();
}

std::filesystem::path LocalAnalyticsService::EventsFile() {
    return DataFolder::Root() / kEventsFileName;
}

std::string LocalAnalyticsService::JsonString(std::string_view text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        const size_t length = Utf8Length(text.substr(i));
        if (length == 0) {
            out += "\\ufffd";  // not UTF-8: a JSON reader would reject the whole line
            // Only one byte is skipped, so a good character right after a bad byte is kept. A text
            // ending in the cut sequence E2 82 yields two replacements.
            ++i;
            continue;
        }
        if (length > 1) {
            out += text.substr(i, length);
            i += length;
            continue;
        }
        ++i;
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
    // Doubled braces are literal ones to fmt. A parameter called "time" is written as
    // "param_time", leaving the fixed key unique.
    return fmt::format("{{\"time\":{},\"event\":{},{}:{}}}", JsonString(time), JsonString(event),
                       JsonString(clashes ? fmt::format("param_{}", parameter) : parameter),
                       JsonString(value));
}

void LocalAnalyticsService::LogEvent(std::string_view event, std::string_view parameter,
                                     std::string_view value) {
    Log::Info("Analytics: event {} ({} = {})", event, parameter, value);
    // Cut to whole seconds, as %S would otherwise print a fraction.
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const std::string line =
        EventLine(fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", now), event, parameter, value);
    if (!DataFolder::Ensure()) {
        return;  // logged by the data folder
    }
    // Binary mode keeps the line break a single '\n' on Windows too.
    std::ofstream out(EventsFile(), std::ios::app | std::ios::binary);
    out << line << '\n';
    // Flushed before the check, because a full disk may show only when the buffer is written out.
    out.flush();
    if (!out) {
        Log::Error("Analytics: cannot append to {}; event {} not kept", EventsFile().string(),
                   event);
    }
}

}  // namespace lurno
