/*
 * Translates one SDL event at a time into zero or one raw engine events. Map remembers between
 * calls whether the left button is down and which id each touching finger holds, so it needs the
 * events complete and in order: a lost release would leave an id taken. Mouse and finger positions
 * both end up in drawable pixels with y up, though they start from different units.
 */
#include "app/window/sdl_input_mapping.h"

namespace app {

using engine::KeyCode;
using engine::RawInputEvent;
using Kind = engine::RawInputEvent::Kind;

// Letters and digits are mapped by offset, which relies on KeyCode keeping them consecutive:
// SDLK_c is 2 past SDLK_a and gives KeyCode::A + 2. Keys without a counterpart give None, which
// Map drops.
KeyCode MapSdlKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        default:
            return KeyCode::None;
    }
}

// Returns the finger's existing id, or -1 for an unknown finger unless create is set. With the
// left button held, two new fingers get 1 and 2; if the first lifts, the next finger gets 1 again.
int SdlInputMapper::FingerFor(SDL_FingerID finger, bool create) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest id not held by another finger or by the mouse (finger 0).
    for (int id = 0;; ++id) {
        // The mouse is not in fingers_, so its hold on id 0 is tested separately.
        bool taken = id == 0 && leftHeld_;
        for (const auto& [sdl, held] : fingers_) taken = taken || held == id;
        if (!taken) return fingers_[finger] = id;
    }
}

std::vector<RawInputEvent> SdlInputMapper::Map(const SDL_Event& e, const WindowSize& size) {
    std::vector<RawInputEvent> out;
    // Window points to pixels, with the rows flipped. At height 600 and scale 2, y = 0 becomes
    // 1198 and y = 599 becomes 0.
    auto at = [&](int x, int y) {
        return engine::Vector2(static_cast<float>(x) * size.scale,
                               static_cast<float>(size.windowHeight - 1 - y) * size.scale);
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // real touches come as finger events
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            RawInputEvent r;
            r.position = at(e.button.x, e.button.y);
            if (e.button.button == SDL_BUTTON_LEFT) {
                r.kind = down ? Kind::TouchDown : Kind::TouchUp;
                r.id = 0;
                // Kept for later events: it turns motion into touch moves and reserves id 0 in
                // FingerFor.
                leftHeld_ = down;
            } else {
                int button = e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
                // Buttons other than left, right and middle are dropped.
                if (button < 0) break;
                r.kind = down ? Kind::MouseDown : Kind::MouseUp;
                r.id = button;
            }
            out.push_back(r);
            break;
        }
        case SDL_MOUSEMOTION: {
            // SDL also imitates a mouse from touches; letting that through would report a finger
            // twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            RawInputEvent r;
            r.position = at(e.motion.x, e.motion.y);
            r.kind = leftHeld_ ? Kind::TouchMove : Kind::MouseMove;
            out.push_back(r);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            RawInputEvent r;
            r.kind = Kind::MouseWheel;
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // For the wheel, position carries the scroll amount and not a point. A flipped
            // direction is negated so that the sign means the same on either setting.
            r.position = {static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip};
            out.push_back(r);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Just a finger down may claim an id; a move or release of a finger not seen going
            // down is dropped.
            int id = FingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            RawInputEvent r;
            r.kind = e.type == SDL_FINGERDOWN ? Kind::TouchDown
                     : e.type == SDL_FINGERUP ? Kind::TouchUp
                                              : Kind::TouchMove;
            r.id = id;
            // SDL gives touches as fractions from the top left. On a 1000 by 2000 drawable, (0.25,
            // 0.25) becomes (250, 1500).
            r.position = engine::Vector2(e.tfinger.x * static_cast<float>(size.pixelWidth),
                                         (1.0f - e.tfinger.y) * static_cast<float>(size.pixelHeight));
            // Frees the id for the next finger; the release being sent already has its copy in
            // r.id.
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            out.push_back(r);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is skipped, so a held key gives a single KeyDown.
            if (e.key.repeat) break;
            KeyCode key = MapSdlKey(e.key.keysym.sym);
            if (key == KeyCode::None) break;
            RawInputEvent r;
            r.kind = e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
            r.key = key;
            out.push_back(r);
            break;
        }
        // Typed characters travel apart from key codes, so one key press can lead to both a
        // KeyDown and a Text event.
        case SDL_TEXTINPUT: {
            RawInputEvent r;
            r.kind = Kind::Text;
            r.text = e.text.text;
            out.push_back(r);
            break;
        }
        default:
            break;
    }
    return out;
}

}  // namespace app
