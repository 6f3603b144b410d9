/*
 * Registers classes from the included toolkit headers with the engine, one RegisterType call per
 * class. Install keeps no state, takes no arguments and reports no result. The calls name only the
 * class: the fields and methods a component exposes by name are bound in the PA_DEFINE_TYPE block
 * of its own source, as in loose_components.cpp.
 */
#include "toolkit/install.h"

#include "engine/core/type_builder.h"
#include "toolkit/audio_player.h"
#include "toolkit/camera_orbit.h"
#include "toolkit/link_canvas_alpha.h"
#include "toolkit/loom.h"
#include "toolkit/loose_components.h"
#include "toolkit/maze_generator.h"
#include "toolkit/scene_time_manager.h"
#include "toolkit/small_components.h"
#include "toolkit/soft_body_prototype.h"
#include "toolkit/sound_on_click.h"
#include "toolkit/swipe_recognizer.h"
#include "toolkit/u_toggle_button.h"

namespace toolkit {

// A new component needs its header included above and a line here, besides PA_TYPE in its class
// and PA_DEFINE_TYPE in its source. Plain helpers such as BuildData, HardcodedBoolValue and
// FireEvent do not derive from engine::Component and have no line.
void Install() {
    engine::RegisterType<AudioPlayer>();
    engine::RegisterType<AudioPlayerTask>();
    engine::RegisterType<USoundManager>();
    engine::RegisterType<USoundOnClick>();
    engine::RegisterType<SwipeRecognizer>();
    engine::RegisterType<UToggleButton>();
    engine::RegisterType<MazeGenerator>();
    engine::RegisterType<Loom>();
    engine::RegisterType<CameraOrbit>();
    engine::RegisterType<LinkCanvasRendererAlphaToCanvasGroupAlpha>();
    engine::RegisterType<SoftBodyPrototype>();
    engine::RegisterType<HUDFps>();
    engine::RegisterType<HideDebugOnProd>();
    engine::RegisterType<RandomColor>();
    engine::RegisterType<VersionText>();
    engine::RegisterType<LoadSceneButton>();
    engine::RegisterType<DestroyMe>();
    engine::RegisterType<AnimationPlayOffset>();
    engine::RegisterType<randomrotation>();
    engine::RegisterType<RayRotation>();
    engine::RegisterType<BGController>();
    engine::RegisterType<ChangeColor>();
    engine::RegisterType<MeshAnime>();
    engine::RegisterType<SkyView>();
    engine::RegisterType<ReviveBox>();
    engine::RegisterType<ApplicationQuitOnBackButton>();
    engine::RegisterType<ScreenFader>();
    engine::RegisterType<ScrollToSelected>();
    engine::RegisterType<USlicedImageProgress>();
    engine::RegisterType<GraphicIgnoreRaycast>();
    engine::RegisterType<DisableOnStart>();
    engine::RegisterType<FollowTransform>();
    engine::RegisterType<Rotate>();
    engine::RegisterType<TranslateUp>();
    engine::RegisterType<SelfDestroy>();
    engine::RegisterType<ZeroRootObject>();
    engine::RegisterType<InternetConnectionChecker>();
    engine::RegisterType<CameraShake>();
    engine::RegisterType<PixelArtCamera>();
    engine::RegisterType<SceneTimeManager>();
}

}  // namespace toolkit
