/*
 * Takes pooled objects back: an instance asks its pool to store it, or is destroyed when it has no
 * pool.
 */
#include "framework/pool/pool.h"

namespace UniPool {

PA_DEFINE_TYPE(PoolBase, "UniPool.PoolBase", "UniPool.PoolBase") {}
PA_DEFINE_TYPE(PoolInstance, "UniPool.PoolInstance", "UniPool.PoolInstance") {}

void PoolBase::DestroyPoolInstance(PoolInstance* instance) {
    engine::GameObject* object = instance->gameObject();
    object->transform()->SetParent(gameObject()->transform(), false);
    object->transform()->set_localPosition(engine::Vector3{0, 0, 0});
    // Marked before OnDestroy_Pool, so the reset code already sees the instance as returned; it is
    // switched off last, after that code has run.
    instance->SetPoolInstanceIsDestroyed(true);
    instance->OnDestroy_Pool();
    object->SetActive(false);
}

PoolBase* PoolInstance::Pool() const { return pool_.Get(); }

void PoolInstance::Initialize(PoolBase* owner) { pool_ = engine::Handle<PoolBase>(owner); }

void PoolInstance::DestroyPoolInstance() {
    if (!canDestroy_) return;
    // The call is virtual, so a Pool<T> also puts the instance on its list for reuse.
    if (PoolBase* p = pool_.Get()) p->DestroyPoolInstance(this);
    else engine::Destroy(gameObject());
    if (onDestroyPoolInstance.Count() > 0) onDestroyPoolInstance.Raise();
}

}  // namespace UniPool
