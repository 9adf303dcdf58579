/*
 * Copies the shared mesh once; later calls reuse it until SetSharedMesh clears owned_.
 */
#include "engine/core/MeshFilter.h"

namespace lurno {

Mesh* MeshFilter::EditableMesh() {
    if (!mesh_) {
        return nullptr;
    }
    if (!owned_) {
        mesh_ = std::make_shared<Mesh>(*mesh_);
        owned_ = true;
    }
    return mesh_.get();
}

}  // namespace lurno
