// Builds a frame's FrameData from the enabled cameras, renderers, lights and effects and the
// active canvases. Shared by the GL renderer and the null one, so that tests and benchmarks can
// inspect and time what would be drawn without a GPU.
#pragma once

#include <vector>

#include "engine/render/FrameData.h"
#include "engine/render/UiDrawer.h"

namespace lurno {

class Camera;
class Mesh;
class MeshRenderer;

class FrameBuilder {
public:
    // `width` x `height`: the window in pixels.
    void Build(FrameData& frame, int width, int height);

private:
    // Each LodGroup's level for the main camera's distance this frame.
    void SelectLevels();
    void BuildSun(FrameData& frame);
    // Whether a mesh is flat enough to need both faces drawn in the shadow pass.
    static bool CastsBothFaces(const Mesh& mesh);
    // A small thing far away (a lamp post, a tree, a copse at the end of a street) covers too
    // little of the view to be worth drawing: true when its bounding sphere spans less than
    // `minShare` of the pass's view height (the quality level's minViewShare).
    static bool TooSmallToSee(const CameraPass& pass, const glm::vec3& centre, float radius,
                              float minShare);
    // Past the renderer's cullDistance (times the quality level's scale) from `viewer`.
    static bool BeyondCullDistance(const MeshRenderer& renderer, const glm::vec3& viewer,
                                   const glm::vec3& centre, float radius, float scale);
    void BuildPass(FrameData& frame, CameraPass& pass, Camera& camera);
    void AddEffects(const FrameData& frame, CameraPass& pass);

    std::vector<Camera*> cameras_;
    UiDrawer ui_;
};

}  // namespace lurno
