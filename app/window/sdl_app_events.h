#pragma once
// Turns SDL's window and application events into the engine's application
// events: focus lost and gained, and minimising or going to the background
// as pause (restoring or coming to the foreground as resume). While paused
// the window runs no frames, as a phone runs none for an app in the background.
#include <vector>

#include <SDL2/SDL.h>

namespace app {

struct AppEvent {
    enum class Kind { Pause, Focus } kind;
    bool value;  // paused, or focused
};

class SdlAppEvents {
public:
    std::vector<AppEvent> Map(const SDL_Event& event);
    bool paused() const { return paused_; }

private:
    void SetPaused(bool paused, std::vector<AppEvent>& out);
    bool paused_ = false;
    bool focused_ = true;
};

}  // namespace app
