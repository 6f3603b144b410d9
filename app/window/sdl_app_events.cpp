/*
 * Reduces SDL's window and application events to changes of two remembered states, paused and
 * focused. Map yields an event when a state flips and an empty list otherwise, so it must see the
 * events in order.
 */
#include "app/window/sdl_app_events.h"

namespace app {

void SdlAppEvents::SetPaused(bool paused, std::vector<AppEvent>& out) {
    if (paused_ == paused) return;  // SDL repeats itself: restore after un-maximise, shown after restore
    paused_ = paused;
    out.push_back({AppEvent::Kind::Pause, paused});
}

std::vector<AppEvent> SdlAppEvents::Map(const SDL_Event& event) {
    std::vector<AppEvent> out;
    // The window counts as focused from the start, so a first focus gain reports nothing.
    auto focus = [&](bool focused) {
        if (focused_ == focused) return;
        focused_ = focused;
        out.push_back({AppEvent::Kind::Focus, focused});
    };
    switch (event.type) {
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: focus(false); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focus(true); break;
                // Minimised followed by hidden gives one pause, as SetPaused drops the second.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: SetPaused(true, out); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: SetPaused(false, out); break;
                default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: SetPaused(true, out); break;
        case SDL_APP_DIDENTERFOREGROUND: SetPaused(false, out); break;
        default: break;
    }
    return out;
}

}  // namespace app
