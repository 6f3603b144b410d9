/*
 * Converts sizes and rectangles given in screen units to pixels, places them on the screen and
 * tests touches against the result. A value is first scaled to a pixel distance by its unit, then
 * measured from a docked edge or the centre of a reference rectangle. Rectangles have all four
 * numbers scaled before docking, because docking to the right or top needs the width and height in
 * pixels. Nothing is cached, so a touch test follows the camera's present pixel rectangle.
 */
#include "framework/button/screen_rectangle_zone.h"

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"

namespace engine {
// The table is built once, on the first call. A unit added to the enum needs an entry here too, or
// it has no name.
template <>
struct EnumNames<UniButton::EScreenScalarUnit> {
    using E = UniButton::EScreenScalarUnit;
    static const std::vector<std::pair<const char*, E>>& Table() {
        static const std::vector<std::pair<const char*, E>> t = {
            {"Pixel", E::Pixel}, {"ScreenPercent", E::ScreenPercent}, {"ScreenHeightPercent", E::ScreenHeightPercent},
            {"ScreenWidthPercent", E::ScreenWidthPercent}, {"ScreenMaxDimensionPercent", E::ScreenMaxDimensionPercent},
            {"ScreenMinDimensionPercent", E::ScreenMinDimensionPercent}};
        return t;
    }
};
template <>
struct EnumNames<UniButton::EScreenDocking> {
    using E = UniButton::EScreenDocking;
    static const std::vector<std::pair<const char*, E>>& Table() {
        static const std::vector<std::pair<const char*, E>> t = {{"BottomLeft", E::BottomLeft},
                                                                 {"BottomRight", E::BottomRight},
                                                                 {"TopLeft", E::TopLeft},
                                                                 {"TopRight", E::TopRight},
                                                                 {"Center", E::Center}};
        return t;
    }
};
}  // namespace engine

namespace UniButton {

// The record is registered as one field; the names of its parts come from ScreenRectangle::Visit.
PA_DEFINE_TYPE(TouchZone_ScreenRectangle, "UniButton.TouchZone_ScreenRectangle", "UniButton.TouchZone_ScreenRectangle") {
    b.Field("screenRectangle", &TouchZone_ScreenRectangle::screenRectangle);
}

// The orientation matters just for ScreenPercent, which measures against the side along that axis.
// For a 1920 by 1080 reference, a value of 10 in ScreenPercent gives 192 along the width and 108
// along the height; the larger-side unit gives 192 on both axes and the smaller-side unit 108.
float ScreenScalarUtility::GetScreenDistanceInPixel(float value, EScreenScalarUnit unit, EScreenScalarUseOrientation o,
                                                    const engine::Rect& r) {
    float W = r.width, H = r.height, k = value * mc_fPercentInspectorUnit;
    switch (unit) {
        case EScreenScalarUnit::Pixel: return value;
        case EScreenScalarUnit::ScreenPercent: return (o == EScreenScalarUseOrientation::Height ? H : W) * k;
        case EScreenScalarUnit::ScreenHeightPercent: return H * k;
        case EScreenScalarUnit::ScreenWidthPercent: return W * k;
        case EScreenScalarUnit::ScreenMaxDimensionPercent: return (H > W ? H : W) * k;
        case EScreenScalarUnit::ScreenMinDimensionPercent: return (H < W ? H : W) * k;
    }
    // A unit value outside the enum ends up here and is taken as pixels.
    return value;
}

float ScreenScalarUtility::GetScreenPointCoordinateInPixel(float value, EScreenScalarUnit unit,
                                                           EScreenScalarUseOrientation o, EScreenDocking d,
                                                           const engine::Rect& r) {
    return ScreenDockingUtility::ComputeDockedScreenPoint(GetScreenDistanceInPixel(value, unit, o, r), o, d, r);
}

// Offsets count inward from the docked edge, so they are subtracted at the right and top. With a
// reference 1000 wide starting at 0, an offset of 20 docked TopRight gives x = 980. Center matches
// none of the edge tests and falls through to the middle plus the offset.
float ScreenDockingUtility::ComputeDockedScreenPoint(float v, EScreenScalarUseOrientation o, EScreenDocking d,
                                                     const engine::Rect& r) {
    if (o == EScreenScalarUseOrientation::Height) {
        if (BottomDocking(d)) return r.yMin() + v;
        if (TopDocking(d)) return r.yMax() - v;
        return r.center().y + v;
    }
    if (LeftDocking(d)) return r.xMin() + v;
    if (RightDocking(d)) return r.xMax() - v;
    return r.center().x + v;
}

// Right and top docking subtract the local far edge, so the local position becomes the gap to that
// side. With R from 0 to 1000, a local x of 10 and width of 100 docked right give 1000 - 110 =
// 890, and the rectangle ends at 990. The size passes through unchanged.
engine::Rect ScreenDockingUtility::ComputeDockedScreenRectangle(const engine::Rect& L, EScreenDocking d,
                                                                const engine::Rect& R) {
    float x = 0, y = 0;
    switch (d) {
        case EScreenDocking::BottomLeft: x = R.xMin() + L.x; y = R.yMin() + L.y; break;
        case EScreenDocking::BottomRight: x = R.xMax() - L.xMax(); y = R.yMin() + L.y; break;
        case EScreenDocking::TopLeft: x = R.xMin() + L.x; y = R.yMax() - L.yMax(); break;
        case EScreenDocking::TopRight: x = R.xMax() - L.xMax(); y = R.yMax() - L.yMax(); break;
        case EScreenDocking::Center: x = R.center().x - L.center().x; y = R.center().y - L.center().y; break;
    }
    return engine::Rect(x, y, L.width, L.height);
}

// Each number is scaled along its own axis, so under ScreenPercent a square input turns into a
// rectangle with the proportions of the reference.
engine::Rect ScreenRectangleUtility::GetLocalScreenRectangleInPixel(const engine::Rect& r, EScreenScalarUnit unit,
                                                                    const engine::Rect& ref) {
    using O = EScreenScalarUseOrientation;
    return engine::Rect(ScreenScalarUtility::GetScreenDistanceInPixel(r.x, unit, O::Width, ref),
                        ScreenScalarUtility::GetScreenDistanceInPixel(r.y, unit, O::Height, ref),
                        ScreenScalarUtility::GetScreenDistanceInPixel(r.width, unit, O::Width, ref),
                        ScreenScalarUtility::GetScreenDistanceInPixel(r.height, unit, O::Height, ref));
}

engine::Rect ScreenRectangleUtility::GetScreenRectangleInPixel(const engine::Rect& r, EScreenScalarUnit unit,
                                                               EScreenDocking d, const engine::Rect& ref) {
    return ScreenDockingUtility::ComputeDockedScreenRectangle(GetLocalScreenRectangleInPixel(r, unit, ref), d, ref);
}

// The left and bottom edges belong to the zone and the right and top edges do not, so two touching
// rectangles never both claim a point. A width or height of zero contains nothing.
bool TouchZone_ScreenRectangle::_ContainsScreenPoint(engine::Vector2 p, const engine::Camera& camera) const {
    engine::Rect r = screenRectangle.GetScreenRectangleInPixel(camera);
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

}  // namespace UniButton
