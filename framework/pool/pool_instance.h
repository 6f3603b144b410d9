#pragma once
// A pooled object: it knows the pool that made it and returns itself there.
// The pool bookkeeping (pool, canDestroy, destroyed) is not serialised, so a
// copy of a pooled object never inherits it.
#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace UniPool {

class PoolBase;

class PoolInstance : public engine::Component {
    PA_TYPE(PoolInstance, engine::Component)
  public:
    // Fired whenever the object goes back (or is destroyed) through
    // DestroyPoolInstance().
    engine::Event<> onDestroyPoolInstance;

    // Subclasses reset their play state here when they go back to the pool.
    virtual void OnDestroy_Pool() {}
    virtual void DestroyPoolInstance();

    void Initialize(PoolBase* owner);
    bool CanDestroy() const { return canDestroy_ && !destroyed_; }
    void SetCanDestroy(bool value) { canDestroy_ = value; }
    bool PoolInstanceIsDestroyed() const { return destroyed_; }
    void SetPoolInstanceIsDestroyed(bool value) { destroyed_ = value; }
    PoolBase* Pool() const;

  private:
    bool canDestroy_ = true;
    bool destroyed_ = false;
    engine::Handle<PoolBase> pool_;
};

}  // namespace UniPool
