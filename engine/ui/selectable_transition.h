/*
 * Holds the settings a control picks from when its state changes: a colour or a trigger name for
 * each state, and the choice between them. Both structs hand their members by name to a visitor,
 * so one Visit serves any operation over the fields.
 */
#pragma once
// How a control shows its state: colours for a target graphic, or trigger
// names handed to an animator.
#include <string>

#include "engine/math/color.h"

namespace engine {

// Animation is 3 and 2 is unassigned, so code must not treat the values as a continuous range.
enum class SelectableTransition { None = 0, ColorTint = 1, Animation = 3 };

struct ColorBlock {
    using IsRecord = void;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
    Color pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
    Color selectedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
    // About 0.78 grey at roughly half opacity.
    Color disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f};
    // Scales the chosen state colour; 1 leaves it as set.
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // kept for content; tints apply at once

    // Members are passed as non-const references, so a visitor can write them as well as read
    // them. A new member is skipped until it gets a line here.
    template <typename V>
    void Visit(V&& v) {
        v("normalColor", normalColor);
        v("highlightedColor", highlightedColor);
        v("pressedColor", pressedColor);
        v("selectedColor", selectedColor);
        v("disabledColor", disabledColor);
        v("colorMultiplier", colorMultiplier);
        v("fadeDuration", fadeDuration);
    }
};

// Each name can be changed separately, and clearing one silences the trigger for that state.
struct AnimationTriggers {
    using IsRecord = void;
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";

    template <typename V>
    void Visit(V&& v) {
        v("normalTrigger", normalTrigger);
        v("highlightedTrigger", highlightedTrigger);
        v("pressedTrigger", pressedTrigger);
        v("selectedTrigger", selectedTrigger);
        v("disabledTrigger", disabledTrigger);
    }
};

}  // namespace engine
