/*
 * Registers the framework's types with the engine in one pass, so that scenes can refer to them.
 * Most types are registered directly, one line each, while some modules register a group through a
 * function of their own. Nothing is instantiated: managers and other components come to life when
 * an object carrying them awakes. A new component type needs its header included above and a line
 * in this list or in its module's function.
 */
#include "framework/install.h"

#include "engine/core/type_builder.h"
#include "framework/activation/activator.h"
#include "framework/activation/animator_controllers.h"
#include "framework/ads/ads_call_manager.h"
#include "framework/ads/ads_manager.h"
#include "framework/bezier/bezier_curve.h"
#include "framework/bezier/bezier_surfaces.h"
#include "framework/button/button.h"
#include "framework/button/button_add_ons.h"
#include "framework/button/button_renderers.h"
#include "framework/button/dragging.h"
#include "framework/button/screen_rectangle_zone.h"
#include "framework/button/shape_zones.h"
#include "framework/geometry/placed_shapes.h"
#include "framework/button/touch_button_controller.h"
#include "framework/button/touch_scheduling.h"
#include "framework/button/touch_zone.h"
#include "framework/input/input_mapping.h"
#include "framework/localisation/font_localisation.h"
#include "framework/localisation/language.h"
#include "framework/pool/pool.h"
#include "framework/rate/snake_rate_manager.h"
#include "framework/scene/scene_utilities.h"
#include "framework/sound/audio_manager.h"
#include "framework/time/uni_time.h"
#include "framework/utility/component_builder.h"

