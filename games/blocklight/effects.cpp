/*
 * Plays the bursts for lit blocks, celebrations and star pickups, and lends out light waves and
 * tutorial texts, all from pools that reuse their objects. An Effects call takes an object from
 * its pool, shapes or places it and starts it. Particle effects then watch themselves in Update
 * and go back once their main system stops; a light wave goes back through AnimationComplete and a
 * tutorial text through Return. Those ways back look the pool up without creating one, so an
 * effect that outlasts the pool does not bring up a new one.
 */
#include "games/blocklight/effects.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"
#include "games/blocklight/block_controller.h"
#include "games/blocklight/resources.h"
#include "games/blocklight/singletons.h"

namespace blocklight {

PA_DEFINE_TYPE(PooledObject, "PooledObject", "blocklight.PooledObject") {}
PA_DEFINE_TYPE(PeloduFX, "PeloduFX", "blocklight.PeloduFX") {
    b.Field("glow", &PeloduFX::glow);
    b.Field("trail", &PeloduFX::trail);
}
PA_DEFINE_TYPE(CelebrationFX, "CelebrationFX", "blocklight.CelebrationFX") { b.Field("trail", &CelebrationFX::trail); }
PA_DEFINE_TYPE(ParticleFXBasic, "ParticleFXBasic", "blocklight.ParticleFXBasic") {}
PA_DEFINE_TYPE(LitArea, "LitArea", "blocklight.LitArea") {
    b.Field("clipName", &LitArea::clipName);
    b.Method("AnimationComplete", &LitArea::AnimationComplete);
}
PA_DEFINE_TYPE(TutorialText, "TutorialText", "blocklight.TutorialText") {
    b.Field("tutorialText", &TutorialText::tutorialText);
}
PA_DEFINE_TYPE(ParticleFollow, "ParticleFollow", "blocklight.ParticleFollow") {
    b.Field("BlackHole", &ParticleFollow::BlackHole);
    b.Field("joints", &ParticleFollow::joints);
    b.Field("color", &ParticleFollow::color);
    b.Field("offset", &ParticleFollow::offset);
    b.Field("followSpeed", &ParticleFollow::followSpeed);
}
PA_DEFINE_TYPE(ObjectPool, "ObjectPool", "blocklight.ObjectPool") {}

void PooledObject::OnInitPoolObj() { gameObject()->SetActive(true); }
void PooledObject::OnReturnedPoolObj() { gameObject()->SetActive(false); }

// ---- particles ----

BurstShape BurstShape::Box(engine::Vector3 scale) {
    BurstShape s;
    s.scale = scale;
    return s;
}
BurstShape BurstShape::Circle(float radius) {
    BurstShape s;
    s.kind = Kind::Circle;
    s.radius = radius;
    return s;
}
BurstShape BurstShape::Mesh(engine::MeshPtr mesh) {
    BurstShape s;
    s.kind = Kind::Mesh;
    s.mesh = std::move(mesh);
    return s;
}

// Picks the emitter outline from the block. A polygon borrows the mesh of its "Fill" child; if the
// child or its filter is missing, the kind stays Mesh with no mesh set. Other shapes use the box
// size with zero depth.
BurstShape BurstShape::For(const BlockController& block) {
    BurstShape s;
    switch (block.shape) {
        case ShapeType::Circle:
            s.kind = Kind::Circle;
            s.radius = block.circleRadius;
            break;
        case ShapeType::Polygon: {
            s.kind = Kind::Mesh;
            engine::Transform* fill = block.transform()->Find("Fill");
            auto* filter = fill ? fill->gameObject()->GetComponent<engine::MeshFilter>() : nullptr;
            if (filter) s.mesh = filter->sharedMesh;
            break;
        }
        default:
            s.scale = {block.boxSize.x, block.boxSize.y, 0};
            break;
    }
    return s;
}

// Called once per frame by the effects' Update methods. Life runs from 1 down to 0: at half life a
// particle of first size 2 and alpha 1 has size 2 * (0.4 + 0.3) = 1.4 and alpha 0.5. A zero w in
// customData1 marks a particle whose first values are not stored yet.
void FadeParticles(engine::ParticleSystem& ps) {
    static thread_local std::vector<engine::Particle> buffer;
    int n = ps.GetParticles(buffer);
    if (n == 0) return;
    for (engine::Particle& p : buffer) {
        float life = p.startLifetime > 0 ? std::clamp(p.remainingLifetime / p.startLifetime, 0.0f, 1.0f) : 0;
        // customData1.x keeps the particle's first size and alpha.
        if (p.customData1.w == 0) p.customData1 = {p.startSize, p.startColor.a, 0, 1};
        // Worked out from the stored first size, not the current one; otherwise the shrinking
        // would compound with each call.
        p.startSize = p.customData1.x * (0.4f + 0.6f * life);
        p.startColor.a = p.customData1.y * life;
        // The drag applies per call: after 60 calls about 9 percent of the speed is left.
        p.velocity = p.velocity * 0.96f;
    }
    ps.SetParticles(buffer, n);
}

// Gives particles from `fromIndex` on a random velocity with an upward lean of 0.3 times the
// speed. At speed 4 the vertical part lies between -2.8 and 5.2. Earlier particles keep their
// motion, and speed 0 leaves the new ones still.
void ScatterParticles(engine::ParticleSystem& ps, int fromIndex, float speed) {
    std::vector<engine::Particle> buffer;
    int n = ps.GetParticles(buffer);
    for (int i = std::max(fromIndex, 0); i < n; ++i) {
        engine::Vector2 d = engine::Random::InsideUnitCircle();
        buffer[static_cast<size_t>(i)].velocity = {d.x * speed, d.y * speed + speed * 0.3f, 0};
    }
    ps.SetParticles(buffer, n);
}

namespace {

// A null system is skipped, so an effect works without its optional trail.
void Shape(engine::ParticleSystem* ps, const BurstShape& s, float grow) {
    if (!ps) return;
    using engine::ParticleShapeType;
    ps->shape.shapeType = s.kind == BurstShape::Kind::Circle ? ParticleShapeType::Circle
                          : s.kind == BurstShape::Kind::Mesh ? ParticleShapeType::Mesh
                                                             : ParticleShapeType::Box;
    ps->shape.alignToDirection = false;
    ps->shape.mesh = s.mesh;
    // Only a box carries its size in the scale; the other kinds start from a unit scale.
    if (s.kind == BurstShape::Kind::Box) ps->shape.scale = s.scale * grow;
    else ps->shape.scale = engine::Vector3(1, 1, 1) * grow;
    ps->shape.radius = s.kind == BurstShape::Kind::Circle ? s.radius * grow : 0;
}

void Burst(engine::ParticleSystem* ps, int count, float scatter) {
    if (!ps) return;
    // Counted before emitting, so that ScatterParticles can tell the new particles from those of
    // an earlier burst.
    int before = ps->particleCount();
    ps->Play(false);
    ps->Emit(count);
    ScatterParticles(*ps, before, scatter);
}

// Local position and rotation are reset after parenting, because a pooled object still has the
// pose of its last use. The depth of -0.5 matches the one used for star effects.
void Attach(engine::Component& fx, BlockController& block) {
    fx.transform()->SetParent(block.transform(), false);
    fx.transform()->set_localPosition({0, 0, -0.5f});
    fx.transform()->set_localRotation(engine::Quaternion::identity);
}

}  // namespace

// ---- the lit burst ----

engine::ParticleSystem* PeloduFX::ps() const { return gameObject()->GetComponent<engine::ParticleSystem>(); }

// Stays disabled until Play; an enabled idle effect would find its system stopped in Update and
// return itself to the pool.
void PeloduFX::Awake() { set_enabled(false); }

void PeloduFX::PlayBox(BlockController& block, engine::Vector3 scale) { Play(block, BurstShape::Box(scale)); }
void PeloduFX::PlayCircle(BlockController& block, float radius) { Play(block, BurstShape::Circle(radius)); }
void PeloduFX::PlayPolygon(BlockController& block, engine::MeshPtr mesh) {
    Play(block, BurstShape::Mesh(std::move(mesh)));
}

void PeloduFX::Play(BlockController& block, const BurstShape& s) {
    Attach(*this, block);
    Shape(ps(), s, 1);
    Shape(trail.Get(), s, 1);
    // The start colour goes in before the bursts, since it applies to particles as they are
    // emitted. Each system keeps its own alpha. A block channel of 0.2 becomes 0.2 + 0.8 * 0.45 =
    // 0.56.
    for (engine::ParticleSystem* p : {ps(), trail.Get(), glow.Get()})
        if (p) {
            // A little lighter than the block, so the sparks show over it.
            engine::Color c = engine::Color::Lerp(block.color, engine::Color::white, 0.45f);
            p->startColor = engine::Color(c.r, c.g, c.b, p->startColor.a);
        }
    Burst(ps(), 80, 4);
    Burst(trail.Get(), 20, 7);
    // A single glow particle with no scatter, so it stays in place.
    Burst(glow.Get(), 1, 0);
    set_enabled(true);
}

void PeloduFX::Update() {
    for (engine::ParticleSystem* p : {ps(), trail.Get(), glow.Get()})
        if (p) FadeParticles(*p);
    // The main system alone decides the end; trail and glow go back with it even if they still
    // have particles. Without a main system the effect returns on its first Update.
    engine::ParticleSystem* main = ps();
    if (main && main->isPlaying()) return;
    // Disabled before it goes back, so the next user gets it idle until Play.
    set_enabled(false);
    if (ObjectPool* pool = Singleton<ObjectPool>::Find()) pool->ReturnPeloduFX(this);
}

// ---- the celebration ----

engine::ParticleSystem* CelebrationFX::ps() const { return gameObject()->GetComponent<engine::ParticleSystem>(); }

void CelebrationFX::Awake() { set_enabled(false); }

void CelebrationFX::PlayBox(BlockController& block, engine::Vector3 scale) { Play(block, BurstShape::Box(scale)); }
void CelebrationFX::PlayCircle(BlockController& block, float radius) { Play(block, BurstShape::Circle(radius)); }
void CelebrationFX::PlayPolygon(BlockController& block, engine::MeshPtr mesh) {
    Play(block, BurstShape::Mesh(std::move(mesh)));
}

void CelebrationFX::Play(BlockController& block, const BurstShape& s) {
    // ReturnAllCelebrations can take one back in the middle of a run, so both systems are stopped
    // before they get new shapes.
    if (ps()) ps()->Stop(false);
    if (trail) trail->Stop(true);
    // The parenting is temporary: it takes over the block's pose, which the detaching below then
    // keeps in world space.
    Attach(*this, block);
    Shape(ps(), s, 1.5f);
    Shape(trail.Get(), s, 1.5f);
    Burst(ps(), 120, 6);
    Burst(trail.Get(), 30, 9);
    // It stays where the block was.
    transform()->SetParent(nullptr, true);
    set_enabled(true);
}

void CelebrationFX::Update() {
    for (engine::ParticleSystem* p : {ps(), trail.Get()})
        if (p) FadeParticles(*p);
    engine::ParticleSystem* main = ps();
    if (main && main->isPlaying()) return;
    // Ends as PeloduFX does: disabled first, then handed to the pool.
    set_enabled(false);
    if (ObjectPool* pool = Singleton<ObjectPool>::Find()) pool->ReturnCelebrationFX(this);
}

// ---- the star pickup ----

engine::ParticleSystem* ParticleFXBasic::ps() const { return gameObject()->GetComponent<engine::ParticleSystem>(); }

void ParticleFXBasic::Play() {
    engine::ParticleSystem* p = ps();
    if (!p) return;
    // Clears what the last use left, so old particles do not show at the new place.
    p->Clear(true);
    p->Play(true);
    playing_ = true;
    set_enabled(true);
}

void ParticleFXBasic::Update() {
    // An effect that has not been played must not report itself finished.
    if (!playing_) return;
    if (engine::ParticleSystem* p = ps()) {
        FadeParticles(*p);
        if (p->isPlaying()) return;
    }
    // The state is reset before the callback, which hands this object back to the pool, so one
    // Play leads to one return.
    playing_ = false;
    set_enabled(false);
    if (returnAction) returnAction(this);
}

// ---- the light wave ----

void LitArea::Awake() { anim = gameObject()->GetComponent<engine::Animator>(); }

void LitArea::Play() {
    if (anim) anim->Play(clipName, 0, 0);
    else AnimationComplete();  // nothing to play: straight back
}

// A repeated call for an area that is already back only logs a warning in the pool and changes
// nothing.
void LitArea::AnimationComplete() {
    if (ObjectPool* pool = Singleton<ObjectPool>::Find()) pool->ReturnLitArea(this);
}

// ---- tutorial texts ----

void TutorialText::Awake() {
    // A text set in the scene wins, then one on this object, and only then is a new one added.
    if (!tutorialText) tutorialText = gameObject()->GetComponent<engine::TextMesh>();
    if (!tutorialText) tutorialText = gameObject()->AddComponent<engine::TextMesh>();
}

void TutorialText::Set(const std::string& text, float fontSize, engine::Vector2 pivot) {
    engine::TextMesh* mesh = tutorialText.Get();
    if (!mesh) return;
    mesh->text = text;
    mesh->fontSize = 48;
    // The font size stays fixed and the character size does the scaling: a size of 10 gives 0.3,
    // and anything below 0.5 counts as 0.5.
    mesh->characterSize = std::max(0.5f, fontSize) * 0.03f;
    mesh->alignment = engine::TextAlignment::Center;
    // The pivot picks one of six anchors. An x strictly between 0.25 and 0.75 is centred, and a y
    // of exactly 0.5 counts as top: (0.5, 1) gives UpperCenter, (0, 0) LowerLeft.
    bool top = pivot.y >= 0.5f, right = pivot.x >= 0.5f;
    if (pivot.x > 0.25f && pivot.x < 0.75f) mesh->anchor = top ? engine::TextAnchor::UpperCenter : engine::TextAnchor::LowerCenter;
    else mesh->anchor = top ? (right ? engine::TextAnchor::UpperRight : engine::TextAnchor::UpperLeft)
                            : (right ? engine::TextAnchor::LowerRight : engine::TextAnchor::LowerLeft);
    mesh->sortingOrder = 20;
}

void TutorialText::Return() {
    // Without a pool nobody would reuse the object, so it is destroyed.
    if (ObjectPool* pool = Singleton<ObjectPool>::Find()) pool->ReturnTutorialText(this);
    else engine::World::Current().Destroy(gameObject());
}

// ---- following particles ----

void ParticleFollow::LateUpdate() {
    auto* ps = gameObject()->GetComponent<engine::ParticleSystem>();
    if (!ps || !BlackHole) return;
    std::vector<engine::Particle>& buffer = buffer_;
    int live = ps->GetParticles(buffer);
    if (live == 0) return;
    float dt = engine::World::Current().time().deltaTime;
    engine::Vector3 target = BlackHole->transform()->position();
    engine::Vector2 v = BlackHole->velocity();
    // Near standstill there is no usable direction, so the offset drops out instead of dividing by
    // a tiny length.
    engine::Vector2 back = v.magnitude() > 0.0001f ? v.normalized() : engine::Vector2(0, 0);
    for (int i = 0; i < live; ++i) {
        engine::Particle& p = buffer[static_cast<size_t>(i)];
        if (!joints.empty()) {
            // Spreads the particles evenly over the joints in order: with 10 particles and 3
            // joints, 0 to 3 take the first, 4 to 6 the second and 7 to 9 the third. The min
            // guards against rounding up to the joint count.
            size_t j = std::min(joints.size() - 1, static_cast<size_t>(static_cast<float>(i) / live * joints.size()));
            if (joints[j]) target = joints[j]->position();
        }
        engine::Vector3 anchor(p.customData1.x, p.customData1.y, p.customData1.z);
        // Empty data means the particle is new, and its position becomes its anchor. The w of 1
        // keeps an anchor at the origin from looking empty. FadeParticles stores other things in
        // customData1, so the two must not share a system.
        if (p.customData1.magnitude() < 0.0001f) {
            anchor = p.position;
            p.customData1 = {anchor.x, anchor.y, anchor.z, 1};
        }
        p.startColor = color;
        // The target carries over from one particle to the next. Without joints each one therefore
        // aims one offset further back than the one before, which draws a tail behind the moving
        // body; a valid joint resets it.
        target = target - engine::Vector3(back.x, back.y, 0) * offset;
        // The position is set outright below, so leftover velocity must not move the particle as
        // well.
        p.velocity = {0, 0, 0};
        p.position = engine::Vector3::Lerp(anchor, target, dt * followSpeed);
    }
    ps->SetParticles(buffer, live);
}

// ---- pools ----

template <typename T>
T* TypedPool<T>::Make(engine::GameObject* pivot, const std::string& path) {
    engine::World& world = engine::World::Current();
    engine::GameObject* tmpl = TemplateAt(path);
    // Without a template a bare object named after the type is made, and the component is added to
    // it below.
    engine::GameObject* o = tmpl ? world.Instantiate(tmpl, pivot) : world.CreateObject(T::StaticType().name, pivot);
    T* t = o->GetComponent<T>();
    if (!t) t = o->AddComponent<T>();
    // Puts the new object into the same resting state as a returned one before it joins the unused
    // list.
    t->OnReturnedPoolObj();
    unusedObjects.emplace_back(t);
    return t;
}

template <typename T>
void TypedPool<T>::Fill(engine::GameObject* pivot, const std::string& path, int count) {
    for (int i = 0; i < count; ++i) Make(pivot, path);
}

// Drops handles of destroyed objects first; a lit burst is a child of its block while it plays and
// goes down with it. The object that has rested longest is handed out first, detached from the
// pool and then activated.
template <typename T>
T* TypedPool<T>::GetObject(engine::GameObject* pivot, const std::string& path) {
    unusedObjects.erase(std::remove_if(unusedObjects.begin(), unusedObjects.end(), [](auto& h) { return !h; }),
                        unusedObjects.end());
    usedObjects.erase(std::remove_if(usedObjects.begin(), usedObjects.end(), [](auto& h) { return !h; }), usedObjects.end());
    // An empty pool grows by one, so the counts in FillPools are starting sizes and not limits.
    if (unusedObjects.empty()) Make(pivot, path);
    engine::Handle<T> h = unusedObjects.front();
    unusedObjects.erase(unusedObjects.begin());
    usedObjects.push_back(h);
    h->transform()->SetParent(nullptr, true);
    h->OnInitPoolObj();
    return h.Get();
}

// An object in use moves back to the unused list. One that is already unused is refused, because a
// second entry would hand it to two users at once. One in neither list is logged but taken in.
template <typename T>
void TypedPool<T>::ReturnObject(T* obj, engine::GameObject* pivot) {
    if (!obj) return;
    engine::Handle<T> h(obj);
    auto used = std::find(usedObjects.begin(), usedObjects.end(), h);
    if (used == usedObjects.end()) {
        if (std::find(unusedObjects.begin(), unusedObjects.end(), h) != unusedObjects.end()) {
            engine::Log::Warning("Returned object already in unused?");
            return;
        }
        engine::Log::Warning("Returned object does not belong to this pool?");
    } else {
        usedObjects.erase(used);
    }
    obj->transform()->SetParent(pivot ? pivot->transform() : nullptr, true);
    obj->OnReturnedPoolObj();
    unusedObjects.push_back(h);
}

// The template bodies are defined in this source, so each pooled type needs its instantiation here
// for code elsewhere to link.
template class TypedPool<LitArea>;
template class TypedPool<PeloduFX>;
template class TypedPool<CelebrationFX>;
template class TypedPool<TutorialText>;
template class TypedPool<ParticleFXBasic>;

ObjectPool* ObjectPool::Instance() {
    ObjectPool* pool = Singleton<ObjectPool>::FindOrCreate();
    // Awake fills the pools as well; the flag in FillPools makes whichever comes second do
    // nothing.
    if (pool) pool->FillPools();
    return pool;
}

void ObjectPool::Awake() {
    // A pool that is not accepted as the singleton makes no objects.
    if (Singleton<ObjectPool>::Register(this)) FillPools();
}
void ObjectPool::OnDestroy() { Singleton<ObjectPool>::Unregister(this); }

void ObjectPool::FillPools() {
    if (filled_) return;
    // Set before the work starts, so a call that comes in during filling returns at once.
    filled_ = true;
    const TemplateAssets& t = TemplateAssets::Instance();
    litAreas.Fill(gameObject(), t.litArea, 10);
    peloduFXs.Fill(gameObject(), t.peloduFX, 10);
    celebrationFXs.Fill(gameObject(), t.celebrationFX, 2);
    tutorialTexts.Fill(gameObject(), t.tutorialText, 4);
    starPickupFXs.Fill(gameObject(), t.starPickupFX, 3);
}

PeloduFX* ObjectPool::GetPeloduFX() { return peloduFXs.GetObject(gameObject(), TemplateAssets::Instance().peloduFX); }
void ObjectPool::ReturnPeloduFX(PeloduFX* fx) { peloduFXs.ReturnObject(fx, gameObject()); }
CelebrationFX* ObjectPool::GetCelebrationFX() {
    return celebrationFXs.GetObject(gameObject(), TemplateAssets::Instance().celebrationFX);
}
void ObjectPool::ReturnCelebrationFX(CelebrationFX* fx) { celebrationFXs.ReturnObject(fx, gameObject()); }
TutorialText* ObjectPool::GetTutorialText() {
    return tutorialTexts.GetObject(gameObject(), TemplateAssets::Instance().tutorialText);
}
void ObjectPool::ReturnTutorialText(TutorialText* text) { tutorialTexts.ReturnObject(text, gameObject()); }

LitArea* ObjectPool::GetLitArea() { return litAreas.GetObject(gameObject(), TemplateAssets::Instance().litArea); }
void ObjectPool::ReturnLitArea(LitArea* area) { litAreas.ReturnObject(area, gameObject()); }

ParticleFXBasic* ObjectPool::GetStarFX() {
    ParticleFXBasic* fx = starPickupFXs.GetObject(gameObject(), TemplateAssets::Instance().starPickupFX);
    engine::Handle<ObjectPool> self(this);
    // The return action is set on each handout and holds a handle, so an effect that ends after
    // the pool is gone calls into nothing.
    fx->Init([self](ParticleFXBasic* done) {
        if (self) self->ReturnStarFX(done);
    });
    return fx;
}
void ObjectPool::ReturnStarFX(ParticleFXBasic* fx) { starPickupFXs.ReturnObject(fx, gameObject()); }

void ObjectPool::ReturnAllCelebrations() {
    // Works on a copy, since each return erases from the list being walked.
    std::vector<engine::Handle<CelebrationFX>> used = celebrationFXs.usedObjects;
    for (auto& h : used)
        if (h && h->gameObject()->activeInHierarchy()) ReturnCelebrationFX(h.Get());
}

// ---- what the game calls ----

void Effects::BlockLit(BlockController& block, bool last) {
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool) return;
    BurstShape shape = BurstShape::For(block);
    pool->GetPeloduFX()->Play(block, shape);
    // The last block gets its lit burst and the celebration, both with the same outline.
    if (last) pool->GetCelebrationFX()->Play(block, shape);
}

void Effects::StarPickup(engine::Vector3 position) {
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool) return;
    ParticleFXBasic* fx = pool->GetStarFX();
    fx->transform()->set_position({position.x, position.y, -0.5f});
    fx->Play();
}

void Effects::Flash(engine::Vector3 position, engine::Color color) {
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool) return;
    ParticleFXBasic* fx = pool->GetStarFX();
    fx->transform()->set_position({position.x, position.y, -0.5f});
    // Coloured before Play, so the first particles already have it.
    if (auto* ps = fx->ps()) ps->startColor = color;
    fx->Play();
}

}  // namespace blocklight
