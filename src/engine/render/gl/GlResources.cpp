/*
 * Keeps a set of GL objects for each CPU mesh, texture and render target, looked up by the address
 * of the CPU object. Each entry also holds a weak_ptr to its owner, because an address can be
 * reused once the old object is gone; an expired owner therefore means a new upload even when the
 * versions agree. BindMesh and Texture compare versions and refresh in place, while Target and
 * Scratch compare sizes and rebuild. Purge and the destructor delete GL objects, so they too need
 * the context current.
 */
#include "engine/render/gl/GlResources.h"

#include "engine/core/Log.h"

namespace lurno {

namespace {

// Upload fills this interleaved layout and BindMesh describes it to GL as attributes 0 to 3, so
// the two must change together.
constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4

// Leaves the texture bound on the active unit. Sampling state is set along with the texels, so a
// changed filter or wrap takes effect only at the next upload.
void UploadTexels(GLuint id, const Texture2D& texture) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture.pixels().data());
    const bool point = texture.filter == Texture2D::Filter::Point;
    const GLint wrap = texture.wrap == Texture2D::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    // GL's default minifying filter expects mipmaps, so a texture without them needs a plain
    // filter to be complete. With them, the smaller levels are rebuilt from level 0 at each
    // upload.
    if (texture.mipmaps()) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR);
    }
}

}  // namespace

GlResources::~GlResources() {
    for (auto& [key, gpu] : meshes_) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ebo);
    }
    for (auto& [key, gpu] : textures_) {
        glDeleteTextures(1, &gpu.id);
    }
    for (auto& [key, gpu] : targets_) {
        FreeTarget(gpu.target);
    }
    FreeTarget(scratch_);
    glDeleteTextures(1, &white_);
}

void GlResources::Upload(GpuMesh& gpu, const Mesh& mesh) {
    // The version is stored before the checks, so a broken mesh is logged once and then refused
    // through `valid` until its version changes.
    gpu.version = mesh.version();
    gpu.valid = mesh.isValid();
    for (const SubMesh& sub : mesh.subMeshes) {
        // A sub-mesh may end exactly at the end of the array: with 36 indices, start 30 and count
        // 6 passes, while count 9 gives 39 and fails. The sum is made in 64 bits so that two large
        // 32-bit values cannot wrap round to a small one.
        gpu.valid = gpu.valid && sub.indexStart + static_cast<std::uint64_t>(sub.indexCount) <=
                                     mesh.triangles.size();
    }
    if (!gpu.valid) {
        Log::Error("GlResources: mesh \"{}\" has indices or sub-meshes past its arrays; not drawn",
                   mesh.name);
        return;
    }
    const size_t count = mesh.vertices.size();
    vertexScratch_.resize(count * kFloatsPerVertex);
    for (size_t i = 0; i < count; ++i) {
        float* v = &vertexScratch_[i * kFloatsPerVertex];
        const glm::vec3 p = mesh.vertices[i];
        // Missing or short attribute arrays are filled in per vertex with an upward normal, a zero
        // uv and white, so a mesh with positions alone still uploads.
        const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec2 uv = i < mesh.uv.size() ? mesh.uv[i] : glm::vec2(0.0f);
        const glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f);
        const float values[kFloatsPerVertex] = {p.x,  p.y,  p.z, n.x, n.y, n.z,
                                                uv.x, uv.y, c.r, c.g, c.b, c.a};
        std::copy(values, values + kFloatsPerVertex, v);
    }
    const size_t vertexBytes = vertexScratch_.size() * sizeof(float);
    const size_t indexBytes = mesh.triangles.size() * sizeof(std::uint32_t);
    const GLenum usage = mesh.isDynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // The element buffer binding belongs to the bound vertex array, so this must come before the
    // index buffer is bound below; otherwise another mesh's vertex array would be changed.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    // The same size again (a dented body) updates in place instead of reallocating.
    if (vertexBytes == gpu.vertexBytes) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes),
                        vertexScratch_.data());
    } else {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertexScratch_.data(),
                     usage);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    if (indexBytes == gpu.indexBytes) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes),
                        mesh.triangles.data());
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes),
                     mesh.triangles.data(), usage);
    }
    gpu.vertexBytes = vertexBytes;
    gpu.indexBytes = indexBytes;
}

