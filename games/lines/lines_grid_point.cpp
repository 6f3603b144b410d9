/*
 * Relays presses on a board cell to `LinesGrid` and fades the cell's glow. A radiance call builds
 * a three-key clip, the `Animation` component drives `pointSpriteAlpha` with it, and `Update`
 * copies the new value into the sprite's colour. Without a grid instance or an `Animation`
 * component, the calls do nothing.
 */
#include "games/lines/lines_grid_point.h"

#include <memory>

#include "engine/anim/animation.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "games/lines/lines_ball_component.h"
#include "games/lines/lines_grid.h"

namespace lines {

PA_DEFINE_TYPE(LinesGridPoint, "LinesGridPoint", "lines.LinesGridPoint") {
    b.Field("pointSprite", &LinesGridPoint::pointSprite);
    b.Field("pointSpriteAlpha", &LinesGridPoint::pointSpriteAlpha, true);
    b.Field("pointSpriteAlphaLast", &LinesGridPoint::pointSpriteAlphaLast);
    b.Method("OnClick", &LinesGridPoint::OnClick);
    b.Method("OnDown", &LinesGridPoint::OnDown);
    b.Method("OnUp", &LinesGridPoint::OnUp);
}

LinesBall* LinesGridPoint::Ball() const { return _ball.Get(); }

void LinesGridPoint::SetBall(LinesBall* ball) {
    _ball = ball;
    if (!ball) return;
    ball->SetParent(this);
    ball->transform()->SetParent(transform(), false);
    ball->transform()->set_localPosition({0, 0, -10});
}

void LinesGridPoint::Awake() {
    pointSpriteAlpha = 0;
    pointSpriteAlphaLast = 0;
    if (pointSprite) pointSprite->color.a = 0;
}

void LinesGridPoint::Update() {
    // `Awake` zeroes both values and the sprite's alpha together, so the sprite is left alone
    // until a clip moves `pointSpriteAlpha`.
    if (pointSpriteAlpha == pointSpriteAlphaLast) return;
    if (pointSprite) pointSprite->color.a = pointSpriteAlpha;
    pointSpriteAlphaLast = pointSpriteAlpha;
}

void LinesGridPoint::OnClick() {
    if (LinesGrid* grid = LinesGrid::instance.Get()) {
        grid->OnClickPoint(this);
        grid->OnDownPoint(this);
    }
}

void LinesGridPoint::OnDown() {
    if (LinesGrid* grid = LinesGrid::instance.Get()) grid->OnDownPoint(this);
}

void LinesGridPoint::OnUp() {
    if (LinesGrid* grid = LinesGrid::instance.Get()) grid->OnUpPoint(this);
}

// The glow starts later and ends weaker as `d` grows: for d = 2 it stays at 0 until 0.08 and
// reaches 0.7 at 0.20.
void LinesGridPoint::PlayAnimationRadianceDown(float d) {
    PlayRadiance(0, 0, 0.04f * d, 0, 0.04f * d + 0.12f, 1 - 0.15f * d);
}

void LinesGridPoint::PlayAnimationRadianceUp(float d) {
    // Starting from the alpha now on screen avoids a jump when the fade-in is cut short. Here
    // larger `d` fades sooner: d = 2 reaches 0 at 0.44.
    const float current = pointSprite ? pointSprite->color.a : pointSpriteAlpha;
    PlayRadiance(0, current, 0.52f - 0.04f * d, 0, 0.64f - 0.04f * d, 0);
}

void LinesGridPoint::PlayRadiance(float t1, float v1, float t2, float v2, float t3, float v3) {
    auto* animation = GetComponent<engine::Animation>();
    if (!animation) return;
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Radiance";
    engine::AnimationCurve curve;
    curve.AddKey(engine::Keyframe{t1, v1, 0, 0});
    curve.AddKey(engine::Keyframe{t2, v2, 0, 0});
    curve.AddKey(engine::Keyframe{t3, v3, 0, 0});
    // The clip finds its target by text, so these names must match the registered type and field.
    clip->SetCurve("", "LinesGridPoint", "pointSpriteAlpha", std::move(curve));
    animation->AddClip(clip, "Radiance");
    animation->Play("Radiance");
}

}  // namespace lines
