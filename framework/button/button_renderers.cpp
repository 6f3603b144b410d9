/*
 * Shows a Button's state by calling SetUp or SetDown on a renderer subclass. The base class does
 * the timing: Initialize shows the current state and subscribes to onDown and onUp, the handlers
 * switch the look, and Update finishes a delayed down look. Terminate ends the subscription when
 * the component is disabled, and the next OnEnable reads the state again, so changes missed in
 * between are caught up. The subclasses only apply a look to their target and do nothing if that
 * target is not set.
 */
#include "framework/button/button_renderers.h"

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/render/asset_field_traits.h"

namespace UniButton {

PA_DEFINE_TYPE(ButtonRenderer, "UniButton.ButtonRenderer", "UniButton.ButtonRenderer") {
    b.Field("button", &ButtonRenderer::button);
    b.Field("downDelay", &ButtonRenderer::downDelay);
}
PA_DEFINE_TYPE(ButtonRenderer_ObjectActivation, "UniButton.ButtonRenderer_ObjectActivation",
               "UniButton.ButtonRenderer_ObjectActivation") {
    b.Field("activateOnUp", &ButtonRenderer_ObjectActivation::activateOnUp);
    b.Field("activateOnDown", &ButtonRenderer_ObjectActivation::activateOnDown);
}
PA_DEFINE_TYPE(ButtonRenderer_Material, "UniButton.ButtonRenderer_Material", "UniButton.ButtonRenderer_Material") {
    b.Field("buttonRenderer", &ButtonRenderer_Material::buttonRenderer);
    b.Field("up", &ButtonRenderer_Material::up);
    b.Field("down", &ButtonRenderer_Material::down);
}
PA_DEFINE_TYPE(ButtonRenderer_MaterialColor, "UniButton.ButtonRenderer_MaterialColor",
               "UniButton.ButtonRenderer_MaterialColor") {
    b.Field("spriteRenderer", &ButtonRenderer_MaterialColor::spriteRenderer);
    b.Field("colorUp", &ButtonRenderer_MaterialColor::colorUp);
    b.Field("colorDown", &ButtonRenderer_MaterialColor::colorDown);
    b.Field("dontControlAlpha", &ButtonRenderer_MaterialColor::dontControlAlpha);
}
PA_DEFINE_TYPE(ButtonRenderer_SpriteColor, "UniButton.ButtonRenderer_SpriteColor",
               "UniButton.ButtonRenderer_SpriteColor") {
    b.Field("spriteRenderer", &ButtonRenderer_SpriteColor::spriteRenderer);
    b.Field("colorUp", &ButtonRenderer_SpriteColor::colorUp);
    b.Field("colorDown", &ButtonRenderer_SpriteColor::colorDown);
    b.Field("dontControlAlpha", &ButtonRenderer_SpriteColor::dontControlAlpha);
}
PA_DEFINE_TYPE(ButtonRenderer_SpriteTexture, "UniButton.ButtonRenderer_SpriteTexture",
               "UniButton.ButtonRenderer_SpriteTexture") {
    b.Field("spriteRenderer", &ButtonRenderer_SpriteTexture::spriteRenderer);
    b.Field("spriteUp", &ButtonRenderer_SpriteTexture::spriteUp);
    b.Field("spriteDown", &ButtonRenderer_SpriteTexture::spriteDown);
}
PA_DEFINE_TYPE(ButtonRenderer_TextColor, "UniButton.ButtonRenderer_TextColor", "UniButton.ButtonRenderer_TextColor") {
    b.Field("textMesh", &ButtonRenderer_TextColor::textMesh);
    b.Field("colorUp", &ButtonRenderer_TextColor::colorUp);
    b.Field("colorDown", &ButtonRenderer_TextColor::colorDown);
    b.Field("dontControlAlpha", &ButtonRenderer_TextColor::dontControlAlpha);
}
PA_DEFINE_TYPE(ButtonRenderer_Texture, "UniButton.ButtonRenderer_Texture", "UniButton.ButtonRenderer_Texture") {
    b.Field("spriteRenderer", &ButtonRenderer_Texture::spriteRenderer);
    b.Field("spriteUp", &ButtonRenderer_Texture::spriteUp);
    b.Field("spriteDown", &ButtonRenderer_Texture::spriteDown);
}
PA_DEFINE_TYPE(ButtonRenderer_Template, "UniButton.ButtonRenderer_Template", "UniButton.ButtonRenderer_Template") {}

namespace {
// Returns the wanted colour, with the alpha now shown if keepAlpha is set. For example, shown
// alpha 0.3 and wanted alpha 1 give the wanted red, green and blue with alpha 0.3, so a fade run
// by other code is not undone.
engine::Color Keeping(engine::Color shown, engine::Color wanted, bool keepAlpha) {
    if (keepAlpha) wanted.a = shown.a;
    return wanted;
}
}  // namespace

void ButtonRenderer::OnEnable() {
    // A renderer added at run time may have no button yet; AfterRuntimeCreation does this step
    // once it is set.
    if (button) Initialize();
}

void ButtonRenderer::OnDisable() {
    if (button) Terminate();
}

// Brings the look in line with the button, then subscribes. A button that is already down goes
// through the same delay as a fresh press. For a disabled button the look is left as it is, but
// the events are still followed.
void ButtonRenderer::Initialize() {
    Button* b = button.Get();
    if (!b) return;
    if (b->enabled()) {
        if (!b->Pressed()) {
            waitForDown_ = false;
            SetUp();
        } else if (downDelay > 0) {
            waitForDown_ = true;
            waitTimeRemainingBeforeDown_ = downDelay;
        } else {
            waitForDown_ = false;
            SetDown();
        }
    }
    Terminate();  // never twice subscribed
    downToken_ = b->onDown.Add(this, &ButtonRenderer::OnButtonDown);
    upToken_ = b->onUp.Add(this, &ButtonRenderer::OnButtonUp);
    // Recorded apart from button, so that Terminate reaches the button that issued the tokens even
    // if the field has changed since.
    subscribed_ = button;
}

// Can be called repeatedly: clearing subscribed_ makes a second call do nothing, which Initialize
// relies on for its first run.
void ButtonRenderer::Terminate() {
    if (Button* b = subscribed_.Get()) {
        b->onDown.Remove(downToken_);
        b->onUp.Remove(upToken_);
    }
    subscribed_ = nullptr;
}

// With a delay this only starts the countdown, and the up look stays until Update ends it.
void ButtonRenderer::OnButtonDown() {
    if (downDelay > 0) {
        waitForDown_ = true;
        waitTimeRemainingBeforeDown_ = downDelay;
    } else {
        SetDown();
    }
}

void ButtonRenderer::OnButtonUp() {
    // Drops a pending down look, which Update would otherwise show after the release.
    waitForDown_ = false;
    SetUp();
}

// Counts down only while a down look is pending. With downDelay 0.25 and frames of 0.125 the
// remaining time goes 0.125, then 0, and SetDown runs on the second frame.
void ButtonRenderer::Update() {
    if (!waitForDown_) return;
    waitTimeRemainingBeforeDown_ -= engine::World::Current().time().deltaTime;
    if (waitTimeRemainingBeforeDown_ <= 0) {
        // Cleared so that SetDown runs once per press and not on each later frame.
        waitForDown_ = false;
        SetDown();
    }
}

// Switches off before switching on, so an object listed in both sets ends up active. SetDown keeps
// the same order for the same reason.
void ButtonRenderer_ObjectActivation::SetUp() {
    for (auto& o : activateOnDown)
        if (o) o->SetActive(false);
    for (auto& o : activateOnUp)
        if (o) o->SetActive(true);
}

void ButtonRenderer_ObjectActivation::SetDown() {
    for (auto& o : activateOnUp)
        if (o) o->SetActive(false);
    for (auto& o : activateOnDown)
        if (o) o->SetActive(true);
}

void ButtonRenderer_Material::SetUp() {
    if (buttonRenderer) buttonRenderer->set_material(up);
}
void ButtonRenderer_Material::SetDown() {
    if (buttonRenderer) buttonRenderer->set_material(down);
}

// Falls back to the SpriteRenderer on this object; a renderer assigned beforehand is kept.
void ButtonRenderer_MaterialColor::Start() {
    if (!spriteRenderer) spriteRenderer = engine::Handle<engine::Renderer>(GetComponent<engine::SpriteRenderer>());
}
// Colours the renderer's material, whereas ButtonRenderer_SpriteColor changes the colour of the
// sprite renderer itself.
void ButtonRenderer_MaterialColor::Apply(engine::Color c) {
    engine::Renderer* r = spriteRenderer.Get();
    if (!r) return;
    engine::MaterialPtr m = r->material();
    // The present colour is read at each change, so with dontControlAlpha the alpha kept is the
    // latest one and not the one from startup.
    if (m) m->set_color(Keeping(m->color(), c, dontControlAlpha));
}

void ButtonRenderer_SpriteColor::Start() {
    if (!spriteRenderer) spriteRenderer = engine::Handle<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
}
void ButtonRenderer_SpriteColor::Apply(engine::Color c) {
    // The same alpha rule as for materials, with the sprite renderer's own colour as the shown
    // one.
    if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->color = Keeping(r->color, c, dontControlAlpha);
}

void ButtonRenderer_SpriteTexture::Start() {
    if (!spriteRenderer) spriteRenderer = engine::Handle<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
}
void ButtonRenderer_SpriteTexture::SetUp() {
    // An unset spriteUp is still assigned and replaces the sprite shown before.
    if (spriteRenderer) spriteRenderer->sprite = spriteUp;
}
void ButtonRenderer_SpriteTexture::SetDown() {
    if (spriteRenderer) spriteRenderer->sprite = spriteDown;
}

void ButtonRenderer_TextColor::Start() {
    if (!textMesh) textMesh = engine::Handle<engine::TextMesh>(GetComponent<engine::TextMesh>());
}
void ButtonRenderer_TextColor::Apply(engine::Color c) {
    // Reads and writes the text colour in one step, so no earlier colour has to be stored.
    if (engine::TextMesh* t = textMesh.Get()) t->color = Keeping(t->color, c, dontControlAlpha);
}

void ButtonRenderer_Texture::Start() {
    if (!spriteRenderer) spriteRenderer = engine::Handle<engine::Renderer>(GetComponent<engine::SpriteRenderer>());
}
// Swaps the texture inside the current material and leaves the renderer's material assignment
// alone. A renderer without a material is skipped.
void ButtonRenderer_Texture::SetUp() {
    if (engine::Renderer* r = spriteRenderer.Get())
        if (auto m = r->material()) m->SetTexture("_MainTex", spriteUp);
}
void ButtonRenderer_Texture::SetDown() {
    if (engine::Renderer* r = spriteRenderer.Get())
        if (auto m = r->material()) m->SetTexture("_MainTex", spriteDown);
}

}  // namespace UniButton
