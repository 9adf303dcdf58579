// The GPU copies of meshes, textures and render targets, made on first use and refreshed when
// their CPU side changes (Mesh::version, Texture2D::version). Entries whose owner has gone are
// released by Purge, which the renderer calls now and then.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace lurno {

struct GlTarget {
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
};

class GlResources {
public:
    GlResources() = default;
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;
    ~GlResources();

    // Binds the mesh's vertex array, uploading it first when new or changed. False, with one
    // log line per broken version, for a mesh whose indices or sub-meshes point past its
    // arrays: it is not drawn.
    [[nodiscard]] bool BindMesh(const MeshRef& mesh);
    // The texture object for `texture`, uploaded when new or changed; null gives plain white.
    GLuint Texture(const Texture2D* texture);
    // A framebuffer with colour and depth for the render texture; null when the GL refuses.
    const GlTarget* Target(const RenderTexture& target);
    // A framebuffer of that size kept for drawing the view below window size.
    const GlTarget* Scratch(int width, int height);
    void Purge();

    // Colour and depth attachments of the given size; an empty target when incomplete.
    static GlTarget MakeTarget(int width, int height, bool depthTexture);
    static void FreeTarget(GlTarget& target);

private:
    struct GpuMesh {
        std::weak_ptr<Mesh> owner;
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ebo = 0;
        std::uint64_t version = 0;
        size_t vertexBytes = 0;
        size_t indexBytes = 0;
        bool valid = false;
    };
    struct GpuTexture {
        std::weak_ptr<const Texture2D> owner;
        GLuint id = 0;
        std::uint64_t version = 0;
    };
    struct GpuTarget {
        std::weak_ptr<const RenderTexture> owner;
        GlTarget target;
    };

    void Upload(GpuMesh& gpu, const Mesh& mesh);

    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Texture2D*, GpuTexture> textures_;
    std::unordered_map<const RenderTexture*, GpuTarget> targets_;
    GlTarget scratch_;
    GLuint white_ = 0;
    std::vector<float> vertexScratch_;
};

}  // namespace lurno
