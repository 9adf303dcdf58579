// Builds a frame's FrameData from the enabled cameras, renderers, lights and effects and the
// active canvases. Shared by the GL renderer and the null one, so that tests and benchmarks can
// inspect and time what would be drawn without a GPU.
#pragma once

#include <vector>

#include "engine/render/FrameData.h"
#include "engine/render/UiDrawer.h"

namespace lurno {

class Camera;

class FrameBuilder {
public:
    // `width` x `height`: the window in pixels.
    void Build(FrameData& frame, int width, int height);

private:
    // Each LodGroup's level for the main camera's distance this frame.
    void SelectLevels();
    void BuildSun(FrameData& frame);
    void BuildPass(FrameData& frame, CameraPass& pass, Camera& camera);
    void AddEffects(const FrameData& frame, CameraPass& pass);

    std::vector<Camera*> cameras_;
    UiDrawer ui_;
};

}  // namespace lurno
