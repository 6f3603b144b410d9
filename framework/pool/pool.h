#pragma once
// An object pool: a template object of one pooled kind, `size` copies made
// at creation, handed out and taken back without creating or destroying
// anything during play. The game's factories derive from Pool<T>.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "framework/pool/pool_instance.h"

namespace UniPool {

class PoolBase : public engine::Component {
    PA_TYPE(PoolBase, engine::Component)
  public:
    // Takes a copy back: under the pool at local zero, marked, reset, off.
    virtual void DestroyPoolInstance(PoolInstance* instance);
};

template <typename T>
class Pool : public PoolBase {
  public:
    engine::Handle<T> model;
    int size = 0;

    // The fields every pool shows to scenes; a factory calls it from its
    // own type description.
    template <typename Derived>
    static void DescribePool(engine::TypeBuilder<Derived>& b) {
        b.Field("model", static_cast<engine::Handle<T> Derived::*>(&Derived::model));
        b.Field("size", static_cast<int Derived::*>(&Derived::size));
    }

    // The at-creation step; a factory may override and extend it.
    void Awake() override { InitializePool(); }

    void InitializePool() {
        if (T* m = model.Get()) {
            m->SetCanDestroy(false);
            m->gameObject()->SetActive(false);
            m->SetPoolInstanceIsDestroyed(true);
        }
        CreatePool();
    }

    void CreatePool() {
        for (int i = 0; i < size; ++i)
            if (T* copy = InstantiatePoolInstance()) DestroyPoolInstance(copy);
    }

    T* InstantiatePoolInstance() {
        if (!model) {
            engine::Log::Error("Pool without a model: " + gameObject()->name());
            return nullptr;
        }
        T* copy = engine::Instantiate(model.Get(), gameObject());
        if (copy) copy->Initialize(this);
        return copy;
    }

    T* CreatePoolInstance() {
        T* instance = nullptr;
        while (!destroyed_.empty() && !instance) {
            instance = destroyed_.back().Get();
            destroyed_.pop_back();
        }
        if (!instance) {
            instance = InstantiatePoolInstance();
            if (!instance) return nullptr;
            ++size;
        } else if (!instance->PoolInstanceIsDestroyed()) {
            engine::Log::Error("Pop an active object : " + instance->gameObject()->ToString());
        }
        instance->SetPoolInstanceIsDestroyed(false);
        instance->gameObject()->SetActive(true);
        return instance;
    }

    void DestroyPoolInstance(PoolInstance* instance) override {
        if (!instance || !instance->CanDestroy()) return;
        PoolBase::DestroyPoolInstance(instance);
        if (T* t = dynamic_cast<T*>(instance)) destroyed_.push_back(engine::Handle<T>(t));
    }

    // The copies now in the pool, last returned last.
    size_t PooledCount() const { return destroyed_.size(); }

  private:
    std::vector<engine::Handle<T>> destroyed_;
};

}  // namespace UniPool
