/*
 * Polls the world's input on each Update and turns it into counters, collected text, log lines and
 * a scene change. Keys and touches count only when they begin, while a mouse release is found by
 * comparing the button with the state kept from the previous Update. SetSpeed and Greet take no
 * part in the polling and are registered as callable methods.
 */
#include "app/demo/controls.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"

namespace demo {

PA_DEFINE_TYPE(Controls, "Controls", "demo.Controls") {
    b.Field("nextScene", &Controls::nextScene);
    b.Field("presses", &Controls::presses);
    b.Field("taps", &Controls::taps);
    b.Field("lastTapX", &Controls::lastTapX);
    b.Field("lastTapY", &Controls::lastTapY);
    b.Field("typed", &Controls::typed);
    b.Method("SetSpeed", &Controls::SetSpeed);
    b.Method("Greet", &Controls::Greet);
}

void Controls::Update() {
    engine::World& world = engine::World::Current();
    const engine::InputSystem& input = world.input();
    if (input.GetKeyDown(engine::KeyCode::Space)) {
        ++presses;
        engine::Log::Info("Space pressed");
    }
    // An empty nextScene leaves Return without effect.
    if (input.GetKeyDown(engine::KeyCode::Return) && !nextScene.empty()) world.LoadScene(nextScene);
    typed += input.inputString();
    for (const engine::Touch& t : input.touches()) {
        // A finger held or moved over many frames stays one tap, because its later phases are
        // skipped.
        if (t.phase != engine::TouchPhase::Began) continue;
        ++taps;
        lastTapX = static_cast<int>(t.position.x);
        lastTapY = static_cast<int>(t.position.y);
        engine::Log::Info(engine::Concat("Touch at ", lastTapX, ",", lastTapY));
    }
    // A drag shows as the mouse held across frames.
    bool down = input.GetMouseButton(0);
    // This test must come before wasDown_ is updated; afterwards both would be equal and no
    // release would show.
    if (wasDown_ && !down)
        engine::Log::Info(engine::Concat("Released at ", static_cast<int>(input.mousePosition().x),
                                         ",", static_cast<int>(input.mousePosition().y)));
    wasDown_ = down;
}

void Controls::SetSpeed(float timeScale) {
    engine::World::Current().SetTimeScale(timeScale);
    engine::Log::Info(engine::Concat("Time scale set to ", timeScale));
}

void Controls::Greet(const std::string& who) { engine::Log::Info("Hello, " + who); }

}  // namespace demo
