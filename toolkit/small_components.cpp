/*
 * Registers a set of small, independent components by name and implements their start-up and
 * per-frame behaviour. They share no state; the two local helpers give access to the current world
 * and step a number towards a goal. Most look up or default their references on waking or
 * starting, and then skip their work while a reference is absent. The longer ones, the fader and
 * the camera shake, are small state machines: a call sets the state and Update plays it out.
 */
#include "toolkit/small_components.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/net/web_request.h"

namespace toolkit {

PA_DEFINE_TYPE(ScreenFader, "ScreenFader", "toolkit.ScreenFader") {
    b.Field("FadeSpeed", &ScreenFader::FadeSpeed);
    b.Field("target", &ScreenFader::target);
    b.Field("onFadeIn", &ScreenFader::onFadeIn);
    b.Method("StartFadeOut", &ScreenFader::StartFadeOut);
    b.Method("StartFadeIn", &ScreenFader::StartFadeIn);
}
PA_DEFINE_TYPE(ScrollToSelected, "ScrollToSelected", "toolkit.ScrollToSelected") { b.Field("scrollSpeed", &ScrollToSelected::scrollSpeed); }
PA_DEFINE_TYPE(USlicedImageProgress, "USlicedImageProgress", "toolkit.USlicedImageProgress") {
    b.Field("progressTransform", &USlicedImageProgress::progressTransform);
    b.Field("fullWidth", &USlicedImageProgress::fullWidth);
}
PA_DEFINE_TYPE(GraphicIgnoreRaycast, "GraphicIgnoreRaycast", "toolkit.GraphicIgnoreRaycast") {}
PA_DEFINE_TYPE(DisableOnStart, "DisableOnStart", "toolkit.DisableOnStart") {}
PA_DEFINE_TYPE(FollowTransform, "FollowTransform", "toolkit.FollowTransform") { b.Field("_target", &FollowTransform::_target); }
PA_DEFINE_TYPE(Rotate, "Rotate", "toolkit.Rotate") { b.Field("loaderRotationSpeed", &Rotate::loaderRotationSpeed); }
PA_DEFINE_TYPE(TranslateUp, "TranslateUp", "toolkit.TranslateUp") { b.Field("moveUpPower", &TranslateUp::moveUpPower); }
PA_DEFINE_TYPE(SelfDestroy, "SelfDestroy", "toolkit.SelfDestroy") { b.Field("time", &SelfDestroy::time); }
PA_DEFINE_TYPE(ZeroRootObject, "ZeroRootObject", "toolkit.ZeroRootObject") {}
PA_DEFINE_TYPE(InternetConnectionChecker, "InternetConnectionChecker", "toolkit.InternetConnectionChecker") {
    b.Field("URL", &InternetConnectionChecker::URL);
}
PA_DEFINE_TYPE(CameraShake, "CameraShake", "toolkit.CameraShake") {
    b.Field("camTransform", &CameraShake::camTransform);
    b.Field("shakePower", &CameraShake::shakePower);
    b.Field("decreaseFactor", &CameraShake::decreaseFactor);
    // PlayDragonShake schedules two of these methods by string, so a rename has to be made here
    // and there together.
    b.Method("PlayDragonShake", &CameraShake::PlayDragonShake);
    b.Method("PlayDragonShakeBig", &CameraShake::PlayDragonShakeBig);
    b.Method("PlayDragonShakeMedium", &CameraShake::PlayDragonShakeMedium);
    b.Method("PlayDragonShakeSmall", &CameraShake::PlayDragonShakeSmall);
    b.Method("PlaySmallShake", &CameraShake::PlaySmallShake);
    b.Method("PlayFeverShake", &CameraShake::PlayFeverShake);
    b.Method("PlayPerfectShake", &CameraShake::PlayPerfectShake);
    b.Method("PlayFailShake", &CameraShake::PlayFailShake);
}
PA_DEFINE_TYPE(PixelArtCamera, "PixelArtCamera", "toolkit.PixelArtCamera") {
    b.Field("pixelBaseSize", &PixelArtCamera::pixelBaseSize);
    b.Field("scale", &PixelArtCamera::scale);
}

namespace {
engine::World& W() { return engine::World::Current(); }
// Lands exactly on the goal once it is within one step: from 0.05 to 0 with step 0.1 returns 0.
// The fader's test for zero depends on this.
float Toward(float from, float to, float step) {
    if (std::fabs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}
}  // namespace

// ---- fader ----

void ScreenFader::StartFadeOut() {
    // A finished fade-out leaves the object inactive, so it is activated before anything else.
    gameObject()->SetActive(true);
    SetAlpha(1);
    isFadeOut = true;
}

void ScreenFader::StartFadeIn() {
    isFadeOut = false;
    gameObject()->SetActive(true);
    SetAlpha(0);
}

void ScreenFader::SetAlpha(float a) {
    if (target) target->color.a = a;
    // The alpha is remembered here as well, so Update steps from this value and not from the
    // target's colour.
    currentAlpha = a;
}

void ScreenFader::Update() {
    if (!target) return;
    // A full fade takes 10 / FadeSpeed seconds of scaled time: speed 5 needs two seconds.
    SetAlpha(Toward(currentAlpha, isFadeOut ? 0.0f : 1.0f, W().time().deltaTime * FadeSpeed / 10));
    if (isFadeOut && currentAlpha == 0) {
        gameObject()->SetActive(false);
    } else if (!isFadeOut && currentAlpha >= 1) {
        onFadeIn.Invoke();
        // Switching the component off stops Update, so the event fires once per completed fade-in.
        set_enabled(false);
    }
}

// ---- lists and bars ----

void ScrollToSelected::Awake() {
    m_ScrollRect = GetComponent<engine::ScrollRect>();
    m_RectTransform = GetComponent<engine::RectTransform>();
    if (m_ScrollRect) m_ContentRectTransform = m_ScrollRect->content;
}

void ScrollToSelected::CenterOnItem(engine::RectTransform* selected, float yOffset) {
    if (!selected || !m_ScrollRect || !m_ContentRectTransform || !m_RectTransform) return;
    // The offset below is taken from the item's local position, which is meant relative to the
    // content, so an item from elsewhere is moved under it first.
    if (selected->transform()->parent() != m_ContentRectTransform->transform())
        selected->transform()->SetParent(m_ContentRectTransform->transform(), false);
    m_SelectedRectTransform = selected;
    float dy = (m_RectTransform->transform()->localPosition() - selected->transform()->localPosition()).y;
    float contentHeight = m_ContentRectTransform->rect().height;
    float ownHeight = m_RectTransform->rect().height;
    float span = contentHeight - ownHeight;
    // With content 1000 high, a view of 200, dy 300 and no offset, this gives 700 / 800 = 0.875.
    // Items near an end can fall outside 0 to 1 and are clamped on the next line.
    float v = span != 0 ? (contentHeight - dy - yOffset) / span : 0;  // no room to scroll: the top
    m_ScrollRect->set_verticalNormalizedPosition(std::clamp(v, 0.0f, 1.0f));
}

float USlicedImageProgress::FillAmount() const {
    // A zero full width would divide by zero, so it reads as empty.
    if (!progressTransform || fullWidth == 0) return 0;
    return progressTransform->rect().width / fullWidth;
}

void USlicedImageProgress::SetFillAmount(float v) {
    if (!progressTransform) return;
    // Only the width changes: fullWidth 200 at 0.25 gives 50. The value is not clamped, so above 1
    // the bar grows past its full width.
    progressTransform->set_sizeDelta({fullWidth * v, progressTransform->sizeDelta().y});
}

void GraphicIgnoreRaycast::Awake() {
    if (auto* graphic = GetComponent<engine::Graphic>()) graphic->raycastTarget = false;
}

// ---- one-line behaviours ----

void FollowTransform::Follow() {
    // Copies position only; rotation and scale stay its own, and without a target it stays where
    // it is.
    if (_target) transform()->set_position(_target->transform()->position());
}

void Rotate::Update() {
    // Unscaled time keeps the rotation going while the time scale is 0.
    transform()->Rotate(engine::Vector3{0, 0, 1}, W().time().unscaledDeltaTime * loaderRotationSpeed, engine::Space::Self);
}

void TranslateUp::Update() { transform()->Translate({0, moveUpPower, 0}, engine::Space::Self); }

// Schedules the whole object, not just this component, for destruction after the delay.
void SelfDestroy::Start() { W().Destroy(gameObject(), time); }

// ---- connectivity ----

void InternetConnectionChecker::Start() { engine::StartTask(this, Probe()); }

// Repeats without end: send a request, wait frame by frame for it, publish the result, then pause
// five seconds. The previous result stays in hasInternet while a new request is running.
engine::Task InternetConnectionChecker::Probe() {
    for (;;) {
        auto request = engine::WebRequest::Get(URL);
        (void)request->Send();  // started; its end is watched below
        float elapsed = 0;
        while (!request->isDone()) {
            co_await engine::Wait::NextFrame();
            elapsed += W().time().deltaTime;
            // After ten seconds a request at half or less is abandoned; one further along may go
            // on until it finishes. The seconds are scaled time, so they do not pass while the
            // scale is 0.
            if (elapsed >= 10 && request->progress() <= 0.5f) break;
        }
        // An abandoned request is not done and therefore counts as no connection.
        hasInternet = request->isDone() && !request->isNetworkError() && !request->isHttpError();
        engine::Log::Info(std::string("Has internet connection = ") + (hasInternet ? "True" : "False"));
        co_await engine::Wait::Seconds(5);
    }
}

// ---- camera ----

void CameraShake::Start() {
    if (!camTransform) camTransform = transform();
    // The rest position is taken once. Update keeps pulling the camera towards it, even between
    // shakes, so a local move made elsewhere later is undone.
    originalPos = camTransform->localPosition();
}

void CameraShake::OrderShake(float power, float seconds) {
    // shakeTime counts down while _targetTime keeps the full length; their ratio fades the shake
    // out.
    _targetTime = shakeTime = seconds;
    shakePower = power;
}

void CameraShake::Big(float seconds, float power) {
    // While this is set, the small, fever and perfect shakes are ignored instead of cutting the
    // big one short. Update clears it when the time has run out.
    isDoingBigShake = true;
    OrderShake(power, seconds);
}

void CameraShake::PlayDragonShake() {
    // Both go through the world's scheduler by registered name: the medium shake without delay,
    // the big one 0.8 seconds later.
    W().Invoke(this, "PlayDragonShakeMedium", 0);
    W().Invoke(this, "PlayDragonShakeBig", 0.8f);
}

void CameraShake::PlaySmallShake() {
    if (!isDoingBigShake) OrderShake(smallShakePower, smallShakeDuration);
}

void CameraShake::PlayFeverShake() {
    if (!isDoingBigShake) OrderShake(feverShakePower, feverShakeDuration);
}

void CameraShake::PlayPerfectShake() {
    if (!isDoingBigShake) OrderShake(2, 0.73f);
}

void CameraShake::Update() {
    if (!camTransform) return;
    float dt = W().time().deltaTime;
    engine::Vector3 goal = originalPos;
    if (shakeTime > 0 && _targetTime > 0) {
        // The reach falls faster than the time left: power 2 over one second starts at 2 and is
        // down to 2 x 0.5 x 0.25 = 0.25 with a quarter second to go.
        goal = originalPos + engine::Random::InsideUnitSphere() * (shakePower * std::sqrt(shakeTime) * shakeTime / _targetTime);
        shakeTime -= dt * decreaseFactor;
    } else {
        shakeTime = 0;
        isDoingBigShake = false;
    }
    engine::Vector3 p = camTransform->localPosition();
    // Moves a share of the way each frame, 0.32 at 0.016 seconds. The cap stops a long frame from
    // overshooting: 0.1 seconds would otherwise give 2.
    float k = std::min(1.0f, dt * 20);
    camTransform->set_localPosition(p + (goal - p) * k);
}

void PixelArtCamera::Start() {
    myCamera = GetComponent<engine::Camera>();
    if (myCamera) myCamera->orthographic = true;
}

void PixelArtCamera::Update() {
    // Recomputed each frame, so a change of screen height or of the settings takes effect at once.
    if (myCamera) myCamera->orthographicSize = SizeFor(W().input().screen.height, pixelBaseSize, scale);
}

}  // namespace toolkit
