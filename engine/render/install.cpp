/*
 * Prepares a world for rendering: registers the component types, takes the sorting layers from the
 * project data and adds the RenderSystem. The types are registered on each call, while the rest is
 * skipped for a world that already has a RenderSystem. The layers are set before the system is
 * created.
 */
#include "engine/render/install.h"

#include "engine/core/scene_library.h"
#include "engine/core/type_builder.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/text_mesh_label.h"
#include "engine/render/trail_renderer.h"

namespace engine {

void InstallRender(World& world) {
    RegisterType<Camera>();
    RegisterType<Renderer>();
    RegisterType<SpriteRenderer>();
    RegisterType<SpriteMask>();
    RegisterType<MeshFilter>();
    RegisterType<MeshRenderer>();
    RegisterType<SkinnedMeshRenderer>();
    RegisterType<Light>();
    RegisterType<RenderSettings>();
    RegisterType<ParticleSystem>();
    RegisterType<LineRenderer>();
    RegisterType<TrailRenderer>();
    RegisterType<TextMesh>();
    RegisterType<TextMeshLabel>();
    if (RenderSystem::Of(world)) return;

    if (SceneLibrary* lib = world.sceneLibrary()) {
        const auto& project = lib->project();
        // Only a JSON object can be searched by key. Project data of another kind, or without the
        // key, leaves the current layers alone.
        auto it = project.is_object() ? project.find("sortingLayers") : project.end();
        if (project.is_object() && it != project.end()) {
            std::vector<std::string> names;
            if (it->is_array())
                for (const auto& n : *it)
                    if (n.is_string()) names.push_back(n.get<std::string>());
            // Reached for a value that is not a list as well as for one without strings; the
            // layers then stay as they were.
            if (names.empty())
                Log::Warning("project.json: \"sortingLayers\" must be a list of names");
            else
                SetSortingLayers(names);
        }
    }
    world.AddSystem(std::make_shared<RenderSystem>(world));
}

}  // namespace engine
