/*
 * Runs the module installers one after another on a single world. The sequence is part of the
 * behaviour, so a new module belongs where its frame work must run.
 */
#include "engine/all/install_all.h"

#include "engine/ads/install.h"
#include "engine/all/button_animations.h"
#include "engine/analytics/install.h"
#include "engine/anim/install.h"
#include "engine/audio/install.h"
#include "engine/camera_rig/install.h"
#include "engine/net/install.h"
#include "engine/physics2d/install.h"
#include "engine/physics3d/install.h"
#include "engine/render/install.h"
#include "engine/spline/install.h"
#include "engine/tween/install.h"
#include "engine/ui/install.h"

namespace engine {

void InstallEngineModules(World& world) {
    InstallPhysics2D(world);
    InstallPhysics3D(world);
    InstallNet(world);
    InstallAnalytics(world);
    InstallAds(world);
    InstallAudio(world);
    InstallTween(world);
    InstallAnim(world);
    InstallSpline(world);
    InstallCameraRig(world);
    InstallUi(world);
    // Has to follow InstallUi, because it does nothing when the world has no UI system yet.
    ConnectButtonAnimations(world);
    InstallRender(world);
}

}  // namespace engine
