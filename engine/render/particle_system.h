#pragma once
// Particles: emitted over the duration (and again when looping) or in bursts
// by Emit, moved in world space by scaled time, drawn as camera-facing quads.
// "Finished" comes once a system that stopped emitting (its duration passed
// without looping, or Stop) has no live particle; the stop action follows.
#include <vector>

#include "engine/core/events.h"
#include "engine/math/color.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

enum class ParticleShapeType { Sphere, Box, Circle, Mesh };
enum class ParticleStopAction { None, Disable, Destroy, Callback };

struct ParticleShape {
    using IsRecord = void;
    ParticleShapeType shapeType = ParticleShapeType::Sphere;
    Vector3 scale{1, 1, 1};
    float radius = 1.0f;
    MeshPtr mesh;  // Mesh: points on its triangles
    bool alignToDirection = false;
    template <typename V>
    void Visit(V&& v) {
        v("shapeType", shapeType);
        v("scale", scale);
        v("radius", radius);
        v("mesh", mesh);
        v("alignToDirection", alignToDirection);
    }
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float startLifetime = 1;
    float remainingLifetime = 1;
    float startSize = 1;
    Color startColor = Color::white;
    Vector4 customData1;
};

class ParticleSystem : public Renderer {
    PA_TYPE(ParticleSystem, Renderer)
  public:
    float duration = 5.0f;
    bool loop = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white;
    int maxParticles = 1000;
    bool playOnAwake = true;
    float emissionRate = 10.0f;  // particles per second while emitting
    ParticleShape shape;
    ParticleStopAction stopAction = ParticleStopAction::None;

    // Raised when the system finishes, with stopAction Callback; the object's
    // components also get the message "OnParticleSystemStopped".
    Event<> onStopped;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isAlive(bool withChildren = true) const;
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    int GetParticles(std::vector<Particle>& out) const;
    void SetParticles(const std::vector<Particle>& in, int count);

    // Advances by dt seconds; Update calls it with the scaled frame time.
    void Simulate(float dt);

    void OnEnable() override;
    void Update() override;
    Bounds bounds() const override;

  protected:
    ShaderKind defaultShader() const override { return ShaderKind::Particle; }
    void BuildItems(const Camera& camera, std::vector<DrawItem>& out) override;

  private:
    void SpawnOne();
    void Finish();
    template <typename F>
    void ForTree(bool withChildren, F f);
    std::vector<Particle> particles_;
    float time_ = 0;
    float emitDebt_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool finishPending_ = false;
};

}  // namespace engine
