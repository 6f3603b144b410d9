#pragma once
// A reference to a pooled object that clears itself when the object goes
// back to its pool, and reads as none while it is there.
#include "engine/core/handle.h"
#include "framework/pool/pool_instance.h"

namespace snake {

template <typename T>
class HeldPoolReference {
  public:
    HeldPoolReference() = default;
    HeldPoolReference(const HeldPoolReference&) = delete;
    HeldPoolReference& operator=(const HeldPoolReference&) = delete;
    ~HeldPoolReference() { Unsubscribe(); }

    T* Get() const {
        T* t = held_.Get();
        return t && !t->PoolInstanceIsDestroyed() ? t : nullptr;
    }
    void Set(T* value) {
        if (value == held_.Get() && value) return;
        Unsubscribe();
        held_ = engine::Handle<T>(value);
        if (value) token_ = value->onDestroyPoolInstance.Add([this] { Set(nullptr); });
    }

  private:
    void Unsubscribe() {
        if (T* t = held_.Get(); t && token_ >= 0) t->onDestroyPoolInstance.Remove(token_);
        token_ = -1;
        held_ = nullptr;
    }
    engine::Handle<T> held_;
    int token_ = -1;
};

}  // namespace snake
