#pragma once
// The pooled effects, on the engine's particle systems: the burst of a lit
// block (PeloduFX), the celebration of the last block (CelebrationFX), the
// star pickup (ParticleFXBasic) and the tutorial texts beside blocks
// (TutorialText). Each goes back to its pool when its particles are done;
// a pool that runs dry makes one more.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"

namespace engine {
class ParticleSystem;
class Rigidbody2D;
class TextMesh;
class Material;
class Animator;
}  // namespace engine

namespace blocklight {

class BlockController;

class PooledObject : public engine::Component {
    PA_TYPE(PooledObject, engine::Component)
public:
    virtual void OnInitPoolObj();
    virtual void OnReturnedPoolObj();
};

// The emission shape a burst takes from its block.
struct BurstShape {
    enum class Kind { Box, Circle, Mesh } kind = Kind::Box;
    engine::Vector3 scale{1, 1, 1};
    float radius = 0;
    engine::MeshPtr mesh;
    static BurstShape For(const BlockController& block);
    static BurstShape Box(engine::Vector3 scale);
    static BurstShape Circle(float radius);
    static BurstShape Mesh(engine::MeshPtr mesh);
};

// Particles fade and shrink over their life, and get a sideways push the
// engine's box and mesh shapes do not give them.
void FadeParticles(engine::ParticleSystem& ps);
void ScatterParticles(engine::ParticleSystem& ps, int fromIndex, float speed);

class PeloduFX : public PooledObject {
    PA_TYPE(PeloduFX, PooledObject)
public:
    engine::Handle<engine::ParticleSystem> glow, trail;
    void PlayBox(BlockController& block, engine::Vector3 scale);
    void PlayCircle(BlockController& block, float radius);
    void PlayPolygon(BlockController& block, engine::MeshPtr mesh);
    void Play(BlockController& block, const BurstShape& shape);
    engine::ParticleSystem* ps() const;
    void Awake() override;
    void Update() override;
};

class CelebrationFX : public PooledObject {
    PA_TYPE(CelebrationFX, PooledObject)
public:
    engine::Handle<engine::ParticleSystem> trail;
    void PlayBox(BlockController& block, engine::Vector3 scale);
    void PlayCircle(BlockController& block, float radius);
    void PlayPolygon(BlockController& block, engine::MeshPtr mesh);
    void Play(BlockController& block, const BurstShape& shape);
    engine::ParticleSystem* ps() const;
    void Awake() override;
    void Update() override;
};

class ParticleFXBasic : public PooledObject {
    PA_TYPE(ParticleFXBasic, PooledObject)
public:
    std::function<void(ParticleFXBasic*)> returnAction;
    void Init(std::function<void(ParticleFXBasic*)> action) { returnAction = std::move(action); }
    void Play();
    engine::ParticleSystem* ps() const;
    void Update() override;

private:
    bool playing_ = false;
};

// The light wave of a pickup: a growing trigger with the lit-area marker,
// played by its animator; the clip's closing event gives it back.
class LitArea : public PooledObject {
    PA_TYPE(LitArea, PooledObject)
public:
    std::string clipName = "LightWave";
    engine::Handle<engine::Animator> anim;
    void Play();
    void AnimationComplete();
    void Awake() override;
};

class TutorialText : public PooledObject {
    PA_TYPE(TutorialText, PooledObject)
public:
    engine::Handle<engine::TextMesh> tutorialText;
    void Set(const std::string& text, float fontSize, engine::Vector2 pivot);
    void Return();
    void Awake() override;
};

// Pulls a particle system's particles into a line behind a moving body.
class ParticleFollow : public engine::Component {
    PA_TYPE(ParticleFollow, engine::Component)
public:
    engine::Handle<engine::Rigidbody2D> BlackHole;
    std::vector<engine::Handle<engine::Transform>> joints;
    engine::Color color = engine::Color::white;
    float offset = 2;
    float followSpeed = 6;
    void LateUpdate() override;

private:
    std::vector<engine::Particle> buffer_;  // kept between frames: no allocation once grown
};

template <typename T>
class TypedPool {
public:
    std::vector<engine::Handle<T>> unusedObjects, usedObjects;
    T* GetObject(engine::GameObject* pivot, const std::string& templatePath);
    void ReturnObject(T* obj, engine::GameObject* pivot);
    void Fill(engine::GameObject* pivot, const std::string& templatePath, int count);

private:
    T* Make(engine::GameObject* pivot, const std::string& templatePath);
};

class ObjectPool : public engine::Component {
    PA_TYPE(ObjectPool, engine::Component)
public:
    static ObjectPool* Instance();

    PeloduFX* GetPeloduFX();
    void ReturnPeloduFX(PeloduFX* fx);
    CelebrationFX* GetCelebrationFX();
    void ReturnCelebrationFX(CelebrationFX* fx);
    TutorialText* GetTutorialText();
    void ReturnTutorialText(TutorialText* text);
    LitArea* GetLitArea();
    void ReturnLitArea(LitArea* area);
    ParticleFXBasic* GetStarFX();
    void ReturnStarFX(ParticleFXBasic* fx);
    // Every celebration in the scene back to its pool (a level starts).
    void ReturnAllCelebrations();

    TypedPool<LitArea> litAreas;
    TypedPool<PeloduFX> peloduFXs;
    TypedPool<CelebrationFX> celebrationFXs;
    TypedPool<TutorialText> tutorialTexts;
    TypedPool<ParticleFXBasic> starPickupFXs;

    void Awake() override;
    void OnDestroy() override;

private:
    void FillPools();
    bool filled_ = false;
};

struct Effects {
    // The burst of a lit block, and the celebration when it was the last.
    static void BlockLit(BlockController& block, bool last);
    // The star pickup's burst at a point.
    static void StarPickup(engine::Vector3 position);
    // A small flash where the player appears or dies.
    static void Flash(engine::Vector3 position, engine::Color color);
};

}  // namespace blocklight
