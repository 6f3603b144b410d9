#pragma once
// The rate popup: asks for a store rating at most once a run, and stays
// silent until the launch counter re-arms it.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/task.h"

namespace services {

class MyRate : public engine::Component {
    PA_TYPE(MyRate, engine::Component)
public:
    static engine::Handle<MyRate> instance;
    bool _isRateOnThisSection = false;

    // Over the stored "_isRate" (default 0).
    int _isRate() const;
    void Set_isRate(int value);

    bool _isCanShowRate() const;
    void Show();
    void ShowNOWXXXXXXXXXXXXXXXXXXXXXXXx();
    void CloseRate();
    void ButtonClickedOK();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task RateThenOpenStore();
};

}  // namespace services
