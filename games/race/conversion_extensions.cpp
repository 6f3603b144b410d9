/*
 * Holds the two larger conversion helpers: a rotation from Euler angles that remembers its last
 * result, and a mapping from screen pixels to canvas units.
 */
#include "games/race/conversion_extensions.h"

#include <bit>
#include <cstdint>

#include "engine/input/screen.h"
#include "engine/log/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace race {

engine::Quaternion KeptEuler(engine::Vector3 degrees) {
    struct Kept {
        uint32_t x, y, z;
        bool operator==(const Kept&) const = default;
    };
    static bool have = false;
    static Kept key{};
    static engine::Quaternion value;
    // Comparing bits keeps 0 and -0 apart and lets a NaN match itself, which a float comparison
    // would not.
    const Kept now{std::bit_cast<uint32_t>(degrees.x), std::bit_cast<uint32_t>(degrees.y),
                   std::bit_cast<uint32_t>(degrees.z)};
    // The flag is needed because the initial key equals the bits of (0, 0, 0), which would
    // otherwise match before anything is computed.
    if (!have || !(now == key)) {
        value = engine::Quaternion::Euler(degrees);
        key = now;
        have = true;
    }
    return value;
}

engine::Vector2 ScreenToCanvasPosition(const engine::Canvas& canvas, engine::Vector2 screenPosition) {
    if (canvas.renderMode != engine::RenderMode::ScreenSpaceCamera) {
        engine::Log::Error("RenderMode should be ScreenSpaceCamera. Other render modes not supported yet!");
        return {0, 0};
    }
    const engine::RectTransform* rt = canvas.gameObject()->GetComponent<engine::RectTransform>();
    const engine::Vector2 size = rt ? engine::Vector2{rt->rect().width, rt->rect().height} : engine::Vector2{0, 0};
    // At least 1, so a screen of no size does not divide by zero.
    const float w = static_cast<float>(std::max(1, engine::Screen::width()));
    const float h = static_cast<float>(std::max(1, engine::Screen::height()));
    // On an 800 by 600 canvas and a 1600 by 1200 screen, pixel (1200, 300) gives (200, -150).
    return {size.x * (screenPosition.x / w - 0.5f), size.y * (screenPosition.y / h - 0.5f)};
}

}  // namespace race
