// Mouse-style events on 2D colliders from the primary pointer.
#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "physics2d_fixture.h"

using namespace engine;
using namespace p2dtest;
using ::testing::ElementsAre;

namespace {

// One list shared by all cards, so the order of events between different cards can be checked too.
// It outlives a single test, which is why SetUp empties it.
std::vector<std::string>& Heard() {
    static std::vector<std::string> lines;
    return lines;
}

// Registers the four events by name, as game components do.
class Card : public Component {
    PA_TYPE(Card, Component)
  public:
    void OnMouseDown() { Heard().push_back(gameObject()->name() + ".Down"); }
    void OnMouseDrag() { Heard().push_back(gameObject()->name() + ".Drag"); }
    void OnMouseUp() { Heard().push_back(gameObject()->name() + ".Up"); }
    void OnMouseUpAsButton() { Heard().push_back(gameObject()->name() + ".UpAsButton"); }
};
PA_DEFINE_TYPE(Card, "Card", "p2dtest.Card") {
    b.Method("OnMouseDown", &Card::OnMouseDown);
    b.Method("OnMouseDrag", &Card::OnMouseDrag);
    b.Method("OnMouseUp", &Card::OnMouseUp);
    b.Method("OnMouseUpAsButton", &Card::OnMouseUpAsButton);
}

// Turns world points into screen positions for touch 0 and runs one frame after each touch change,
// so the resulting events are already in Heard() when a helper returns.
class PointerEvents : public Physics2DTest {
  protected:
    void SetUp() override {
        Heard().clear();
        // An orthographic camera at z = -10 looking along +z.
        GameObject* g = Object("Main Camera", {0, 0, -10});
        // The tag is what makes this the camera for pointer events: the last test removes it and
        // the events stop.
        g->set_tag("MainCamera");
        camera = g->AddComponent<Camera>();
        camera->orthographic = true;
    }
    GameObject* MakeCard(const std::string& name, Vector3 at) {
        GameObject* g = Object(name, at);
        // The box reaches 1 to each side and 1.5 up and down from the card's position.
        Box(g, {2, 3});
        g->AddComponent<Card>();
        return g;
    }
    // The camera is orthographic and looks along z, so the z of the point does not change the
    // result. A press given at z = 0 can therefore hit cards at other depths.
    Vector2 Screen(Vector3 world) {
        Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void Press(Vector3 at) {
        Vector2 p = Screen(at);
        h.TouchDown(0, p.x, p.y);
        Steps(1);
    }
    void MoveTo(Vector3 at) {
        Vector2 p = Screen(at);
        h.TouchMove(0, p.x, p.y);
        Steps(1);
    }
    void Release(Vector3 at) {
        Vector2 p = Screen(at);
        h.TouchUp(0, p.x, p.y);
        Steps(1);
    }
    Camera* camera = nullptr;
};

// Far covers x from -1 to 1 and Near from -0.5 to 1.5, so the press at 0.2 lies over both. Near is
// 8 units from the camera and Far 9. The press frame itself sends Down without a Drag.
TEST_F(PointerEvents, TheNearerCardGetsThePressAndDragComesEveryFrameWhileHeld) {
    MakeCard("Far", {0, 0, -1});
    MakeCard("Near", {0.5f, 0, -2});
    Press({0.2f, 0, 0});
    EXPECT_THAT(Heard(), ElementsAre("Near.Down"));
    Steps(3);  // held without moving
    EXPECT_THAT(Heard(), ElementsAre("Near.Down", "Near.Drag", "Near.Drag", "Near.Drag"));
}

TEST_F(PointerEvents, ReleaseOffTheColliderStillSendsUpButNotUpAsButton) {
    MakeCard("Card", {0, 0, 0});
    Press({0, 0, 0});
    // The point is well outside the card, yet Drag still goes to the card that was pressed.
    MoveTo({4, 4, 0});
    Release({4, 4, 0});
    EXPECT_THAT(Heard(), ElementsAre("Card.Down", "Card.Drag", "Card.Up"));
    // Further frames after the release must add nothing to the three events.
    Steps(2);
    EXPECT_EQ(Heard().size(), 3u);
}

TEST_F(PointerEvents, ReleaseOverTheColliderAlsoSendsUpAsButton) {
    MakeCard("Card", {0, 0, 0});
    Press({0, 0, 0});
    // Still inside the card, whose right edge is at x = 1, so the release need not be at the
    // pressed point.
    Release({0.5f, 0, 0});
    EXPECT_THAT(Heard(), ElementsAre("Card.Down", "Card.Up", "Card.UpAsButton"));
}

TEST_F(PointerEvents, AtEqualDepthTheHigherSortingOrderWinsThenTheLaterSibling) {
    GameObject* top = MakeCard("Top", {0, 0, 0});
    GameObject* under = MakeCard("Under", {0, 0, 0});
    // Top is the earlier sibling, so it can win here only through its higher sorting order.
    top->AddComponent<SpriteRenderer>()->sortingOrder = 5;
    under->AddComponent<SpriteRenderer>()->sortingOrder = 1;
    Press({0, 0, 0});
    Release({0, 0, 0});
    EXPECT_EQ(Heard().front(), "Top.Down");

    Heard().clear();
    under->GetComponent<SpriteRenderer>()->sortingOrder = 5;  // a tie: the later one is on top
    Press({0, 0, 0});
    EXPECT_EQ(Heard().front(), "Under.Down");
}

TEST_F(PointerEvents, TriggersCountAndDisabledReceiversOrCollidersGetNothing) {
    GameObject* card = MakeCard("Card", {0, 0, 0});
    card->GetComponent<BoxCollider2D>()->isTrigger = true;
    Press({0, 0, 0});
    EXPECT_THAT(Heard(), ElementsAre("Card.Down"));
    // Losing the collider ends the press for good: neither the held frames nor the release send
    // anything.
    card->GetComponent<BoxCollider2D>()->set_enabled(false);  // while pressed
    Steps(2);
    Release({0, 0, 0});
    EXPECT_THAT(Heard(), ElementsAre("Card.Down"));

    Heard().clear();
    card->GetComponent<BoxCollider2D>()->set_enabled(true);
    card->GetComponent<Card>()->set_enabled(false);
    Press({0, 0, 0});
    Release({0, 0, 0});
    EXPECT_TRUE(Heard().empty());
}

TEST_F(PointerEvents, NothingHappensWithoutAMainCameraOrOverEmptySpace) {
    MakeCard("Card", {0, 0, 0});
    // The press starts on empty space, so releasing over the card afterwards sends it no Up.
    Press({5, 5, 0});
    Release({0, 0, 0});
    EXPECT_TRUE(Heard().empty());
    camera->gameObject()->set_tag("Untagged");
    Press({0, 0, 0});
    Release({0, 0, 0});
    EXPECT_TRUE(Heard().empty());
}

}  // namespace
