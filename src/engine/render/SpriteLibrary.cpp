/*
 * Keeps textures in a process-wide map by name and hands them out by reference; registering a name
 * again replaces what it held.
 */
#include "engine/render/SpriteLibrary.h"

#include <map>
#include <set>

#include "engine/core/Log.h"

namespace lurno {

namespace {

std::map<std::string, TextureRef, std::less<>>& Sprites() {
    static std::map<std::string, TextureRef, std::less<>> sprites;
    return sprites;
}

std::set<std::string, std::less<>>& Reported() {
    static std::set<std::string, std::less<>> reported;
    return reported;
}

}  // namespace

void SpriteLibrary::Register(std::string name, TextureRef texture) {
    Sprites()[std::move(name)] = std::move(texture);
}

const TextureRef& SpriteLibrary::Find(std::string_view name) {
    static const TextureRef kNone;
    if (name.empty()) {
        return kNone;
    }
    if (auto found = Sprites().find(name); found != Sprites().end()) {
        return found->second;
    }
    // emplace() tells whether the name is new to the set, so a lookup repeated every frame warns
    // just once.
    if (Reported().emplace(name).second) {
        Log::Warning("SpriteLibrary: no sprite named \"{}\"; drawn as a plain rectangle", name);
    }
    return kNone;
}

}  // namespace lurno
