#pragma once
// Small scene components that scenes place and bind; no code refers to them.
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/math/vector.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"

namespace toolkit {

class HUDFps : public engine::Component {
    PA_TYPE(HUDFps, engine::Component)
  public:
    void Awake() override;
};

class HideDebugOnProd : public engine::Component {
    PA_TYPE(HideDebugOnProd, engine::Component)
  public:
    void Awake() override;
};

class RandomColor : public engine::Component {
    PA_TYPE(RandomColor, engine::Component)
  public:
    bool _isUpdate = false;
    void Start() override;
    void Update() override;
    void SwitchColors();

  private:
    std::vector<engine::Handle<engine::GameObject>> objectstoColor;
};

// A data asset holding the build number: resources/PATH.json {"buildNumber": N}.
struct BuildData {
    int buildNumber = 0;
};

class VersionText : public engine::Component {
    PA_TYPE(VersionText, engine::Component)
  public:
    std::string buildData;  // resources path; empty: none
    // "v VERSION", then " b" and the build number when there is one.
    static std::string Text(const std::string& version, const BuildData* build);
    void Start() override;
};

class LoadSceneButton : public engine::Component {
    PA_TYPE(LoadSceneButton, engine::Component)
  public:
    void LoadPrevious(const std::string& scene);
    void LoadNext(const std::string& scene);
};

class DestroyMe : public engine::Component {
    PA_TYPE(DestroyMe, engine::Component)
  public:
    void DestroyMePlease();
};

class AnimationPlayOffset : public engine::Component {
    PA_TYPE(AnimationPlayOffset, engine::Component)
  public:
    engine::Handle<engine::Animation> anim;
    float offset = 5;
    void Start() override;
    void PlayAnimation();
};

class randomrotation : public engine::Component {
    PA_TYPE(randomrotation, engine::Component)
  public:
    engine::Vector3 rotationAxis;
    float speed = 0;
    void OnEnable() override;
    void Update() override;
};

class RayRotation : public engine::Component {
    PA_TYPE(RayRotation, engine::Component)
  public:
    float _speed = 1;
    void Update() override;
};

class BGController : public engine::Component {
    PA_TYPE(BGController, engine::Component)
  public:
    engine::Handle<engine::MeshFilter> meshFilter;
    float ratioDeltaX = 0;
    void Start() override;
    void Update() override;

  private:
    engine::MeshPtr mesh;
};

class ChangeColor : public engine::Component {
    PA_TYPE(ChangeColor, engine::Component)
  public:
    bool _isUpdateColor = false;
    void Update() override;
};

// The texture-sheet cell of frame time `timer` (columns left to right, top
// row first): the offset of the cell's corner.
engine::Vector2 SheetOffset(float timer, float framesPerSecond, int columns, int rows);

class MeshAnime : public engine::Component {
    PA_TYPE(MeshAnime, engine::Component)
  public:
    bool onceFlg = false;
    bool offsetAnimeYFlg = false;
    float offsetSpd = 1;
    float animeSpeed = 30;
    int uvX = 1;
    int uvY = 1;
    float delay = 0;
    void Start() override;
    void Update() override;
    void Main() {}

  private:
    engine::MaterialPtr thisMaterial;
    engine::Vector2 initOffset;
    float delayBck = 0;
    float timer = 0;
};

class SkyView : public engine::Component {
    PA_TYPE(SkyView, engine::Component)
};
class ReviveBox : public engine::Component {
    PA_TYPE(ReviveBox, engine::Component)
};
class ApplicationQuitOnBackButton : public engine::Component {
    PA_TYPE(ApplicationQuitOnBackButton, engine::Component)
};

// A bool that stays what it was made with.
class HardcodedBoolValue {
  public:
    explicit HardcodedBoolValue(bool value) : _val(value) {}
    bool Value() const { return _val; }
    void SetValue(bool) {}

  private:
    bool _val;
};

namespace ReplaceBy {
struct ReplaceByUtility {
    // A copy of `model` takes the object's name, activity, parent, sibling
    // place and local pose; the object goes at once. None when either is absent.
    static engine::GameObject* ReplaceBy(engine::GameObject* object, const engine::GameObject* model, bool scaleOverride);
    static void ReplaceBy(const std::vector<engine::GameObject*>& objects, const engine::GameObject* model,
                          std::vector<engine::GameObject*>* created, bool scaleOverride);
};
}  // namespace ReplaceBy

}  // namespace toolkit
