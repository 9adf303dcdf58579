// Every scene's interface hangs under one root object, the scene's canvas. Components that
// serve the whole interface find it by this name: the map's options sit on it, and the advert
// receivers are looked for on it.
#pragma once

#include <string_view>

namespace lurno {

class SceneCanvas {
public:
    static constexpr std::string_view kName = "Canvas";
};

}  // namespace lurno
