/*
 * Feeds made-up SDL events to an SdlAppEvents and checks the focus and pause events it gives back.
 * The mapper remembers the current state and reports only changes, so one mapper has to see the
 * steps in order.
 */
#include "app/window/sdl_app_events.h"

#include <gtest/gtest.h>

namespace app {
namespace {

SDL_Event Window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

SDL_Event App(SDL_EventType type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Turns the events into words, each with a space after it, so a doubled event or a wrong order
// shows in a plain comparison.
std::string Text(const std::vector<AppEvent>& events) {
    std::string out;
    for (const AppEvent& a : events)
        out += std::string(a.kind == AppEvent::Kind::Pause ? (a.value ? "pause " : "resume ")
                                                           : (a.value ? "focus " : "unfocus "));
    return out;
}

TEST(SdlAppEvents, FocusAndMinimisingBecomeFocusAndPauseOnceEach) {
    SdlAppEvents events;
    const std::pair<SDL_Event, const char*> steps[] = {
        {Window(SDL_WINDOWEVENT_SHOWN), ""},  // at start: already running
        {Window(SDL_WINDOWEVENT_FOCUS_LOST), "unfocus "},
        {Window(SDL_WINDOWEVENT_FOCUS_LOST), ""},
        {Window(SDL_WINDOWEVENT_MINIMIZED), "pause "},
        {Window(SDL_WINDOWEVENT_HIDDEN), ""},
        {Window(SDL_WINDOWEVENT_RESTORED), "resume "},
        {Window(SDL_WINDOWEVENT_SHOWN), ""},
        {Window(SDL_WINDOWEVENT_FOCUS_GAINED), "focus "},
        {App(SDL_APP_WILLENTERBACKGROUND), "pause "},
        {App(SDL_APP_DIDENTERFOREGROUND), "resume "},
        {Window(SDL_WINDOWEVENT_RESIZED), ""},
    };
    // Minimising pauses, so the hidden event after it adds nothing; likewise restoring resumes and
    // the shown event after it is silent.
    for (const auto& [event, want] : steps) EXPECT_EQ(Text(events.Map(event)), want);
    EXPECT_FALSE(events.paused());
    events.Map(Window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(events.paused());
}

}  // namespace
}  // namespace app
