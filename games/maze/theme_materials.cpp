/*
 * Turns the theme's material templates and the level's colours into the materials that tiles and
 * borders share. The grid's initEvent starts InitMaterials, a virtual step makes the painted
 * materials for the theme at hand, and this class's own initEvent then tells the views that they
 * can read the results.
 */
#include "games/maze/theme_materials.h"

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/render/asset_field_traits.h"
#include "games/maze/tavril_grid.h"
#include "games/maze/world_manager.h"

namespace maze {

PA_DEFINE_TYPE(ThemeMaterials, "ThemeMaterials", "maze.ThemeMaterials") {
    b.Field("uiColorLight", &ThemeMaterials::uiColorLight);
    b.Field("uiColorDark", &ThemeMaterials::uiColorDark);
    b.Field("templateBlockTileLightMaterial", &ThemeMaterials::templateBlockTileLightMaterial);
    b.Field("templatePaintedTileMaterial", &ThemeMaterials::templatePaintedTileMaterial);
}
PA_DEFINE_TYPE(DiscoThemeMaterials, "DiscoThemeMaterials", "maze.DiscoThemeMaterials") {}
PA_DEFINE_TYPE(WormThemeMaterials, "WormThemeMaterials", "maze.WormThemeMaterials") {}

void ThemeMaterials::OnAwake() {
    if (TavrilGrid::HasInstance())
        TavrilGrid::GetInstance()->initEvent.AddListener(this, &ThemeMaterials::InitMaterials);
}

// Works on a copy so that setting colours for one level leaves the template unchanged. Without a
// template it makes a plain LitFog material, so callers can set values without a null check.
engine::MaterialPtr ThemeMaterials::CopyOf(const engine::MaterialPtr& m) {
    return m ? std::make_shared<engine::Material>(*m) : std::make_shared<engine::Material>(engine::ShaderKind::LitFog);
}

void ThemeMaterials::InitMaterials() {
    // Comes first because every later step reads colorScheme. Without a WorldManager the scheme
    // already held is used.
    if (WorldManager::HasInstance()) colorScheme = WorldManager::GetInstance()->LevelInfo().TargetColorScheme;
    BallColor = colorScheme.BallColor();
    ParticlesColor = colorScheme.ParticlesColor();
    InitPaintedMaterials();
    BlockTileMaterialLight = CopyOf(templateBlockTileLightMaterial);
    // Must stay last: TileView and SouthBorder take BlockTileMaterialLight when this fires.
    initEvent.Invoke();
}

void ThemeMaterials::InitPaintedMaterials() {
    engine::MaterialPtr m = CopyOf(templatePaintedTileMaterial);
    if (!colorScheme.paintedColors.empty()) m->SetColor("_Color", colorScheme.paintedColors.front());
    paintedTileMaterials.push_back(m);
}

// A scheme without colours adds no material here, and TileView then skips the painting step.
void DiscoThemeMaterials::InitPaintedMaterials() {
    for (const engine::Color& c : colorScheme.paintedColors) {
        engine::MaterialPtr m = CopyOf(templatePaintedTileMaterial);
        m->SetColor("_Color", c);
        paintedTileMaterials.push_back(m);
    }
}

void WormThemeMaterials::InitPaintedMaterials() {
    engine::MaterialPtr m = CopyOf(templatePaintedTileMaterial);
    const auto& colors = colorScheme.paintedColors;
    if (!colors.empty()) m->SetColor("_Color2", colors[0]);
    // With a single colour, _Color1 keeps the template's value.
    if (colors.size() > 1) m->SetColor("_Color1", colors[1]);
    if (GridHelper::HasInstance()) {
        GridHelper* helper = GridHelper::GetInstance();
        // Draws the fog range in by one unit at each end, so tiles from z -3 to 3 give fog from -2
        // to 2.
        m->SetFloat("_FogStart", helper->MinTileZ() + 1);
        m->SetFloat("_FogEnd", helper->MaxTileZ() - 1);
    }
    paintedTileMaterials.push_back(m);
}

}  // namespace maze
