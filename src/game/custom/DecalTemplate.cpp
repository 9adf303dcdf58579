/*
 * Builds a template's resource path from category and name, and tells from the name alone which
 * decals keep their colours.
 */
#include "game/custom/DecalTemplate.h"

#include <cctype>

#include "engine/core/Resources.h"

namespace lurno {

std::string DecalTemplate::PathOf(std::string_view category, std::string_view name) {
    return std::string(kPathPrefix) + std::string(category) + "/" + std::string(name);
}

std::shared_ptr<DecalTemplate> DecalTemplate::Load(std::string_view category,
                                                   std::string_view name) {
    return Resources::Load<DecalTemplate>(PathOf(category, name));
}

bool DecalTemplate::KeepsOwnColors(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) {
        // tolower needs a value that fits an unsigned char; a plain char can be negative for bytes
        // beyond ASCII.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower.find("flag") != std::string::npos || lower.find("clipart") != std::string::npos;
}

}  // namespace lurno
