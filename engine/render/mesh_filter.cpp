/*
 * Gives a filter a private mesh to edit, leaving the shared one untouched.
 */
#include "engine/render/mesh_filter.h"

#include "engine/core/type_builder.h"
#include "engine/render/asset_field_traits.h"

namespace engine {

PA_DEFINE_TYPE(MeshFilter, "MeshFilter", "engine.MeshFilter") {
    b.Field("mesh", &MeshFilter::sharedMesh);
}

MeshPtr MeshFilter::mesh() {
    // Assigning sharedMesh directly makes the two differ, so the next call copies again.
    if (!own_ || sharedMesh != own_) {
        own_ = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
        sharedMesh = own_;
    }
    return own_;
}

void MeshFilter::set_mesh(MeshPtr m) {
    sharedMesh = m;
    own_ = std::move(m);
}

}  // namespace engine
