#pragma once
// Sprites drawn from a description instead of a picture: a shape, its size in
// pixels, fill and outline. Rasterised once, with anti-aliased edges, into a
// texture whose unused pixels are transparent. docs/content.md has the format.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture.h"

namespace engine {

enum class ShapeKind { Rectangle, RoundedRectangle, Circle, Ring, Triangle, Polygon, Glyph };

struct SpriteShape {
    ShapeKind kind = ShapeKind::Rectangle;
    int width = 64;
    int height = 64;
    Color fill = Color::white;
    Color outline = Color::clear;
    float outlineWidth = 0;
    float cornerRadius = 8;       // rounded rectangle
    float thickness = 8;          // ring
    std::vector<Vector2> points;  // polygon and triangle, pixels, y up
    std::string text;             // glyph
    std::string font = "DejaVuSans-Bold";
    int fontSize = 0;  // glyph; 0: fits the size
};

// None (and a log line naming `where`) when the description is unusable.
std::optional<SpriteShape> ParseSpriteShape(const nlohmann::json& j, const std::string& where);
TexturePtr RasteriseShape(const SpriteShape& shape);
// The shape's texture, made when first drawn and shared by every sprite
// that describes the same shape with the same filter while one is alive.
TexturePtr ShapeTexture(const SpriteShape& shape, FilterMode filter);

// Signed distance in pixels from p to the shape's edge: negative inside.
float ShapeDistance(const SpriteShape& shape, Vector2 p);

}  // namespace engine
