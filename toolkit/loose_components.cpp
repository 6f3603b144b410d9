/*
 * Implements small independent scene components, plus a texture-sheet calculation and a routine
 * that swaps scene objects for copies of a model. The PA_DEFINE_TYPE blocks bind fields and
 * methods by name; below them, Awake, Start or OnEnable sets a component up and Update carries the
 * ones that act frame by frame. The components share no state with one another and reach the
 * current world through W().
 */
#include "toolkit/loose_components.h"

#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/field_traits_math.h"
#include "engine/core/scene_library.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/data/json.h"
#include "engine/math/random.h"
#include "engine/platform/application.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"

namespace toolkit {

PA_DEFINE_TYPE(HUDFps, "HUDFps", "toolkit.HUDFps") {}
PA_DEFINE_TYPE(HideDebugOnProd, "HideDebugOnProd", "toolkit.HideDebugOnProd") {}
PA_DEFINE_TYPE(RandomColor, "RandomColor", "toolkit.RandomColor") {
    b.Field("_isUpdate", &RandomColor::_isUpdate);
    b.Method("SwitchColors", &RandomColor::SwitchColors);
}
PA_DEFINE_TYPE(VersionText, "VersionText", "toolkit.VersionText") { b.Field("buildData", &VersionText::buildData); }
PA_DEFINE_TYPE(LoadSceneButton, "LoadSceneButton", "toolkit.LoadSceneButton") {
    b.Method("LoadPrevious", &LoadSceneButton::LoadPrevious);
    b.Method("LoadNext", &LoadSceneButton::LoadNext);
}
PA_DEFINE_TYPE(DestroyMe, "DestroyMe", "toolkit.DestroyMe") { b.Method("DestroyMePlease", &DestroyMe::DestroyMePlease); }
PA_DEFINE_TYPE(AnimationPlayOffset, "AnimationPlayOffset", "toolkit.AnimationPlayOffset") {
    b.Field("anim", &AnimationPlayOffset::anim);
    b.Field("offset", &AnimationPlayOffset::offset);
    b.Method("PlayAnimation", &AnimationPlayOffset::PlayAnimation);
}
PA_DEFINE_TYPE(randomrotation, "randomrotation", "toolkit.randomrotation") {}
PA_DEFINE_TYPE(RayRotation, "RayRotation", "toolkit.RayRotation") { b.Field("_speed", &RayRotation::_speed); }
PA_DEFINE_TYPE(BGController, "BGController", "toolkit.BGController") { b.Field("meshFilter", &BGController::meshFilter); }
PA_DEFINE_TYPE(ChangeColor, "ChangeColor", "toolkit.ChangeColor") { b.Field("_isUpdateColor", &ChangeColor::_isUpdateColor); }
// Only the settings are bound. The timer, the saved delay and the held offset are running state
// that Start and Update manage.
PA_DEFINE_TYPE(MeshAnime, "MeshAnime", "toolkit.MeshAnime") {
    b.Field("onceFlg", &MeshAnime::onceFlg);
    b.Field("offsetAnimeYFlg", &MeshAnime::offsetAnimeYFlg);
    b.Field("offsetSpd", &MeshAnime::offsetSpd);
    b.Field("animeSpeed", &MeshAnime::animeSpeed);
    b.Field("uvX", &MeshAnime::uvX);
    b.Field("uvY", &MeshAnime::uvY);
    b.Field("delay", &MeshAnime::delay);
}
// This type and the two after it add no fields or behaviour of their own; just their names are
// registered.
PA_DEFINE_TYPE(SkyView, "SkyView", "toolkit.SkyView") {}
PA_DEFINE_TYPE(ReviveBox, "ReviveBox", "toolkit.ReviveBox") {}
PA_DEFINE_TYPE(ApplicationQuitOnBackButton, "ApplicationQuitOnBackButton", "toolkit.ApplicationQuitOnBackButton") {}

namespace {
engine::World& W() { return engine::World::Current(); }
}  // namespace

// A running game has no editor preview to clear.
void HUDFps::Awake() { W().Destroy(gameObject()); }

// Debug builds leave the object as the scene set it.
void HideDebugOnProd::Awake() {
    if (!engine::Application::IsDebugBuild()) gameObject()->SetActive(false);
}

// Takes the direct children as they are now; children added later are not recoloured, and
// SwitchColors before Start finds an empty list.
void RandomColor::Start() {
    objectstoColor.clear();
    for (engine::GameObject* child : gameObject()->children()) objectstoColor.push_back(child);
}

void RandomColor::Update() {
    if (!_isUpdate) return;
    // Cleared first, so setting the flag once gives one recolouring, not one per frame.
    _isUpdate = false;
    SwitchColors();
}

void RandomColor::SwitchColors() {
    for (auto& o : objectstoColor)
        if (o)
            if (auto* r = o->GetComponent<engine::Renderer>())
                r->material()->SetColor("_Color", engine::Random::ColorHSV(0, 1, 1, 1, 0.5f, 1, 1, 1));
}

// Version "1.2" with build number 34 gives "v 1.2 b34"; a null build gives "v 1.2".
std::string VersionText::Text(const std::string& version, const BuildData* build) {
    std::string text = "v " + version;
    if (build) text += " b" + std::to_string(build->buildNumber);
    return text;
}

// The build number is optional: an empty path, no scene library or no text at the path leaves it
// out silently, while content of the wrong shape also logs an error. The label gets the version in
// each case.
void VersionText::Start() {
    std::optional<BuildData> build;
    if (!buildData.empty())
        if (engine::SceneLibrary* library = W().sceneLibrary())
            if (auto text = library->Text(buildData)) {
                // Failed parsing becomes a null JSON value, which is no object and so ends in the
                // damaged-data error below.
                nlohmann::json j = engine::json::ParseContent(*text).value_or(nlohmann::json());
                if (j.is_object() && j.contains("buildNumber") && j["buildNumber"].is_number_integer())
                    build = BuildData{j["buildNumber"].get<int>()};
                else
                    engine::Log::Error("The build data " + buildData + " is damaged");
            }
    if (auto* label = GetComponent<engine::Text>()) label->set_text(Text(engine::Application::Version(), build ? &*build : nullptr));
}

// A given scene name wins; an empty one steps to the scene before the active one in build order.
void LoadSceneButton::LoadPrevious(const std::string& scene) {
    if (!scene.empty())
        W().LoadScene(scene);
    else
        W().LoadScene(W().activeScene().buildIndex - 1);
}

void LoadSceneButton::LoadNext(const std::string& scene) {
    if (!scene.empty())
        W().LoadScene(scene);
    else
        W().LoadScene(W().activeScene().buildIndex + 1);
}

void DestroyMe::DestroyMePlease() { W().Destroy(gameObject()); }

// The call is made by name after offset seconds, so the string must match the method name bound
// above.
void AnimationPlayOffset::Start() { W().Invoke(this, "PlayAnimation", offset); }

void AnimationPlayOffset::PlayAnimation() {
    if (anim) anim->Play();
}

// Picks a new axis and speed at each enabling, not just the first.
void randomrotation::OnEnable() {
    speed = engine::Random::Range(1.0f, 3.0f);
    rotationAxis = engine::Random::InsideUnitSphere();
}

void randomrotation::Update() {
    // 57.29578 is degrees per radian, so speed counts radians per second: between 1 and 3, about
    // 57 to 172 degrees.
    transform()->Rotate(rotationAxis, speed * W().time().deltaTime * 57.29578f, engine::Space::Self);
}

void RayRotation::Update() { transform()->Rotate(engine::Vector3{0, 0, 1}, _speed, engine::Space::Self); }

void BGController::Start() {
    if (meshFilter) mesh = meshFilter->mesh();
}

// Scrolls the texture sideways by rewriting each U from the vertex's x plus a running offset.
// Starting from the vertex each time keeps errors from piling up in the coordinates; V is left
// alone.
void BGController::Update() {
    if (!mesh) return;
    // Grows by 0.15 a second and wraps at 2, a whole number of texture widths, after about 13.3
    // seconds.
    ratioDeltaX = std::fmod(ratioDeltaX + W().time().deltaTime * 0.15f, 2.0f);
    // A mesh may come with fewer coordinates than vertices; the loop below writes one per vertex.
    if (mesh->uv.size() < mesh->vertices.size()) mesh->uv.resize(mesh->vertices.size());
    for (size_t i = 0; i < mesh->vertices.size(); ++i) mesh->uv[i].x = mesh->vertices[i].x + ratioDeltaX;
}

void ChangeColor::Update() {
    if (!_isUpdateColor) return;
    if (auto* r = GetComponent<engine::Renderer>()) r->material()->SetColor("_TintColor", engine::Color::green);
    // Cleared even when there is no renderer, so a request is tried once and not kept.
    _isUpdateColor = false;
}

// With 4 columns, 2 rows and 10 frames a second, time 0.55 is frame 5: column 1, row 1, offset
// (0.25, 0). Frame 0 gives (0, 0.5), since V grows upwards and the top row comes first. The frame
// number wraps after the last cell.
engine::Vector2 SheetOffset(float timer, float framesPerSecond, int columns, int rows) {
    if (columns <= 0 || rows <= 0) return {0, 0};
    engine::Vector2 s{1.0f / static_cast<float>(columns), 1.0f / static_cast<float>(rows)};
    int n = static_cast<int>(timer * framesPerSecond) % (columns * rows);
    return {s.x * static_cast<float>(n % columns), 1 - s.y - s.y * static_cast<float>(n / columns)};
}

void MeshAnime::Start() {
    if (auto* r = GetComponent<engine::Renderer>()) thisMaterial = r->material();
    delayBck = delay;
}

// Runs in one of two modes: a vertical scroll, or a sheet animation that follows the object's
// particle system. The delay holds back only the timer, so the sheet waits on its first cell while
// the scroll moves at once.
void MeshAnime::Update() {
    float dt = W().time().deltaTime;
    if (delay > 0)
        delay -= dt;
    else
        timer += dt;
    if (!thisMaterial) return;
    if (offsetAnimeYFlg) {
        engine::Vector2 o = thisMaterial->GetTextureOffset("_MainTex");
        o.y += dt * offsetSpd;
        if (o.y > 1) o.y = 0;
        thisMaterial->SetTextureOffset("_MainTex", o);
        return;
    }
    auto* ps = GetComponent<engine::ParticleSystem>();
    // The size checks also keep the modulo below from dividing by zero.
    if (ps && ps->isPlaying() && uvX > 0 && uvY > 0) {
        engine::Vector2 s{1.0f / static_cast<float>(uvX), 1.0f / static_cast<float>(uvY)};
        engine::Vector2 offset = SheetOffset(timer, animeSpeed, uvX, uvY);
        int n = static_cast<int>(timer * animeSpeed) % (uvX * uvY);
        if (onceFlg) {
            // An offset of (0, 0) means nothing is held yet. On a 4 by 2 sheet, frame 7 gives
            // (0.75, 0), which is kept and shown from then on.
            if (initOffset.x == 0 && initOffset.y == 0 && n == uvX * uvY - 1) initOffset = offset;
            if (initOffset.x != 0 || initOffset.y != 0) offset = initOffset;
        }
        thisMaterial->SetTextureOffset("_MainTex", offset);
        thisMaterial->SetTextureScale("_MainTex", s);
    } else {
        // While the particles are not playing, the scale is zero and the timer, held offset and
        // delay are reset, so the next play starts from the beginning with its full delay.
        thisMaterial->SetTextureOffset("_MainTex", {0, 0});
        thisMaterial->SetTextureScale("_MainTex", {0, 0});
        timer = 0;
        initOffset = {0, 0};
        delay = delayBck;
    }
}

namespace ReplaceBy {

// The original is destroyed before this returns, so callers must drop their pointers to it and use
// the returned copy.
engine::GameObject* ReplaceByUtility::ReplaceBy(engine::GameObject* object, const engine::GameObject* model, bool scaleOverride) {
    if (!object || !model) return nullptr;
    engine::World& world = W();
    engine::GameObject* copy = world.Instantiate(model, object->parent());
    copy->set_name(object->name());
    // Takes the object's own flag, not whether its parents are active.
    copy->SetActive(object->activeSelf());
    copy->transform()->SetSiblingIndex(object->transform()->GetSiblingIndex());
    copy->transform()->set_localPosition(object->transform()->localPosition());
    copy->transform()->set_localRotation(object->transform()->localRotation());
    // With scaleOverride the copy keeps the model's scale instead of the object's.
    copy->transform()->set_localScale(scaleOverride ? model->transform()->localScale() : object->transform()->localScale());
    world.DestroyImmediate(object);
    return copy;
}

// List each object once, as its turn destroys it. Null entries are skipped, so created may gain
// fewer entries than objects has; it is appended to, not cleared, and may be null.
void ReplaceByUtility::ReplaceBy(const std::vector<engine::GameObject*>& objects, const engine::GameObject* model,
                                 std::vector<engine::GameObject*>* created, bool scaleOverride) {
    if (objects.empty() || !model) return;
    for (engine::GameObject* o : objects)
        if (engine::GameObject* r = ReplaceBy(o, model, scaleOverride))
            if (created) created->push_back(r);
}

}  // namespace ReplaceBy
}  // namespace toolkit
