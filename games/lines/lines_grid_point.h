#pragma once
// `LinesGridPoint`: one cell of the board. Holds at most one ball, forwards
// taps to the board and shows a glow whose strength the "Radiance" clip drives.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"

namespace lines {

class LinesBall;

class LinesGridPoint : public engine::Component {
    PA_TYPE(LinesGridPoint, engine::Component)
  public:
    engine::Handle<engine::SpriteRenderer> pointSprite;
    float pointSpriteAlpha = 0;
    float pointSpriteAlphaLast = 0;

    LinesBall* Ball() const;
    // Takes the ball: its parent becomes this cell, placed at (0, 0, -10).
    // None only clears the reference.
    void SetBall(LinesBall* ball);
    int PosX() const { return _posX; }
    int PosY() const { return _posY; }
    void SetPosition(int x, int y) {
        _posX = x;
        _posY = y;
    }

    void OnClick();
    void OnDown();
    void OnUp();
    void PlayAnimationRadianceDown(float distance);
    void PlayAnimationRadianceUp(float distance);

    void Awake() override;
    void Update() override;

  private:
    void PlayRadiance(float t1, float v1, float t2, float v2, float t3, float v3);
    engine::Handle<LinesBall> _ball;
    int _posX = 0;
    int _posY = 0;
};

}  // namespace lines
