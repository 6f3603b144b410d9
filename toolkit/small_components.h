/*
 * Declares small behaviours that the engine drives through callbacks such as Awake, Start and
 * Update, with little or no code shared between them. The fader and the connectivity probe derive
 * from SceneSingleton, so other code can find them without a reference, while the camera shake
 * publishes itself through a static handle of its own. Some types do their whole job once placed
 * on an object; others, such as the list centring and the shakes, wait for a call from outside.
 */
#pragma once
// Small scene components: the screen fader, list centring, a width-based
// progress bar, a click-through graphic, the connectivity probe, one-line
// behaviours, and the camera shake and pixel-art camera.
#include <string>

#include "engine/core/events.h"
#include "engine/core/task.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "toolkit/scene_singleton.h"

namespace toolkit {

class ScreenFader : public SceneSingleton<ScreenFader> {
    PA_TYPE(ScreenFader, engine::Component)
  public:
    float FadeSpeed = 0;
    engine::Handle<engine::Image> target;
    // The initial values describe a fully opaque screen about to fade out, which matches Start
    // calling StartFadeOut.
    bool isFadeOut = true;
    float currentAlpha = 1;
    engine::SerialEvent<> onFadeIn;

    void StartFadeOut();
    void StartFadeIn();
    void SetAlpha(float a);
    // Switches this component's own object, not the object that holds target.
    void SetActiveRenderer(bool on) { gameObject()->SetActive(on); }
    // A fade out begins by itself whenever the fader starts; no caller has to ask for it.
    void Start() override { StartFadeOut(); }
    void Update() override;
};

class ScrollToSelected : public engine::Component {
    PA_TYPE(ScrollToSelected, engine::Component)
  public:
    float scrollSpeed = 10;
    void Awake() override;
    void CenterOnItem(engine::RectTransform* selected, float yOffset);

  private:
    engine::Handle<engine::ScrollRect> m_ScrollRect;
    engine::Handle<engine::RectTransform> m_RectTransform;
    engine::Handle<engine::RectTransform> m_ContentRectTransform;
    engine::Handle<engine::RectTransform> m_SelectedRectTransform;
};

class USlicedImageProgress : public engine::Component {
    PA_TYPE(USlicedImageProgress, engine::Component)
  public:
    engine::Handle<engine::RectTransform> progressTransform;
    float fullWidth = 500;
    float FillAmount() const;
    void SetFillAmount(float v);
};

// Lets taps through to what lies below its graphic.
class GraphicIgnoreRaycast : public engine::Component {
    PA_TYPE(GraphicIgnoreRaycast, engine::Component)
  public:
    void Awake() override;
};

// Deactivates the whole object, not just this component.
class DisableOnStart : public engine::Component {
    PA_TYPE(DisableOnStart, engine::Component)
  public:
    void Start() override { gameObject()->SetActive(false); }
};

class FollowTransform : public engine::Component {
    PA_TYPE(FollowTransform, engine::Component)
  public:
    engine::Handle<engine::GameObject> _target;
    // Follows once at start too, so the object does not wait for its first Update to reach the
    // target.
    void Start() override { Follow(); }
    void Update() override { Follow(); }

  private:
    void Follow();
};

class Rotate : public engine::Component {
    PA_TYPE(Rotate, engine::Component)
  public:
    float loaderRotationSpeed = -100;
    void Update() override;
};

class TranslateUp : public engine::Component {
    PA_TYPE(TranslateUp, engine::Component)
  public:
    float moveUpPower = 0.1f;
    void Update() override;
};

class SelfDestroy : public engine::Component {
    PA_TYPE(SelfDestroy, engine::Component)
  public:
    float time = 1;
    void Start() override;
};

// Adds no fields and overrides no callbacks; it is a bare component type that can be attached to
// an object.
class ZeroRootObject : public engine::Component {
    PA_TYPE(ZeroRootObject, engine::Component)
};

class InternetConnectionChecker : public SceneSingleton<InternetConnectionChecker> {
    PA_TYPE(InternetConnectionChecker, engine::Component)
  public:
    // Starts true, so code that asks before a probe has reported is told there is a connection.
    bool hasInternet = true;
    // A setting: the small page probed.
    std::string URL = "https://example.com/";
    bool HasInternet() const { return hasInternet; }
    void Start() override;

  protected:
    // Overrides the SceneSingleton hook of this name with a fixed true; the fader leaves that hook
    // alone.
    bool OrderKeepAcrossScenes() const override { return true; }

  private:
    engine::Task Probe();
};

class CameraShake : public engine::Component {
    PA_TYPE(CameraShake, engine::Component)
  public:
    engine::Handle<engine::Transform> camTransform;
    float shakeTime = 0;
    float shakePower = 0.7f;
    float decreaseFactor = 1;
    float smallShakePower = 0.2f;
    float smallShakeDuration = 0.1f;
    float feverShakePower = 0.4f;
    float feverShakeDuration = 0.4f;
    bool isDoingBigShake = false;
    float failShakePower = 0.5f;
    float failShakeDuration = 0.5f;

    // The handle begins empty, so callers must be ready for null. FixedUpdate points it at the
    // running component again on each physics step, so with two shakes in a scene the one that
    // stepped last is returned.
    static CameraShake* GetInstance() { return _instance.Get(); }
    // Takes power first and seconds second, the reverse of the private Big. Both are plain floats,
    // so swapped arguments compile without complaint.
    void OrderShake(float power, float seconds);
    void PlayDragonShake();
    // Seconds come first here: this asks for 2 seconds at power 1, the medium one for 4 seconds at
    // 0.7 and the small one for 4 seconds at 0.2. Medium and small differ in strength, not in
    // length.
    void PlayDragonShakeBig() { Big(2, 1); }
    void PlayDragonShakeMedium() { Big(4, 0.7f); }
    void PlayDragonShakeSmall() { Big(4, 0.2f); }
    void PlaySmallShake();
    void PlayFeverShake();
    void PlayPerfectShake();
    void PlayFailShake() { Big(failShakeDuration, failShakePower); }

    void Start() override;
    void Update() override;
    void FixedUpdate() override { _instance = this; }

  private:
    void Big(float seconds, float power);
    static inline engine::Handle<CameraShake> _instance;
    engine::Vector3 originalPos;
    float _targetTime = 0;
};

class PixelArtCamera : public engine::Component {
    PA_TYPE(PixelArtCamera, engine::Component)
  public:
    float pixelBaseSize = 64;
    float scale = 2;
    // Divides the screen height by both factors, casting first so that no fraction is lost: 1080
    // pixels with base size 64 and scale 2 give 1080 / 64 / 2 = 8.4375. Neither factor may be
    // zero, or the result is not finite.
    static float SizeFor(int screenHeight, float pixelBaseSize, float scale) {
        return static_cast<float>(screenHeight) / pixelBaseSize / scale;
    }
    void Start() override;
    void Update() override;

  private:
    engine::Handle<engine::Camera> myCamera;
};

}  // namespace toolkit
