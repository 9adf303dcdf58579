/*
 * Turns the save store's health into a sentence for the player, empty when there is nothing to
 * report. The views point at string literals, so they stay valid for the whole run.
 */
#include "game/flow/SavingNotice.h"

namespace lurno {

std::string_view SavingNotice::Text(PrefsStore::Health health) {
    using Health = PrefsStore::Health;
    // There is no default label, so a compiler's switch warning can point out a new Health value
    // without a text.
    switch (health) {
        case Health::Closed:
        case Health::Healthy:
        case Health::Recreated:
            // Closed shares this empty answer, so the text alone cannot tell an unopened store
            // from a working one.
            return {};
        case Health::DiskFull:
            return "Your progress cannot be saved: the disk is full. Free some space and restart "
                   "the game.";
        case Health::ReadOnly:
            return "Your progress cannot be saved: the game's data folder is read-only. Make it "
                   "writable and restart the game.";
        case Health::NoPermission:
            return "Your progress cannot be saved: the game may not write to its data folder. "
                   "Allow it and restart the game.";
        case Health::NewerFormat:
            return "Your progress cannot be saved: a newer version of the game saved it. Update "
                   "the game and restart it.";
        case Health::Locked:
            return "Your progress cannot be saved: another copy of the game is using it. Close "
                   "the other copy and restart the game.";
        case Health::DiskError:
            return "Your progress cannot be saved: the disk reported an error. Check the disk and "
                   "restart the game.";
        case Health::OutOfMemory:
            return "Your progress cannot be saved: the device is out of memory. Close other apps "
                   "and restart the game.";
    }
    // Reached only by a value outside the cases above, which then shows no notice.
    return {};
}

}  // namespace lurno
