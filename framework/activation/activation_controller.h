#pragma once
// Activation controllers turn an object on or off, optionally after a delay
// and through enter and exit animations, and report when a change has
// finished. A hub drives child controllers and reports once all are done.
#include <vector>

#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace UniActivation {

class ActivationControllerHub;

class ActivationControllerBase : public engine::Component {
    PA_TYPE(ActivationControllerBase, engine::Component)
  public:
    engine::Event<ActivationControllerBase*> onActiveChange;
    engine::Event<ActivationControllerBase*> onDeactivationEnd;
    engine::Event<ActivationControllerBase*> onActivationEnd;
    bool active = false;
    float activeDelay = 0;
    float deactiveDelay = 0;

    bool Active() const { return active; }
    // Requests a change; false when the request is ignored (same value).
    bool SetActive(bool value);
    bool ActivationInProgress() const { return activationInProgress_; }
    void SetActivationControllerHub(ActivationControllerHub* hub);

    void RuntimeActive();
    void RuntimeDeactive();
    void DoRuntimeActive();
    void DoRuntimeDeactive();
    void NotifyRuntimeActivationEnd();
    void NotifyRuntimeDeactivationEnd();

    void Awake() override;

  protected:
    virtual void OnActiveChange() = 0;
    virtual void OnActivationEnd() {}
    virtual void OnDeactivationEnd() {}
    virtual void OnAwake() {}
    ActivationControllerHub* Hub() const;

  private:
    friend class ActivationControllerHub;
    bool activationInProgress_ = false;
    bool firstActive_ = true;
    engine::Handle<ActivationControllerHub> hub_;
};

class ActivationControllerHub : public ActivationControllerBase {
    PA_TYPE(ActivationControllerHub, ActivationControllerBase)
  public:
    bool controlObjectActivation = true;
    std::vector<engine::Handle<ActivationControllerBase>> controllers;

    void NotifyChildrenOfActiveChange();
    void NotifyRuntimeChildDeactivationEnd();
    int ActivatedChildrenCount() const { return activatedChildrenCount_; }

  protected:
    void OnActiveChange() override;
    void OnDeactivationEnd() override;
    void OnAwake() override;

  private:
    int activatedChildrenCount_ = 0;
};

}  // namespace UniActivation
