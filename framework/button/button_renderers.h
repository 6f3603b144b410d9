/*
 * Splits the work between a base class that decides when a look changes and subclasses that decide
 * what the look is. The base follows the button's onDown and onUp while enabled and calls the
 * virtual SetUp and SetDown; a subclass overrides these two and, where it has a default target,
 * Start. The colour classes send both calls through a private Apply, so the alpha rule sits in one
 * place for each.
 */
#pragma once
// Components that show a Button's up and down states: objects switched on
// and off, materials, colours, sprites, textures. A down look may wait
// `downDelay` seconds (scaled); a release before then never shows it.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "framework/button/button.h"

namespace UniButton {

class ButtonRenderer : public engine::Component {
    PA_TYPE(ButtonRenderer, engine::Component)
  public:
    // Has to be set before OnEnable, or be followed by AfterRuntimeCreation, for the renderer to
    // follow it.
    engine::Handle<Button> button;
    // Zero or less shows the down look at once, inside the onDown event.
    float downDelay = 0;

    // Both may be called again while the same look is already showing, for example on re-enabling,
    // so overrides should give the same result when repeated.
    virtual void SetUp() {}
    virtual void SetDown() {}
    // For a renderer added at run time once its button is set.
    void AfterRuntimeCreation() { Initialize(); }
    // True between a press and its delayed down look, while the up look is still showing.
    bool WaitingForDown() const { return waitForDown_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  protected:
    // An override has to call this version, since it also makes the subscriptions.
    virtual void Initialize();

  private:
    void Terminate();
    void OnButtonDown();
    void OnButtonUp();
    bool waitForDown_ = false;
    // Meaningful only while waitForDown_ is true; each delayed press sets it to downDelay again.
    float waitTimeRemainingBeforeDown_ = 0;
    int downToken_ = -1, upToken_ = -1;
    // The button that downToken_ and upToken_ belong to; null while not subscribed.
    engine::Handle<Button> subscribed_;
};

class ButtonRenderer_ObjectActivation : public ButtonRenderer {
    PA_TYPE(ButtonRenderer_ObjectActivation, ButtonRenderer)
  public:
    // Empty handles in these lists are skipped.
    std::vector<engine::Handle<engine::GameObject>> activateOnUp, activateOnDown;
    void SetUp() override;
    void SetDown() override;
};

class ButtonRenderer_Material : public ButtonRenderer {
    PA_TYPE(ButtonRenderer_Material, ButtonRenderer)
  public:
    engine::Handle<engine::Renderer> buttonRenderer;
    // Whole materials are exchanged here, unlike in the colour and texture renderers, which edit
    // the current one.
    engine::MaterialPtr up, down;
    void SetUp() override;
    void SetDown() override;
};

// The colour renderers keep the shown alpha with dontControlAlpha.
class ButtonRenderer_MaterialColor : public ButtonRenderer {
    PA_TYPE(ButtonRenderer_MaterialColor, ButtonRenderer)
  public:
    // Any Renderer can be assigned, though the default found in Start is a SpriteRenderer.
    engine::Handle<engine::Renderer> spriteRenderer;
    engine::Color colorUp = engine::Color::white, colorDown = engine::Color::black;
    bool dontControlAlpha = false;
    void Start() override;
    void SetUp() override { Apply(colorUp); }
    void SetDown() override { Apply(colorDown); }

  private:
    void Apply(engine::Color c);
};

class ButtonRenderer_SpriteColor : public ButtonRenderer {
    PA_TYPE(ButtonRenderer_SpriteColor, ButtonRenderer)
  public:
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::Color colorUp = engine::Color::white, colorDown = engine::Color::black;
    bool dontControlAlpha = false;
    void Start() override;
    void SetUp() override { Apply(colorUp); }
    void SetDown() override { Apply(colorDown); }

  private:
    void Apply(engine::Color c);
};

class ButtonRenderer_SpriteTexture : public ButtonRenderer {
    PA_TYPE(ButtonRenderer_SpriteTexture, ButtonRenderer)
  public:
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::SpritePtr spriteUp, spriteDown;
    void Start() override;
    void SetUp() override;
    void SetDown() override;
};

class ButtonRenderer_TextColor : public ButtonRenderer {
    PA_TYPE(ButtonRenderer_TextColor, ButtonRenderer)
  public:
    engine::Handle<engine::TextMesh> textMesh;
    engine::Color colorUp = engine::Color::white, colorDown = engine::Color::black;
    bool dontControlAlpha = false;
    void Start() override;
    void SetUp() override { Apply(colorUp); }
    void SetDown() override { Apply(colorDown); }

  private:
    void Apply(engine::Color c);
};

class ButtonRenderer_Texture : public ButtonRenderer {
    PA_TYPE(ButtonRenderer_Texture, ButtonRenderer)
  public:
    engine::Handle<engine::Renderer> spriteRenderer;
    // Textures set on the material, not sprites, despite the names.
    engine::TexturePtr spriteUp, spriteDown;
    void Start() override;
    void SetUp() override;
    void SetDown() override;
};

// A starting point for new renderers: shows nothing.
class ButtonRenderer_Template : public ButtonRenderer {
    PA_TYPE(ButtonRenderer_Template, ButtonRenderer)
};

}  // namespace UniButton
