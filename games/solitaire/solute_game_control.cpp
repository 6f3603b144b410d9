/*
 * Builds the table layout once, in Awake, from the screen size and the card picture, and sizes the
 * camera to match. Other code gets a copy through CurrentLayout, which also works when no
 * controller exists.
 */
#include "games/solitaire/solute_game_control.h"

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace solitaire {

PA_DEFINE_TYPE(SoluteGameControl, "solitaire.SoluteGameControl", "solitaire.SoluteGameControl") {
    b.Field("camera", &SoluteGameControl::camera);
    b.Field("cardSpriteSize", &SoluteGameControl::cardSpriteSize);
    b.Field("cardTemplateScale", &SoluteGameControl::cardTemplateScale);
    b.Order(-200);
}

void SoluteGameControl::Awake() {
    Instance = engine::Handle<SoluteGameControl>(this);
    if (!camera) camera = engine::Handle<engine::Camera>(GetComponent<engine::Camera>());
    InitGameData();
}

void SoluteGameControl::OnDestroy() {
    // Cleared only while it still points here, so a controller that has since taken over Instance
    // keeps it.
    if (Instance.Get() == this) Instance = nullptr;
}

void SoluteGameControl::InitGameData() {
    const auto& screen = engine::World::Current().input().screen;
    // A screen that reports no size falls back to 540 by 960, the same size CurrentLayout uses
    // without a controller.
    const float w = screen.width > 0 ? static_cast<float>(screen.width) : 540.0f;
    const float h = screen.height > 0 ? static_cast<float>(screen.height) : 960.0f;
    m_Layout = TableLayout::Portrait(w, h, cardSpriteSize.x, cardSpriteSize.y, cardTemplateScale);
    if (camera) {
        camera->orthographic = true;
        // A height of 960 gives 4.8, which is half the height at 100 pixels to a world unit.
        camera->orthographicSize = h / 200.0f;
    }
}

TableLayout SoluteGameControl::CurrentLayout() {
    if (auto* c = Instance.Get()) return c->Layout();
    return TableLayout::Portrait(540, 960, 0.64f, 0.9f, 1.2f);
}

}  // namespace solitaire
