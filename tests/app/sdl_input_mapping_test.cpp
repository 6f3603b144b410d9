/*
 * Feeds made-up SDL mouse, finger and key events to the mapper and checks the engine's input
 * events. Positions change from SDL's top-left origin to pixels counted from the bottom. The
 * mapper remembers the held button and the fingers that are down, so the order of calls within a
 * test matters.
 */
#include "app/window/sdl_input_mapping.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using Kind = engine::RawInputEvent::Kind;

SDL_Event Mouse(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    // Zero stands for a real mouse, as opposed to SDL_TOUCH_MOUSEID, whose events are dropped.
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A window of 540 x 960 points drawn at twice the pixels.
const WindowSize kSize{960, 2.0f, 1080, 1920};

TEST(SdlInputMapping, TheLeftButtonIsFingerZeroInPixelsFromTheBottom) {
    SdlInputMapper mapper;
    auto down = mapper.Map(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 0), kSize);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].kind, Kind::TouchDown);
    EXPECT_EQ(down[0].id, 0);
    EXPECT_FLOAT_EQ(down[0].position.x, 20.0f);
    // Mouse positions are in points: x is 10 * 2 = 20, and the top row gives (960 - 1 - 0) * 2 =
    // 1918.
    EXPECT_FLOAT_EQ(down[0].position.y, 1918.0f);

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 30;
    move.motion.y = 959;
    // The same motion event is a touch move while the left button is held and a plain mouse move
    // after its release.
    EXPECT_EQ(mapper.Map(move, kSize).at(0).kind, Kind::TouchMove);
    EXPECT_EQ(mapper.Map(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 959), kSize).at(0).kind, Kind::TouchUp);
    EXPECT_EQ(mapper.Map(move, kSize).at(0).kind, Kind::MouseMove);  // no button held

    auto right = mapper.Map(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1), kSize);
    EXPECT_EQ(right.at(0).kind, Kind::MouseDown);
    EXPECT_EQ(right.at(0).id, 1);
    // Mouse events SDL makes up from touches would feed finger 0 twice.
    SDL_Event synthetic = Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1);
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_TRUE(mapper.Map(synthetic, kSize).empty());
}

TEST(SdlInputMapping, FingersTakeTheLowestFreeIdsAndGiveThemBack) {
    SdlInputMapper mapper;
    auto first = mapper.Map(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), kSize);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].kind, Kind::TouchDown);
    EXPECT_EQ(first[0].id, 0);
    EXPECT_FLOAT_EQ(first[0].position.x, 540.0f);
    // Finger positions are fractions of the window, so no scale is needed: 0.5 * 1080 = 540 and (1
    // - 0.25) * 1920 = 1440.
    EXPECT_FLOAT_EQ(first[0].position.y, 1440.0f);
    EXPECT_EQ(mapper.Map(Finger(SDL_FINGERDOWN, 91, 0.1f, 0.1f), kSize).at(0).id, 1);
    EXPECT_EQ(mapper.Map(Finger(SDL_FINGERMOTION, 91, 0.2f, 0.1f), kSize).at(0).id, 1);
    EXPECT_EQ(mapper.Map(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f), kSize).at(0).kind, Kind::TouchUp);
    // Finger 77 has given back id 0, so finger 12 takes it, while finger 91 still holds id 1.
    EXPECT_EQ(mapper.Map(Finger(SDL_FINGERDOWN, 12, 0.3f, 0.3f), kSize).at(0).id, 0);
    // A finger SDL never reported down is ignored.
    EXPECT_TRUE(mapper.Map(Finger(SDL_FINGERMOTION, 5, 0.3f, 0.3f), kSize).empty());
}

TEST(SdlInputMapping, KeysAndTheBackKey) {
    struct Case {
        SDL_Keycode sdl;
        engine::KeyCode key;
    } cases[] = {{SDLK_ESCAPE, engine::KeyCode::Escape}, {SDLK_AC_BACK, engine::KeyCode::Escape},
                 {SDLK_a, engine::KeyCode::A},           {SDLK_z, engine::KeyCode::Z},
                 {SDLK_5, engine::KeyCode::Alpha5},      {SDLK_KP_ENTER, engine::KeyCode::Return},
                 {SDLK_F1, engine::KeyCode::None}};
    // Two SDL keys may share one engine key, and a key without a match gives None.
    for (const Case& c : cases) EXPECT_EQ(MapSdlKey(c.sdl), c.key) << c.sdl;
}

}  // namespace
}  // namespace app
