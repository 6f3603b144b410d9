/*
 * Registers the UI component types and then gives the world a UiSystem. The registrations run on
 * each call, ahead of the check for an existing system, so a repeated call for the same world goes
 * through them again but adds no second system.
 */
#include "engine/ui/install.h"

#include <memory>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/color_picker.h"
#include "engine/ui/empty_graphic.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_system.h"

namespace engine {

void InstallUi(World& world) {
    // Base types come before the types derived from them: Graphic before Image, Selectable before
    // InputField, and the shared layout group before its horizontal and vertical forms.
    RegisterType<RectTransform>();
    RegisterType<Canvas>();
    RegisterType<CanvasScaler>();
    RegisterType<CanvasGroup>();
    RegisterType<Graphic>();
    RegisterType<Image>();
    RegisterType<RawImage>();
    RegisterType<Text>();
    RegisterType<EmptyGraphic>();
    RegisterType<RectMask2D>();
    RegisterType<Selectable>();
    RegisterType<Button>();
    RegisterType<Toggle>();
    RegisterType<ToggleGroup>();
    RegisterType<Slider>();
    RegisterType<Scrollbar>();
    RegisterType<ScrollRect>();
    RegisterType<InputField>();
    RegisterType<ColorPicker>();
    RegisterType<HorizontalOrVerticalLayoutGroup>();
    RegisterType<HorizontalLayoutGroup>();
    RegisterType<VerticalLayoutGroup>();
    RegisterType<EventTrigger>();
    // The check looks at this world alone, so another world still gets a system of its own.
    if (UiSystem::Of(&world)) return;  // installed once per world
    world.AddSystem(std::make_shared<UiSystem>(world));
}

}  // namespace engine
