// Named buttons and axes, the mouse wheel, device axes from project.json,
// and Screen::SetResolution.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/input/screen.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

class NamedInput : public ::testing::Test {
protected:
    engine::testing::Harness h;
    InputSystem& in() { return h.world().input(); }
    void Raw(RawInputEvent::Kind kind, Vector2 at = {}, const std::string& text = "", int id = 0) {
        RawInputEvent e{kind};
        e.position = at;
        e.text = text;
        e.id = id;
        in().Queue(e);
    }
};

TEST_F(NamedInput, ButtonsGoDownHoldAndComeUpFromTheirKeysOrMouseButtons) {
    h.KeyDown(KeyCode::Space);
    h.Step();
    EXPECT_TRUE(in().GetButtonDown("Jump"));
    EXPECT_TRUE(in().GetButton("Jump"));
    h.Step();
    EXPECT_FALSE(in().GetButtonDown("Jump"));
    EXPECT_TRUE(in().GetButton("Jump"));
    h.KeyUp(KeyCode::Space);
    h.Step();
    EXPECT_TRUE(in().GetButtonUp("Jump"));
    EXPECT_FALSE(in().GetButton("Jump"));
    // "Submit" listens to Return and to Space, "Fire1" to the first mouse button.
    Raw(RawInputEvent::Kind::MouseDown, {10, 10}, "", 0);
    h.Key(KeyCode::Return);
    h.Step();
    EXPECT_TRUE(in().GetButtonDown("Fire1"));
    EXPECT_TRUE(in().GetButtonDown("Submit"));
    EXPECT_FALSE(in().GetButtonDown("Fire2"));
    EXPECT_FALSE(in().GetButton("NoSuchButton"));
    EXPECT_TRUE(h.Logged("Input Button NoSuchButton is not setup."));
}

