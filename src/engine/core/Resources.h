// Named resources loaded by path ("VexoAssets/VehicleSettings"). Content registers a factory for
// a path; components load by path and share the one instance made for it, which lives until
// the registry is cleared. Everything runs on the main thread.
//
// A path with no factory, or one whose resource is not of the asked type, logs one line naming
// the path and loads as null; the caller falls back to its own defaults.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace lurno {

class Resources {
public:
    template <typename T>
    using Factory = std::function<std::shared_ptr<T>()>;

    // Registering a path again replaces its factory and drops the instance made by the old one.
    template <typename T>
    static void Register(std::string path, Factory<T> factory) {
        RegisterErased(
            std::move(path), std::type_index(typeid(T)),
            [factory = std::move(factory)]() -> std::shared_ptr<void> { return factory(); });
    }

    // The instance for `path`, made by its factory on the first load. Null (with a log line)
    // when nothing is registered there, the type differs, or the factory made nothing.
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadErased(path, std::type_index(typeid(T))));
    }

    static bool IsRegistered(std::string_view path);
    // Forgets every factory and instance (between scenes in tests, at shutdown).
    static void Clear();

private:
    static void RegisterErased(std::string path, std::type_index type,
                               std::function<std::shared_ptr<void>()> factory);
    static std::shared_ptr<void> LoadErased(std::string_view path, std::type_index type);
};

}  // namespace lurno