bool GlResources::BindMesh(const MeshRef& mesh) {
    auto [it, added] = meshes_.try_emplace(mesh.get());
    GpuMesh& gpu = it->second;
    const bool stale = !added && gpu.owner.expired();
    if (added || stale) {
        if (gpu.vao == 0) {
            glGenVertexArrays(1, &gpu.vao);
            glGenBuffers(1, &gpu.vbo);
            glGenBuffers(1, &gpu.ebo);
            glBindVertexArray(gpu.vao);
            glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
            const GLsizei stride = kFloatsPerVertex * sizeof(float);
            const int sizes[4] = {3, 3, 2, 4};
            // Offsets count floats: 0, 3, 6 and 8, which are bytes 0, 12, 24 and 32 in a stride of
            // 48. The vertex array remembers them together with the buffer, so this is done once
            // per entry.
            size_t offset = 0;
            for (GLuint attribute = 0; attribute < 4; ++attribute) {
                glEnableVertexAttribArray(attribute);
                glVertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<const void*>(offset * sizeof(float)));
                offset += static_cast<size_t>(sizes[attribute]);
            }
        }
        gpu.owner = mesh;
        // Zero sizes send any mesh with data through glBufferData, which also applies the new
        // owner's usage hint.
        gpu.vertexBytes = 0;
        gpu.indexBytes = 0;
        Upload(gpu, *mesh);
    } else if (gpu.version != mesh->version()) {
        Upload(gpu, *mesh);
    }
    glBindVertexArray(gpu.vao);
    return gpu.valid;
}

GLuint GlResources::Texture(const Texture2D* texture) {
    if (texture == nullptr) {
        if (white_ == 0) {
            glGenTextures(1, &white_);
            Texture2D white(1, 1, false);
            UploadTexels(white_, white);
        }
        return white_;
    }
    auto [it, added] = textures_.try_emplace(texture);
    GpuTexture& gpu = it->second;
    if (added || gpu.owner.expired() || gpu.version != texture->version()) {
        if (gpu.id == 0) {
            glGenTextures(1, &gpu.id);
        }
        // weak_from_this is empty for a texture that no shared_ptr owns; such a texture counts as
        // expired and is uploaded at every call.
        gpu.owner = texture->weak_from_this();
        gpu.version = texture->version();
        UploadTexels(gpu.id, *texture);
    }
    return gpu.id;
}

GlTarget GlResources::MakeTarget(int width, int height, bool depthTexture) {
    GlTarget target;
    target.width = width;
    target.height = height;
    // Targets can be made mid-pass (a surface showing one): leave the pass's binding as it was.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glGenTextures(1, &target.depth);
    glBindTexture(GL_TEXTURE_2D, target.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target.depth, 0);
    if (!depthTexture) {
        glGenTextures(1, &target.color);
        glBindTexture(GL_TEXTURE_2D, target.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color,
                               0);
    } else {
        // A framebuffer with depth alone needs its draw and read buffers turned off, or GL 3.3
        // reports it incomplete for want of a colour attachment.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("GlResources: a {} x {} render target is not supported here", width, height);
        FreeTarget(target);
    } else if (!depthTexture) {
        // A target shown before its camera first draws must not show stale video memory.
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        // glClear obeys the scissor rectangle, so a test left on by the current pass would leave
        // part of the target uncleared.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        if (scissor) {
            glEnable(GL_SCISSOR_TEST);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return target;
}

// The reset to zero makes a second call do nothing, and the 0 x 0 size no longer matches a real
// one, so Target and Scratch build anew.
void GlResources::FreeTarget(GlTarget& target) {
    if (target.framebuffer != 0) {
        glDeleteFramebuffers(1, &target.framebuffer);
    }
    if (target.color != 0) {
        glDeleteTextures(1, &target.color);
    }
    if (target.depth != 0) {
        glDeleteTextures(1, &target.depth);
    }
    target = GlTarget{};
}

// The pointer leads into the map and survives the adding of other targets, but Purge can end it,
// and a size change rewrites what it points to.
const GlTarget* GlResources::Target(const RenderTexture& texture) {
    auto [it, added] = targets_.try_emplace(&texture);
    GpuTarget& gpu = it->second;
    if (added || gpu.owner.expired() || gpu.target.width != texture.width() ||
        gpu.target.height != texture.height()) {
        FreeTarget(gpu.target);
        gpu.owner = texture.weak_from_this();
        gpu.target = MakeTarget(texture.width(), texture.height(), false);
    }
    return gpu.target.framebuffer != 0 ? &gpu.target : nullptr;
}

// There is a single slot: asking for another size destroys the former framebuffer and changes the
// target behind a pointer returned earlier.
const GlTarget* GlResources::Scratch(int width, int height) {
    if (scratch_.width != width || scratch_.height != height) {
        FreeTarget(scratch_);
        scratch_ = MakeTarget(width, height, false);
    }
    return scratch_.framebuffer != 0 ? &scratch_ : nullptr;
}

// An entry stays while its CPU object lives, even if it is no longer drawn. erase returns the next
// entry, so the loops step forward themselves only past entries they keep.
void GlResources::Purge() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ebo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (it->second.owner.expired()) {
            FreeTarget(it->second.target);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace lurno
