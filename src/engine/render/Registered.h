// The enabled components of one kind, kept in a list the renderer walks every frame instead of
// searching the scene. A component joins in OnEnable and leaves in OnDisable.
#pragma once

#include <algorithm>
#include <vector>

namespace lurno {

template <typename T>
class Registered {
public:
    // Enabled ones, in the order they were enabled.
    static const std::vector<T*>& Enabled() { return enabled_; }

protected:
    void Join(T* self) { enabled_.push_back(self); }
    void Leave(T* self) { std::erase(enabled_, self); }

private:
    static inline std::vector<T*> enabled_;
};

}  // namespace lurno