namespace UniFramework {

// Has to run before loading a scene that uses these types. It keeps no record of having run, so a
// second call would repeat each registration.
void Install() {
    engine::RegisterType<UniPool::PoolBase>();
    engine::RegisterType<UniPool::PoolInstance>();
    engine::RegisterType<UniButton::Button>();
    engine::RegisterType<UniButton::TouchButtonController>();
    // RegisterType takes one exact type, so each renderer variant has its own line beside the
    // base.
    engine::RegisterType<UniButton::ButtonRenderer>();
    engine::RegisterType<UniButton::ButtonRenderer_ObjectActivation>();
    engine::RegisterType<UniButton::ButtonRenderer_Material>();
    engine::RegisterType<UniButton::ButtonRenderer_MaterialColor>();
    engine::RegisterType<UniButton::ButtonRenderer_SpriteColor>();
    engine::RegisterType<UniButton::ButtonRenderer_SpriteTexture>();
    engine::RegisterType<UniButton::ButtonRenderer_TextColor>();
    engine::RegisterType<UniButton::ButtonRenderer_Texture>();
    engine::RegisterType<UniButton::ButtonRenderer_Template>();
    // The triggers follow the same pattern, with the general type first and its variants after it.
    engine::RegisterType<UniButton::ButtonActionTrigger>();
    engine::RegisterType<UniButton::ButtonActionTrigger_OnClick>();
    engine::RegisterType<UniButton::ButtonActionTrigger_OnDown>();
    engine::RegisterType<UniButton::ButtonActionTrigger_OnHold>();
    engine::RegisterType<UniButton::ButtonActionTrigger_OnUp>();
    engine::RegisterType<UniButton::ControlUIButtonWithUniButton>();
    engine::RegisterType<UniButton::ButtonHubController>();
    engine::RegisterType<UniButton::KeyButtonController>();
    engine::RegisterType<UniButton::uniButton_Debug_OnClick>();
    engine::RegisterType<UniButton::EnforceDeactivateStateWhenButtonNotInteractable>();
    engine::RegisterType<UniButton::DraggingHandle>();
    engine::RegisterType<UniButton::DraggingMover>();
    engine::RegisterType<UniButton::TouchControllerScheduler>();
    engine::RegisterType<UniButton::TouchLayer>();
    engine::RegisterType<UniButton::TouchUsageManager>();
    // Zones are listed one by one too; a new kind of zone needs its own entry even when it derives
    // from one already here.
    engine::RegisterType<UniButton::TouchZoneBase>();
    engine::RegisterType<UniButton::TouchZone_ScreenRectangle>();
    engine::RegisterType<UniButton::TouchZone_UIRect>();
    engine::RegisterType<UniButton::TouchZone_PhysicsShape2D>();
    engine::RegisterType<UniButton::TouchZone_RectangleShape>();
    engine::RegisterType<UniButton::TouchZone_TransformedPolygon>();
    engine::RegisterType<UniButton::TouchZone_TransformedRectangle>();
    // These shapes live in the geometry namespace and are registered in their own right. Polygon2D
    // is a plain class without PA_TYPE, so it has no entry.
    engine::RegisterType<UniGeometry::PolygonShape>();
    engine::RegisterType<UniGeometry::RectangleShape>();
    engine::RegisterType<UniActivation::ActivationControllerBase>();
    engine::RegisterType<UniActivation::ActivationControllerHub>();
    engine::RegisterType<UniActivation::Activator>();
    engine::RegisterType<UniActivation::ActivationController_Animator>();
    engine::RegisterType<UniActivation::ActivationController_Animator_PlayAndReverse>();
    engine::RegisterType<UniActivation::ActivationController_Animator_Slave>();
    engine::RegisterType<UniActivation::ActivateAnimatorOnEnable>();
    // A group call: the types behind it do not appear in this list, so look in that function
    // before adding one here.
    UniActivation::RegisterActivationStateBehaviours();
    engine::RegisterType<UniAds::AdsManager>();
    engine::RegisterType<UniAds::AdsCaller>();
    engine::RegisterType<UniAds::AdsCallManager>();
    engine::RegisterType<UniAds::AdsCallerSelector>();
    engine::RegisterType<UniAds::AdsCallerSelector_Always>();
    // Registered without any platform condition, like the rest of the list, so the set of known
    // types does not vary by platform.
    engine::RegisterType<UniAds::AdsCallerSelector_ByRuntimePlatform>();
    engine::RegisterType<UniLocalisation::Language>();
    engine::RegisterType<UniLocalisation::LocalisedUIText>();
    engine::RegisterType<UniLocalisation::LocalisedTextMesh>();
    // Needed even if no scene places it by hand, since applying a localised font adds this
    // component to a label that lacks one.
    engine::RegisterType<UniLocalisation::TextMeshCase>();
    // Holds the fonts that FontLocalisation reads through handles, while LocalisedTextMeshFont
    // applies the result to a label.
    engine::RegisterType<UniLocalisation::FontLocalisationScheme>();
    engine::RegisterType<UniLocalisation::FontLocalisation>();
    engine::RegisterType<UniLocalisation::LocalisedTextMeshFont>();
    // The class shares its name with its namespace, hence the doubled qualifier.
    engine::RegisterType<UniTime::UniTime>();
    // The base mapping comes before the key, button and axis mappings that derive from it.
    // NamedInputs and InputLayer are plain static holders and are not registered.
    engine::RegisterType<UniInput::InputButtonMapping>();
    engine::RegisterType<UniInput::InputButtonMapping_KeyCode>();
    engine::RegisterType<UniInput::InputButtonMapping_Button>();
    engine::RegisterType<UniInput::InputButtonMapping_Axis>();
    engine::RegisterType<UniInput::InputButtonMappingList>();
    engine::RegisterType<UniInput::InputMappingScheme>();
    // The base selector never selects a scheme by itself; its two subclasses supply the decision.
    engine::RegisterType<UniInput::InputMappingSchemeSelector_Base>();
    engine::RegisterType<UniInput::InputMappingSchemeSelector_Always>();
    // Known on all platforms; the platform is compared later, when the selector awakes.
    engine::RegisterType<UniInput::InputMappingSchemeSelector_ByRuntimePlatform>();
    // Makes the type known but publishes no manager, so input queries keep answering false or zero
    // until one awakes.
    engine::RegisterType<UniInput::InputManager>();
    // Another group call, whose members are listed in the scene module.
    UniScene::RegisterSceneUtilities();
    engine::RegisterType<UniBezier::BezierTangentPoint>();
    engine::RegisterType<UniBezier::BezierPoint>();
    engine::RegisterType<UniBezier::BezierCurve>();
    engine::RegisterType<UniBezier::BezierCurve_PlaceTransforms>();
    engine::RegisterType<UniBezier::BezierCurve_2DCollider>();
    engine::RegisterType<UniBezier::BezierCurve_2DMesh_HeightSurface>();
    engine::RegisterType<UniRate::SnakeRateManager>();
    engine::RegisterType<UniRate::InterstitialPlacementAfterRateOpportunity>();
    // Sound assets and component building are registered by their own modules, ahead of the sound
    // components listed singly below.
    UniSound::RegisterSoundAssets();
    UniUtility::RegisterComponentBuilding();
    engine::RegisterType<UniSound::AudioSourceController>();
    engine::RegisterType<UniSound::AudioManager>();
    engine::RegisterType<UniSound::PlaySoundOnClick>();
    engine::RegisterType<UniSound::AnimationEvent_PlaySound>();
    // No build switch surrounds this entry, so it is registered along with the run-time types.
    engine::RegisterType<UniSound::Editor_PreviewSoundController>();
}

}  // namespace UniFramework
