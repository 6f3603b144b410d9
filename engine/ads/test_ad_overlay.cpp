#include "engine/ads/test_ad_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/fake_ad_network.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/render/text_layout.h"

namespace engine {

namespace {

// Two triangles share the diagonal from corner 0 to corner 2.
DrawItem Quad(const Rect& r, Color colour) {
    DrawItem item;
    Vector3 corners[4] = {{r.x, r.y, 0},
                          {r.x + r.width, r.y, 0},
                          {r.x + r.width, r.y + r.height, 0},
                          {r.x, r.y + r.height, 0}};
    Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) item.vertices.push_back(DrawVertex{corners[i], colour, uvs[i], {}});
    item.indices = {0, 1, 2, 0, 2, 3};
    return item;
}

DrawItem Text(const std::string& text, const Rect& r, int size) {
    DrawItem item;
    TextStyle style;
    style.fontSize = size;
    style.color = Color(1, 1, 1, 1);
    style.alignment = TextAnchor::MiddleCenter;
    style.richText = false;
    AppendText(item, text, style, r, Matrix4x4::identity);
    return item;
}

}  // namespace

// The draw source list is given this pointer, so the destructor has to take it out again.
TestAdOverlay::TestAdOverlay(FakeAdNetwork& network) : network_(network) { AddDrawSource(this); }

TestAdOverlay::~TestAdOverlay() { RemoveDrawSource(this); }

Rect TestAdOverlay::CloseRect(int screenWidth, int screenHeight) {
    // The side is 12% of the shorter edge but at least 48 pixels: 1080 x 1920 gives 129.6, while
    // 320 x 480 would give 38.4 and is raised to 48. The 1.25 factor leaves a quarter of a side as
    // margin at the top right.
    float side = std::max(48.0f, std::min(screenWidth, screenHeight) * 0.12f);
    return Rect{screenWidth - side * 1.25f, screenHeight - side * 1.25f, side, side};
}

void TestAdOverlay::Update(World& world) {
    if (!network_.IsShowingFullScreen()) return;
    if (network_.showingKind() == AdKind::RewardedVideo && !network_.videoFinished()) {
        // Unscaled time keeps the countdown running when game time is slowed or stopped. Opened at
        // 10.0 and now 12.3 leaves 2.7 s.
        remaining_ = kCountdownSeconds -
                     static_cast<float>(world.time().unscaledTime - network_.shownSince());
        if (remaining_ <= 0) network_.FinishVideo();
    }
    const InputSystem& input = world.input();
    Rect close = CloseRect(input.screen.width, input.screen.height);
    // A touch and a mouse press in the same frame are merged into one Close.
    bool tapped = false;
    for (const Touch& t : input.touches())
        if (t.phase == TouchPhase::Began && close.Contains(t.position)) tapped = true;
    if (input.GetMouseButtonDown(0) && close.Contains(input.mousePosition())) tapped = true;
    if (tapped) network_.Close();
}

void TestAdOverlay::CollectOverlay(int w, int h, std::vector<DrawItem>& out) {
    if (!network_.IsShowingFullScreen()) return;
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    out.push_back(Quad(Rect{0, 0, fw, fh}, Color(0.05f, 0.05f, 0.08f, 0.92f)));
    out.push_back(Text(kTitle, Rect{0, fh * 0.5f, fw, fh * 0.1f}, 28));
    if (network_.showingKind() == AdKind::RewardedVideo) {
        // Rounded up, so 2.7 reads as 3 and 0 appears only once no time is left.
        std::string line =
            network_.videoFinished()
                ? std::string("Video finished")
                : Concat("Reward in ", static_cast<int>(std::ceil(std::max(0.0f, remaining_))),
                         " s");
        out.push_back(Text(line, Rect{0, fh * 0.4f, fw, fh * 0.08f}, 20));
    }
    Rect close = CloseRect(w, h);
    out.push_back(Quad(close, Color(0.85f, 0.85f, 0.85f, 1)));
    DrawItem x = Text("X", close, static_cast<int>(close.height * 0.6f));
    // Text colours its vertices white, which would hardly show on the light button.
    for (auto& v : x.vertices) v.color = Color(0.1f, 0.1f, 0.1f, 1);
    out.push_back(std::move(x));
}

}  // namespace engine
