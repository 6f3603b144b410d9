/*
 * Reads and changes the screen record kept in the current world's input. Each call looks the world
 * up afresh, so results follow a change of world. With no world the getters return fixed defaults
 * and SetResolution does nothing, without logging.
 */
#include "engine/input/screen.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"

namespace engine {

namespace {
ScreenInfo* Info() {
    World* w = World::CurrentOrNull();
    return w ? &w->input().screen : nullptr;
}
}  // namespace

int Screen::width() { return Info() ? Info()->width : 0; }
int Screen::height() { return Info() ? Info()->height : 0; }
float Screen::dpi() { return Info() ? Info()->dpi : 0; }
Rect Screen::safeArea() { return Info() ? Info()->safeArea : Rect(); }
bool Screen::fullScreen() { return Info() ? Info()->fullScreen : true; }

void Screen::SetResolution(int width, int height, bool fullScreen) {
    ScreenInfo* s = Info();
    if (!s) return;
    if (width < 1 || height < 1 || width > 16384 || height > 16384) {
        Log::Error(Concat("Screen.SetResolution: ", width, " x ", height, " is not a resolution"));
        return;
    }
    // Must be computed before the old size is overwritten. Going from 1920 to 960 wide gives sx
    // 0.5, so a safe area at x 100 moves to 50; an unset old size scales by 1.
    const float sx = s->width > 0 ? static_cast<float>(width) / static_cast<float>(s->width) : 1.0f;
    const float sy = s->height > 0 ? static_cast<float>(height) / static_cast<float>(s->height) : 1.0f;
    s->safeArea = Rect(s->safeArea.x * sx, s->safeArea.y * sy, s->safeArea.width * sx, s->safeArea.height * sy);
    s->width = width;
    s->height = height;
    s->fullScreen = fullScreen;
    s->requestedWidth = width;
    s->requestedHeight = height;
}

}  // namespace engine
