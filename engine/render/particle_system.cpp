/*
 * Simulates particles on the CPU and draws them as camera-facing quads in one draw item. Each
 * Update() ages and moves the live particles, removes the expired ones, then emits new ones from
 * an accumulated rate. Three flags steer a run: emitting_ covers the spawning phase, playing_
 * lasts until the run is finished, and finishPending_ holds back the stop action until the last
 * particle is gone. Particles are stored in world space, so bounds and drawing use their positions
 * without the object's transform.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/render/asset_field_traits.h"
#include "engine/render/camera.h"

namespace engine {

template <>
struct EnumNames<ParticleShapeType> {
    static const std::vector<std::pair<const char*, ParticleShapeType>>& Table() {
        static const std::vector<std::pair<const char*, ParticleShapeType>> t = {
            {"Sphere", ParticleShapeType::Sphere},
            {"Box", ParticleShapeType::Box},
            {"Circle", ParticleShapeType::Circle},
            {"Mesh", ParticleShapeType::Mesh}};
        return t;
    }
};
template <>
struct EnumNames<ParticleStopAction> {
    static const std::vector<std::pair<const char*, ParticleStopAction>>& Table() {
        static const std::vector<std::pair<const char*, ParticleStopAction>> t = {
            {"None", ParticleStopAction::None},
            {"Disable", ParticleStopAction::Disable},
            {"Destroy", ParticleStopAction::Destroy},
            {"Callback", ParticleStopAction::Callback}};
        return t;
    }
};

// Only settings are bound here; the clock, the run flags and the live particles are runtime state
// with no field of their own.
PA_DEFINE_TYPE(ParticleSystem, "ParticleSystem", "engine.ParticleSystem") {
    b.Field("duration", &ParticleSystem::duration);
    b.Field("loop", &ParticleSystem::loop);
    b.Field("startLifetime", &ParticleSystem::startLifetime);
    b.Field("startSpeed", &ParticleSystem::startSpeed);
    b.Field("startSize", &ParticleSystem::startSize);
    b.Field("startColor", &ParticleSystem::startColor);
    b.Field("maxParticles", &ParticleSystem::maxParticles);
    b.Field("playOnAwake", &ParticleSystem::playOnAwake);
    b.Field("emissionRate", &ParticleSystem::emissionRate);
    b.Field("shape", &ParticleSystem::shape);
    b.Field("stopAction", &ParticleSystem::stopAction);
    b.Method("Play", &ParticleSystem::Play);
    b.Method("Stop", &ParticleSystem::Stop);
    b.Method("Clear", &ParticleSystem::Clear);
    b.Method("Emit", &ParticleSystem::Emit);
}

namespace {
constexpr int kParticleCap = 100000;

// A soft round dot for particles without a texture.
const TexturePtr& DefaultDot() {
    // Built on first use and then shared by every system that has no texture.
    static TexturePtr dot = [] {
        auto t = std::make_shared<Texture2D>(32, 32);
        t->name = "particle-dot";
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Distance from the middle of the 32 by 32 image to the pixel's centre, with 1 at
                // the edge. Alpha is 2(1 - d)², so d = 0.5 gives 0.5 and the corners, beyond 1,
                // are fully transparent.
                float d = Vector2(x + 0.5f - 16, y + 0.5f - 16).magnitude() / 16;
                t->SetPixel(
                    x, y,
                    Color32(Color(1, 1, 1, Mathf::Clamp01(1 - d) * Mathf::Clamp01(1 - d) * 2)));
            }
        return t;
    }();
    return dot;
}

Vector3 RandomInBox() {
    return {Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f)};
}
}  // namespace

// Applies f to this system alone, or to every system found from its object down. Without a game
// object there is no tree to search, so it falls back to this one.
template <typename F>
void ParticleSystem::ForTree(bool withChildren, F f) {
    if (!withChildren || !gameObject()) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        // The clock restarts only if emission had ended, so calling Play() on an emitting system
        // does not set it back.
        if (!p.emitting_) {
            p.time_ = 0;
            p.emitDebt_ = 0;
        }
        p.playing_ = true;
        p.emitting_ = true;
        // Cancels a finish left over from an earlier Stop(); otherwise the stop action could hit
        // the new run.
        p.finishPending_ = false;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        bool wasRunning = p.playing_ || p.emitting_;
        p.playing_ = false;
        p.emitting_ = false;
        // Live particles stay and fade out in Simulate(), which finishes the run once they are
        // gone. A system that was already stopped does not get its stop action a second time.
        if (wasRunning) p.finishPending_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

bool ParticleSystem::isAlive(bool withChildren) const {
    // playing_ stays true after emission ends by itself, until Finish() clears it.
    if (playing_ || !particles_.empty()) return true;
    if (!withChildren || !gameObject()) return false;
    // Children are asked with false, since this list already covers the tree and each would
    // otherwise search its own part again.
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (p != this && p->isAlive(false)) return true;
    return false;
}

// Works whether or not the system is playing. Requests beyond the particle limit are dropped one
// by one in SpawnOne().
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) SpawnOne();
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    // The caller gets a copy, so changes take effect only when handed back through SetParticles().
    out = particles_;
    return particleCount();
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int count) {
    // Keeps the range inside the input; a count of 10 with 4 particles given takes 4.
    count = std::clamp(count, 0, static_cast<int>(in.size()));
    particles_.assign(in.begin(), in.begin() + count);
}

void ParticleSystem::SpawnOne() {
    // Even a larger maxParticles is held to 100000. Lowering the setting blocks new particles but
    // removes none.
    int cap = std::clamp(maxParticles, 0, kParticleCap);
    if (static_cast<int>(particles_.size()) >= cap) return;
    Transform* t = transform();
    // These starting values stand when the shape is a mesh without a triangle.
    Vector3 local, dir = Vector3::forward;
    switch (shape.shapeType) {
        case ParticleShapeType::Box:
            local = Vector3::Scale(RandomInBox(), shape.scale);
            break;
        case ParticleShapeType::Circle: {
            Vector2 p = Random::InsideUnitCircle() * shape.radius;
            local = Vector3::Scale(Vector3(p.x, p.y, 0), shape.scale);
            dir = Vector3(p.x, p.y, 0).normalized();
            // A point at the exact centre has no outward direction, and a zero one would leave the
            // particle motionless.
            if (dir == Vector3::zero) dir = Vector3::up;
            break;
        }
        case ParticleShapeType::Sphere:
            dir = Random::OnUnitSphere();
            local = Vector3::Scale(dir * (shape.radius * Random::Value()), shape.scale);
            break;
        case ParticleShapeType::Mesh: {
            const Mesh* m = shape.mesh.get();
            std::vector<int> tris = m ? m->triangles() : std::vector<int>();
            if (tris.size() >= 3) {
                // Picks a triangle and converts it to its first index: with 6 indices there are 2
                // triangles, and triangle 1 starts at index 3.
                size_t tri =
                    static_cast<size_t>(Random::Range(0, static_cast<int>(tris.size() / 3))) * 3;
                auto vtx = [&](size_t k) {
                    auto i = static_cast<size_t>(tris[tri + k]);
                    // The mesh's vertices may have been cut after its indices were set, so an
                    // index past the end yields a default point.
                    return i < m->vertices.size() ? m->vertices[i] : Vector3();
                };
                Vector3 a = vtx(0), b = vtx(1), c = vtx(2);
                float u = Random::Value(), v = Random::Value();
                // Points with u + v above 1 lie in the other half of the parallelogram. Mirroring
                // folds them back into the triangle: 0.7 and 0.6 become 0.3 and 0.4.
                if (u + v > 1) u = 1 - u, v = 1 - v;
                local = Vector3::Scale(a + (b - a) * u + (c - a) * v, shape.scale);
                dir = Vector3::Cross(b - a, c - a).normalized();
                if (dir == Vector3::zero) dir = Vector3::forward;
            }
            break;
        }
    }
    Particle p;
    // The transform is applied once, at birth, so particles already out do not follow the object
    // when it moves.
    p.position = t ? t->TransformPoint(local) : local;
    p.velocity = (t ? t->TransformDirection(dir) : dir) * startSpeed;
    // A negative lifetime becomes 0, and such a particle is removed by the next Simulate().
    p.startLifetime = p.remainingLifetime = std::max(startLifetime, 0.0f);
    p.startSize = startSize;
    p.startColor = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    // Written as a negated test so that NaN becomes 0 along with negative steps.
    if (!(dt > 0)) dt = 0;
    // Existing particles advance before new ones are emitted, so a newborn keeps its full lifetime
    // and spawn position until the next step.
    for (auto& p : particles_) {
        p.remainingLifetime -= dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.remainingLifetime <= 0; }),
                     particles_.end());
    if (emitting_) {
        float d = duration > 0 ? duration : 0;
        float step = dt;
        // A one-shot system emits only for the time it has left: at 4.5 of 5 seconds, a step of
        // 0.75 counts as 0.5.
        if (!loop && time_ + step > d) step = std::max(0.0f, d - time_);
        time_ += dt;
        // Carries fractions between steps so that low rates still emit. At rate 10 and a step of
        // 0.25, the debt is 2.5: two spawn and 0.5 remains, so the next step spawns three.
        emitDebt_ += std::max(emissionRate, 0.0f) * step;
        int n = static_cast<int>(std::floor(emitDebt_));
        emitDebt_ -= static_cast<float>(n);
        Emit(std::min(n, kParticleCap));
        if (time_ >= d) {
            // The remainder keeps the overshoot, so 5.25 in a 5 second loop continues at 0.25. A
            // loop without a positive duration has no cycle to wrap, so it ends like a one-shot.
            if (loop && d > 0) {
                time_ = std::fmod(time_, d);
            } else {
                emitting_ = false;
                finishPending_ = true;
            }
        }
    }
    // Checked after emission, so particles born in this step still delay the finish.
    if (finishPending_ && particles_.empty()) Finish();
}

void ParticleSystem::Finish() {
    // Both flags are cleared before the action runs, so a handler that calls Play() from onStopped
    // keeps the run it started.
    finishPending_ = false;
    playing_ = false;
    switch (stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            if (gameObject()) gameObject()->SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            if (gameObject()) Destroy(gameObject());
            break;
        case ParticleStopAction::Callback:
            onStopped.Raise();
            // Handlers raised just above may have destroyed this system, so its state is tested
            // again before the message is sent.
            if (gameObject() && !destroyed())
                gameObject()->SendMessage("OnParticleSystemStopped", {}, false);
            break;
    }
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Starts this system alone; children decide by their own playOnAwake when they are enabled.
    if (playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    World* w = World::CurrentOrNull();
    // Without a current world the step is 0: nothing moves, but a pending finish can still
    // complete.
    Simulate(w ? w->time().deltaTime : 0.0f);
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) return Renderer::bounds();
    Bounds b(particles_[0].position, Vector3());
    // Each particle adds a box startSize wide around its position.
    for (const auto& p : particles_) b.Encapsulate(Bounds(p.position, Vector3::one * p.startSize));
    return b;
}

void ParticleSystem::BuildItems(const Camera& camera, std::vector<DrawItem>& out) {
    if (particles_.empty()) return;
    const Material& mat = DrawMaterial();
    DrawItem item = MakeItem();
    item.renderQueue = mat.renderQueue();
    item.texture = mat.mainTexture() ? mat.mainTexture() : DefaultDot();
    Transform* ct = camera.transform();
    // Building quads along the camera's own axes turns every particle to face it.
    Vector3 right = ct ? ct->right() : Vector3::right, up = ct ? ct->up() : Vector3::up;
    Color tint = mat.color();
    // A missing colour reads as clear, and multiplying by that would wipe out the tint, hence the
    // check first.
    if (mat.HasProperty("_TintColor")) tint = tint * mat.GetColor("_TintColor");
    for (const auto& p : particles_) {
        Vector3 r = right * (p.startSize * 0.5f), u = up * (p.startSize * 0.5f);
        // Offsets the shared quad pattern to this particle's corners: the second particle starts
        // at 4 and uses 4 5 6 and 4 6 7.
        auto base = static_cast<uint32_t>(item.vertices.size());
        const Vector3 corners[] = {p.position - r - u, p.position - r + u, p.position + r + u,
                                   p.position + r - u};
        const Vector2 uvs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int k = 0; k < 4; ++k) {
            DrawVertex v;
            v.position = corners[k];
            v.uv = uvs[k];
            v.color = p.startColor * tint;
            item.vertices.push_back(v);
        }
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) item.indices.push_back(base + i);
    }
    out.push_back(std::move(item));
}

}  // namespace engine
