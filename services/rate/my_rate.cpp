/*
 * Keeps one rate popup reachable through a static handle and decides when it may open. Show needs
 * the stored flag at 0, no earlier Show on this component, and a network;
 * ShowNOWXXXXXXXXXXXXXXXXXXXXXXXx skips these checks and leaves both flags alone. The stored flag
 * outlasts the run, so Show stays silent until Set_isRate(0) is called.
 */
#include "services/rate/my_rate.h"

#include "engine/analytics/analytics.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/platform/network.h"
#include "engine/prefs/prefs.h"
#include "services/hub/main_all.h"
#include "services/toast/my_tip_view.h"

namespace services {
namespace {

// The stored flag: 0 the popup may show, 1 it has shown since it was re-armed.
const std::string stringratee = "_isRate";

}  // namespace

engine::Handle<MyRate> MyRate::instance;

PA_DEFINE_TYPE(MyRate, "MyRate", "services.MyRate") {
    b.Field("_isRateOnThisSection", &MyRate::_isRateOnThisSection);
    b.Method("Show", &MyRate::Show);
    b.Method("ShowNOWXXXXXXXXXXXXXXXXXXXXXXXx", &MyRate::ShowNOWXXXXXXXXXXXXXXXXXXXXXXXx);
    b.Method("CloseRate", &MyRate::CloseRate);
    b.Method("ButtonClickedOK", &MyRate::ButtonClickedOK);
}

int MyRate::_isRate() const { return engine::Prefs::GetInt(stringratee, 0); }

void MyRate::Set_isRate(int value) { engine::Prefs::SetInt(stringratee, value); }

// The handle is set before the object hides itself, so callers can still reach the inactive popup
// and open it.
void MyRate::Awake() {
    instance = engine::Handle<MyRate>(this);
    gameObject()->SetActive(false);
}

void MyRate::OnDestroy() {
    // A newer popup may have taken the handle in its own Awake; it must not be cleared then.
    if (instance.Get() == this) instance = nullptr;
}

bool MyRate::_isCanShowRate() const {
    return _isRate() == 0 && !_isRateOnThisSection && engine::Network::IsReachable();
}

void MyRate::Show() {
    if (!_isCanShowRate()) return;
    // Stored when the popup opens, not when the player rates.
    Set_isRate(1);
    _isRateOnThisSection = true;
    gameObject()->SetActive(true);
}

void MyRate::ShowNOWXXXXXXXXXXXXXXXXXXXXXXXx() { gameObject()->SetActive(true); }

void MyRate::CloseRate() { gameObject()->SetActive(false); }

void MyRate::ButtonClickedOK() {
    engine::Analytics::LogEvent("Rate", "rate", "Click");
    engine::StartTask(this, RateThenOpenStore());
}

engine::Task MyRate::RateThenOpenStore() {
    MyTipView::ShowTips("Thank for yout Rate on Store!", 1);
    // The toast is asked for one second, so about half of that is left when Rating2 runs. The
    // popup stays up until after that call.
    co_await engine::Wait::Seconds(0.5f);
    MainAll::Rating2();
    gameObject()->SetActive(false);
}

}  // namespace services
