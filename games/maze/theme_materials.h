#pragma once
// The materials of one level, made from the theme's templates and the
// level's colour scheme once the tiles exist.
#include <vector>

#include "engine/math/color.h"
#include "engine/render/material.h"
#include "games/maze/theme_data.h"
#include "toolkit/fire_event.h"
#include "toolkit/scene_singleton.h"

namespace maze {

class ThemeMaterials : public toolkit::SceneSingleton<ThemeMaterials> {
    PA_TYPE(ThemeMaterials, engine::Component)
  public:
    engine::Color uiColorLight{1, 1, 1, 1};
    engine::Color uiColorDark{0.15f, 0.15f, 0.2f, 1};
    toolkit::FireEvent initEvent;
    engine::MaterialPtr templateBlockTileLightMaterial;
    engine::MaterialPtr templatePaintedTileMaterial;
    std::vector<engine::MaterialPtr> paintedTileMaterials;
    engine::MaterialPtr BlockTileMaterialLight;
    engine::Color BallColor;
    engine::Color ParticlesColor;
    LevelColorScheme colorScheme;

    const LevelColorScheme& ColorScheme() const { return colorScheme; }
    void InitMaterials();
    virtual void InitPaintedMaterials();

  protected:
    void OnAwake() override;
    static engine::MaterialPtr CopyOf(const engine::MaterialPtr& m);
};

// One painted material per colour of the scheme.
class DiscoThemeMaterials : public ThemeMaterials {
    PA_TYPE(DiscoThemeMaterials, ThemeMaterials)
  public:
    void InitPaintedMaterials() override;
};

// A two-colour painted material fogged along the field's depth.
class WormThemeMaterials : public ThemeMaterials {
    PA_TYPE(WormThemeMaterials, ThemeMaterials)
  public:
    void InitPaintedMaterials() override;
};

}  // namespace maze
