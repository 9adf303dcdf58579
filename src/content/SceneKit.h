// The parts every scene carries: the event-system check, the interface sound player, the
// loading canvas and the notice; and the view each kind of scene is seen through.
#pragma once

namespace lurno {

class GameObject;
class Scene;

class SceneKit {
public:
    enum class Stage { Garage, Map };

    static void AddCommon(Scene& scene);
    // "LoadScreenCanvas" with the LoadScreen and its five named parts.
    static void AddLoadingCanvas(Scene& scene);
    // "NoticeCanvas" with the "TextNote" element.
    static void AddNotice(Scene& scene);
    // A camera that only clears to the theme's background, for screens that are all interface.
    static void AddMenuCamera(Scene& scene);
    // The menu camera and the "Canvas" of a screen that is all interface, with the dark
    // "Background" under everything; returns the canvas.
    static GameObject& AddMenuCanvas(Scene& scene);
    // A camera over a lit floor under the sun: the place a garage or a map stands in.
    static void AddStage(Scene& scene, Stage stage);
};

}  // namespace lurno
