/*
 * Fits a layout to the screen by computing one factor in ScaleFor and writing it to the parent and
 * the optional dummy parent. This happens once, in Start, from the screen size at that moment.
 */
#include "games/ludo/screen_adaption.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"

namespace ludo {

PA_DEFINE_TYPE(ScreenAdaption, "ScreenAdaption", "ludo.ScreenAdaption") {
    b.Field("parent", &ScreenAdaption::parent);
    b.Field("dummyParent", &ScreenAdaption::dummyParent);
}

// At parent scale 1, a 400 x 854 screen gives 0.4684 / 0.5621, about 0.83, while 800 x 1280 gives
// about 1.11 and is capped to 1.
float ScreenAdaption::ScaleFor(int screenWidth, int screenHeight, float parentScaleX) {
    if (screenWidth <= 0 || screenHeight <= 0) {
        engine::Log::Warning(engine::Concat("ScreenAdaption: no screen size (", screenWidth, " x ", screenHeight,
                                            "), the layout keeps its scale"));
        return parentScaleX;
    }
    const float s = static_cast<float>(screenWidth) / static_cast<float>(screenHeight) * parentScaleX / kDesignRatio;
    return std::min(s, 1.0f);
}

void ScreenAdaption::Start() {
    engine::Transform* p = parent.Get() ? parent.Get() : transform();
    const engine::ScreenInfo& screen = engine::World::Current().input().screen;
    // The factor builds on the current x scale, so a second run would shrink a reduced layout
    // again. The parent's y and z scales are overwritten, not multiplied.
    const float s = ScaleFor(screen.width, screen.height, p->localScale().x);
    p->set_localScale(engine::Vector3{s, s, s});
    if (engine::Transform* dummy = dummyParent.Get()) dummy->set_localScale(engine::Vector3{s, s, s});
}

}  // namespace ludo
