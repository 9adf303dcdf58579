// The save blob: the part of the profile that travels to other devices through the cloud slot,
// as one line of text: "Vorandel", then ":" + key + ":" + value for each entry, in a fixed
// order, with ints as decimal text and bools as "True" or "False".
//
// A blob that comes back from the cloud is outside input. Restore writes only the keys the
// blob is built from, each only with a value of its own kind, and never touches any other key;
// everything else in the text is logged and skipped.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace lurno {

class SaveBlob {
public:
    static constexpr std::string_view kHeader = "Vorandel";

    enum class Kind { Bool, Int };
    struct Entry {
        std::string key;
        Kind kind;
    };

    struct RestoreResult {
        bool headerOk = false;
        // Distinct keys written.
        int written = 0;
        // Pairs refused: unknown key, wrong kind of value, or a key without a value.
        int skipped = 0;
        // False when the values could not be saved (see PrefsStore::Batch): then none of them
        // was kept, `written` is 0 and the profile is as it was.
        bool kept = true;
    };

    // The entries, in blob order. Some keys appear twice ("TotalStarCount" is also a quest).
    static std::span<const Entry> Entries();

    // Builds the blob from the profile, keeps it under ProfileKeys::kSave and returns it.
    static std::string BuildSaveBlob();

    // Writes the blob's values into the profile, all of them at once or, when they cannot be
    // saved, none (with a log line). A text that does not start with kHeader is logged
    // ("Failed to parse game progress from: ...") and its pairs are still restored.
    static RestoreResult Restore(std::string_view text);
};

}  // namespace lurno
