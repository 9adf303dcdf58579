// The parts every scene carries: the event-system check, the interface sound player, the
// loading canvas and the notice.
#pragma once

namespace lurno {

class Scene;

class SceneKit {
public:
    static void AddCommon(Scene& scene);
    // "LoadScreenCanvas" with the LoadScreen and its five named parts.
    static void AddLoadingCanvas(Scene& scene);
    // "NoticeCanvas" with the "TextNote" element.
    static void AddNotice(Scene& scene);
};

}  // namespace lurno
