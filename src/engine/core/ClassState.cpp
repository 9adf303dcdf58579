/*
 * Keeps the resets in one list and walks it in registration order; a replaced entry keeps its old
 * place.
 */
#include "engine/core/ClassState.h"

#include <algorithm>
#include <vector>

namespace lurno {
namespace {

struct Entry {
    std::string name;
    ResetOn when;
    ClassState::Reset reset;
};

// Built on first use, so registering from another file's static initialiser also finds a
// constructed list.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void ClassState::Register(std::string name, ResetOn when, Reset reset) {
    std::vector<Entry>& entries = Entries();
    auto same = std::find_if(entries.begin(), entries.end(),
                             [&](const Entry& entry) { return entry.name == name; });
    if (same != entries.end()) {
        same->when = when;
        same->reset = std::move(reset);
        return;
    }
    entries.push_back(Entry{std::move(name), when, std::move(reset)});
}

void ClassState::ResetForSceneLoad() {
    // A reset must not register a new name: growing the vector would invalidate this loop's
    // iterators.
    for (const Entry& entry : Entries()) {
        if (entry.when == ResetOn::SceneLoad) {
            entry.reset();
        }
    }
}

void ClassState::ResetAll() {
    for (const Entry& entry : Entries()) {
        entry.reset();
    }
}

}  // namespace lurno
