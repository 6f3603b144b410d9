#pragma once
// In a window, a shown full-screen ad is a dark panel over everything that
// says "Test advertisement", with a close control; a rewarded video counts
// down first and then pays. Taps on the close control close the ad (before
// the countdown ends: without a reward).
#include <vector>

#include "engine/math/geometry.h"
#include "engine/render/draw_list.h"

namespace engine {

class World;
class FakeAdNetwork;

class TestAdOverlay : public DrawSource {
  public:
    static constexpr float kCountdownSeconds = 5.0f;
    static constexpr const char* kTitle = "Test advertisement";

    explicit TestAdOverlay(FakeAdNetwork& network);
    ~TestAdOverlay() override;

    // The close control, in screen pixels (origin bottom-left).
    static Rect CloseRect(int screenWidth, int screenHeight);
    // Runs the countdown and handles taps; once a frame at the UI step.
    void Update(World& world);

    void CollectOverlay(int screenWidth, int screenHeight, std::vector<DrawItem>& out) override;
    int overlayOrder() const override { return 1 << 30; }

  private:
    FakeAdNetwork& network_;
    float remaining_ = kCountdownSeconds;
};

}  // namespace engine
