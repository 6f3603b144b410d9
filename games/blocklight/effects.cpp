#include "games/blocklight/effects.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "games/blocklight/block_geometry.h"
#include "games/blocklight/block_look.h"
#include "games/blocklight/resources.h"
#include "games/blocklight/singletons.h"

namespace blocklight {

PA_DEFINE_TYPE(PooledEffect, "PooledEffect", "blocklight.PooledEffect") {
    b.Field("duration", &PooledEffect::duration);
    b.Field("grow", &PooledEffect::grow);
}
PA_DEFINE_TYPE(ObjectPool, "ObjectPool", "blocklight.ObjectPool") {}

namespace {
constexpr int kStartCounts[3] = {10, 10, 2};
}

void PooledEffect::Play(engine::Vector3 position, engine::Vector2 size, engine::Color color) {
    transform()->set_position({position.x, position.y, -0.5f});
    startSize = size;
    color_ = color;
    t_ = 0;
    OutlineSettings s;
    s.lineThickness = 0.25f;
    LineGeometry ring(s);
    float r = std::max(size.x, size.y) * 0.5f + 0.2f;
    ring.Circle(r, 1, 1);
    SetMesh(gameObject(), ring.mesh(), color, 5);
    transform()->set_localScale({1, 1, 1});
}

void PooledEffect::Update() {
    if (t_ < 0) return;
    t_ += engine::World::Current().time().unscaledDeltaTime / duration;
    float s = 1 + (grow - 1) * std::min(t_, 1.0f);
    transform()->set_localScale({s, s, 1});
    SetMeshColor(gameObject(), engine::Color(color_.r, color_.g, color_.b, std::max(0.0f, 1 - t_)));
    if (t_ >= 1) {
        t_ = -1;
        if (ObjectPool* pool = Singleton<ObjectPool>::Find()) pool->ReturnObject(kind, gameObject());
    }
}

ObjectPool* ObjectPool::Instance() { return Singleton<ObjectPool>::FindOrCreate(); }
void ObjectPool::Awake() { Singleton<ObjectPool>::Register(this); }
void ObjectPool::OnDestroy() { Singleton<ObjectPool>::Unregister(this); }

ObjectPool::Pool& ObjectPool::PoolOf(EffectKind kind) { return pools_[static_cast<int>(kind)]; }

engine::GameObject* ObjectPool::Make(EffectKind kind) {
    const TemplateAssets& t = TemplateAssets::Instance();
    const std::string& path = kind == EffectKind::Celebration ? t.celebrationFX : t.peloduFX;
    engine::GameObject* tmpl = TemplateAt(path);
    engine::GameObject* o = tmpl ? engine::World::Current().Instantiate(tmpl, gameObject())
                                 : engine::World::Current().CreateObject("Effect", gameObject());
    auto* fx = o->GetComponent<PooledEffect>();
    if (!fx) fx = o->AddComponent<PooledEffect>();
    fx->kind = kind;
    o->SetActive(false);
    PoolOf(kind).unused.push_back(engine::Handle<engine::GameObject>(o));
    return o;
}

engine::GameObject* ObjectPool::GetObject(EffectKind kind) {
    Pool& p = PoolOf(kind);
    if (!p.filled) {
        p.filled = true;
        for (int i = 0; i < kStartCounts[static_cast<int>(kind)]; ++i) Make(kind);
    }
    p.unused.erase(std::remove_if(p.unused.begin(), p.unused.end(), [](auto& h) { return !h; }), p.unused.end());
    if (p.unused.empty()) Make(kind);
    engine::Handle<engine::GameObject> h = p.unused.front();
    p.unused.erase(p.unused.begin());
    p.used.push_back(h);
    h->transform()->SetParent(nullptr, true);
    h->SetActive(true);
    return h.Get();
}

void ObjectPool::ReturnObject(EffectKind kind, engine::GameObject* obj) {
    Pool& p = PoolOf(kind);
    engine::Handle<engine::GameObject> h(obj);
    auto used = std::find(p.used.begin(), p.used.end(), h);
    if (used == p.used.end()) {
        if (std::find(p.unused.begin(), p.unused.end(), h) != p.unused.end()) {
            engine::Log::Warning("Returned object already in unused?");
            return;
        }
        engine::Log::Warning("Returned object does not belong to this pool?");
    } else {
        p.used.erase(used);
    }
    obj->transform()->SetParent(transform(), true);
    obj->SetActive(false);
    p.unused.push_back(h);
}

void ObjectPool::ReturnAll(EffectKind kind) {
    std::vector<engine::Handle<engine::GameObject>> used = PoolOf(kind).used;
    for (auto& h : used)
        if (h) ReturnObject(kind, h.Get());
}

int ObjectPool::UnusedCount(EffectKind kind) const { return static_cast<int>(pools_[static_cast<int>(kind)].unused.size()); }
int ObjectPool::UsedCount(EffectKind kind) const { return static_cast<int>(pools_[static_cast<int>(kind)].used.size()); }

void Effects::Burst(EffectKind kind, engine::Vector3 position, engine::Vector2 size, engine::Color color) {
    ObjectPool* pool = ObjectPool::Instance();
    if (!pool) return;
    engine::GameObject* o = pool->GetObject(kind);
    if (auto* fx = o->GetComponent<PooledEffect>()) {
        if (kind == EffectKind::Celebration) fx->grow = 3, fx->duration = 0.9f;
        fx->Play(position, size, color);
    }
}

}  // namespace blocklight
