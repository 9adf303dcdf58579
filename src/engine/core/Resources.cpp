/*
 * Maps each path to a type-erased factory and the instance it made. Registering stores an entry
 * with no instance; the first load of the right type runs the factory, and later loads return the
 * kept result, even a null one.
 */
#include "engine/core/Resources.h"

#include <map>

#include "engine/core/Log.h"

namespace lurno {

namespace {

struct Entry {
    std::type_index type;
    std::function<std::shared_ptr<void>()> factory;
    std::shared_ptr<void> instance;
    bool made = false;
};

std::map<std::string, Entry, std::less<>>& Registry() {
    static std::map<std::string, Entry, std::less<>> registry;
    return registry;
}

}  // namespace

void Resources::RegisterErased(std::string path, std::type_index type,
                               std::function<std::shared_ptr<void>()> factory) {
    // The new entry has made false, so the next load runs the new factory. Callers still holding
    // the old instance keep it alive through their own pointers.
    Registry().insert_or_assign(std::move(path), Entry{type, std::move(factory), nullptr, false});
}

std::shared_ptr<void> Resources::LoadErased(std::string_view path, std::type_index type) {
    auto found = Registry().find(path);
    if (found == Registry().end()) {
        Log::Warning("Resources: no resource at \"{}\"", path);
        return nullptr;
    }
    Entry& entry = found->second;
    // Load casts the result with static_pointer_cast, which checks nothing, so the types must
    // match exactly here; a base class of the registered type is refused.
    if (entry.type != type) {
        Log::Warning("Resources: \"{}\" is not of the requested type", path);
        return nullptr;
    }
    if (!entry.made) {
        // Marked before the call so that a factory that fails is not retried on every load.
        entry.made = true;
        entry.instance = entry.factory ? entry.factory() : nullptr;
        if (!entry.instance) {
            Log::Warning("Resources: the factory for \"{}\" made nothing", path);
        }
    }
    return entry.instance;
}

bool Resources::IsRegistered(std::string_view path) {
    return Registry().contains(path);
}

void Resources::Clear() {
    Registry().clear();
}

}  // namespace lurno