// Frames in which only one kind of state is present: each must still be
// seen (the axes skip the look-ups of the states nothing is in).
TEST_F(NamedInput, AButtonIsSeenInAFrameWhereItIsTheOnlyStateOfItsKind) {
    struct Case {
        const char* what;
        std::function<void()> before, during;  // frames before, then the frame read
        const char* button;
        bool held, down, up;
    };
    auto mouse = [this](RawInputEvent::Kind kind, int button) { Raw(kind, {5, 5}, "", button); };
    const std::vector<Case> cases = {
        {"a key held from an earlier frame", [&] { h.KeyDown(KeyCode::Space); }, [] {}, "Jump", true, false, false},
        {"a key that came up", [&] { h.KeyDown(KeyCode::Space); }, [&] { h.KeyUp(KeyCode::Space); }, "Jump",
         false, false, true},
        {"a mouse button held from an earlier frame", [&] { mouse(RawInputEvent::Kind::MouseDown, 1); }, [] {},
         "Fire2", true, false, false},
        {"a mouse button that went down", [] {}, [&] { mouse(RawInputEvent::Kind::MouseDown, 2); }, "Fire3", true,
         true, false},
        {"a mouse button that came up", [&] { mouse(RawInputEvent::Kind::MouseDown, 0); },
         [&] { mouse(RawInputEvent::Kind::MouseUp, 0); }, "Fire1", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        h.Step();
        c.during();
        h.Step();
        EXPECT_EQ(in().GetButton(c.button), c.held);
        EXPECT_EQ(in().GetButtonDown(c.button), c.down);
        EXPECT_EQ(in().GetButtonUp(c.button), c.up);
        // Everything released and settled before the next case.
        h.KeyUp(KeyCode::Space);
        for (int b = 0; b < 3; ++b) mouse(RawInputEvent::Kind::MouseUp, b);
        h.Step(2);
        ASSERT_FALSE(in().GetButton("Jump") || in().GetButton("Fire1") || in().GetButton("Fire2") ||
                     in().GetButton("Fire3"));
    }
}

TEST_F(NamedInput, KeyAxesMoveAtTheirSensitivityAndSnapWhenReversed) {
    h.dt = 0.1f;
    h.KeyDown(KeyCode::D);
    h.Step();
    EXPECT_FLOAT_EQ(in().GetAxisRaw("Horizontal"), 1);
    EXPECT_NEAR(in().GetAxis("Horizontal"), 0.3f, 1e-5f);  // 3 units a second
    h.Step(5);
    EXPECT_FLOAT_EQ(in().GetAxis("Horizontal"), 1);
    h.KeyUp(KeyCode::D);
    h.KeyDown(KeyCode::Left);
    h.Step();
    EXPECT_NEAR(in().GetAxis("Horizontal"), -0.3f, 1e-5f);  // through 0 at once
    h.KeyUp(KeyCode::Left);
    h.Step();
    EXPECT_NEAR(in().GetAxis("Horizontal"), 0, 1e-5f);
    EXPECT_FLOAT_EQ(in().GetAxis("Vertical"), 0);
}

// Frames with no input are not stepped again once the axes stand still:
// an axis still on its way back to 0 must go on moving until it is there.
TEST_F(NamedInput, AReleasedAxisGoesBackToZeroOverTheFollowingQuietFrames) {
    h.dt = 0.1f;
    h.KeyDown(KeyCode::D);
    h.Step(5);
    ASSERT_FLOAT_EQ(in().GetAxis("Horizontal"), 1);
    h.KeyUp(KeyCode::D);
    h.Step();
    const std::vector<float> expected = {0.4f, 0.1f, 0, 0, 0};  // 3 units a second back
    for (float value : expected) {
        h.Step();
        EXPECT_NEAR(in().GetAxis("Horizontal"), value, 1e-5f);
    }
    // At rest, a press is seen at once, and so is the next release.
    h.KeyDown(KeyCode::A);
    h.Step();
    EXPECT_NEAR(in().GetAxis("Horizontal"), -0.3f, 1e-5f);
    h.KeyUp(KeyCode::A);
    h.Step();
    EXPECT_TRUE(in().GetButtonUp("Horizontal"));
    h.Step();
    EXPECT_FALSE(in().GetButtonUp("Horizontal"));
    EXPECT_NEAR(in().GetAxis("Horizontal"), 0, 1e-5f);
}

TEST_F(NamedInput, TheWheelAndTheMouseMovementAreAxes) {
    Raw(RawInputEvent::Kind::MouseMove, {100, 100});
    h.Step();
    Raw(RawInputEvent::Kind::MouseWheel, {0, 2});
    Raw(RawInputEvent::Kind::MouseMove, {130, 90});
    h.Step();
    EXPECT_FLOAT_EQ(in().mouseScrollDelta().y, 2);
    EXPECT_FLOAT_EQ(in().GetAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_FLOAT_EQ(in().GetAxis("Mouse X"), 3);
    EXPECT_FLOAT_EQ(in().GetAxis("Mouse Y"), -1);
    h.Step();
    EXPECT_FLOAT_EQ(in().mouseScrollDelta().y, 0);
    EXPECT_FLOAT_EQ(in().GetAxis("Mouse ScrollWheel"), 0);
}

TEST_F(NamedInput, TheProjectNamesDeviceAxesAndButtons) {
    ASSERT_TRUE(h.scenes().LoadProjectText(R"({"scenes": [], "input": {"axes": [
        {"name": "Horizontal", "source": "device", "device": "stick x", "dead": 0.2},
        {"name": "Boost", "source": "device", "device": "button 0"},
        {"name": "Brake", "positive": "B", "altPositive": "mouse 1"},
        {"name": "Odd", "source": "telepathy"}]}})"));
    h.world().ApplyProjectSettings();
    EXPECT_TRUE(h.Logged("unknown source \"telepathy\""));
    Raw(RawInputEvent::Kind::DeviceAxis, {0.1f, 0}, "stick x");
    h.Step();
    EXPECT_FLOAT_EQ(in().GetAxis("Horizontal"), 0);  // inside the dead zone
    Raw(RawInputEvent::Kind::DeviceAxis, {-0.6f, 0}, "stick x");
    Raw(RawInputEvent::Kind::DeviceAxis, {1, 0}, "button 0");
    h.Step();
    EXPECT_FLOAT_EQ(in().GetAxis("Horizontal"), -0.6f);  // the keys' axis of that name is replaced
    EXPECT_TRUE(in().GetButtonDown("Boost"));
    h.Step();
    EXPECT_FALSE(in().GetButtonDown("Boost"));
    EXPECT_TRUE(in().GetButton("Boost"));
    h.KeyDown(KeyCode::B);
    h.Step();
    EXPECT_TRUE(in().GetButtonDown("Brake"));
    EXPECT_FALSE(in().GetButton("Jump"));  // the defaults not named stay
    EXPECT_FALSE(h.Logged("Input Button Jump is not setup."));
}

TEST_F(NamedInput, SetResolutionChangesTheScreenAndAsksTheFrontEnd) {
    in().screen.safeArea = {0, 40, 540, 880};
    Screen::SetResolution(405, 720, false);
    EXPECT_EQ(Screen::width(), 405);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(in().screen.requestedWidth, 405);
    EXPECT_FLOAT_EQ(Screen::safeArea().y, 30);
    EXPECT_FLOAT_EQ(Screen::safeArea().height, 660);
    Screen::SetResolution(0, 720, true);
    EXPECT_TRUE(h.Logged("is not a resolution"));
    EXPECT_EQ(Screen::width(), 405);
}

}  // namespace
