/*
 * Declares the steps that turn a rectangle in screen units into pixels, and a touch zone built on
 * them. ScreenRectangle holds the numbers, their unit and their docking, and hands them to
 * ScreenRectangleUtility, which scales through ScreenScalarUtility and places through
 * ScreenDockingUtility. The helpers are static and keep no state, so the result depends on the
 * arguments alone. The zone supplies the camera whose pixel rectangle serves as the reference.
 */
#pragma once
// Screen placement: sizes in pixels or relative to the screen, docking to a
// screen edge or the centre, and the touch zone of a rectangle placed on the
// screen itself.
#include "engine/math/geometry.h"
#include "framework/button/touch_zone.h"

namespace UniButton {

// The percent units differ in the side they take a share of: the one along the current axis, the
// height, the width, the larger or the smaller.
enum class EScreenScalarUnit {
    Pixel = 0, ScreenPercent = 1, ScreenHeightPercent = 2, ScreenWidthPercent = 3,
    ScreenMaxDimensionPercent = 4, ScreenMinDimensionPercent = 5
};
// Tells a single number which axis it lies on; it picks both the side for ScreenPercent and the
// pair of edges used for docking.
enum class EScreenScalarUseOrientation { Height = 0, Width = 1 };
enum class EScreenDocking { BottomLeft = 0, BottomRight = 1, TopLeft = 2, TopRight = 3, Center = 4 };

struct ScreenScalarUtility {
    // Scales a percentage to a fraction: 50 becomes 0.5.
    static constexpr float mc_fPercentInspectorUnit = 0.01f;
    static bool IsUnitInPercent(EScreenScalarUnit unit) { return unit != EScreenScalarUnit::Pixel; }
    static float ConvertPercentFromDecimalToInspectorUnit(float value) { return value * mc_fPercentInspectorUnit; }
    static float GetScreenDistanceInPixel(float value, EScreenScalarUnit unit, EScreenScalarUseOrientation o,
                                          const engine::Rect& reference);
    static float GetScreenPointCoordinateInPixel(float value, EScreenScalarUnit unit, EScreenScalarUseOrientation o,
                                                 EScreenDocking docking, const engine::Rect& reference);
};

// A corner passes one horizontal and one vertical test, while Center passes none of the four edge
// tests. ComputeDockedScreenPoint relies on that to reach its centre case.
struct ScreenDockingUtility {
    static bool LeftDocking(EScreenDocking d) { return d == EScreenDocking::BottomLeft || d == EScreenDocking::TopLeft; }
    static bool RightDocking(EScreenDocking d) { return d == EScreenDocking::BottomRight || d == EScreenDocking::TopRight; }
    static bool BottomDocking(EScreenDocking d) { return d == EScreenDocking::BottomLeft || d == EScreenDocking::BottomRight; }
    static bool TopDocking(EScreenDocking d) { return d == EScreenDocking::TopLeft || d == EScreenDocking::TopRight; }
    static bool CenterDocking(EScreenDocking d) { return d == EScreenDocking::Center; }
    static float ComputeDockedScreenPoint(float offset, EScreenScalarUseOrientation o, EScreenDocking d,
                                          const engine::Rect& reference);
    static engine::Rect ComputeDockedScreenRectangle(const engine::Rect& local, EScreenDocking d,
                                                     const engine::Rect& reference);
};

struct ScreenRectangleUtility {
    static engine::Rect GetLocalScreenRectangleInPixel(const engine::Rect& r, EScreenScalarUnit unit,
                                                       const engine::Rect& reference);
    static engine::Rect GetScreenRectangleInPixel(const engine::Rect& r, EScreenScalarUnit unit, EScreenDocking d,
                                                  const engine::Rect& reference);
};

// One unit and one docking apply to all four numbers of the rectangle, so a position in pixels
// cannot be mixed with a size in percent.
struct ScreenRectangle {
    using IsRecord = void;
    engine::Rect rectangle;
    EScreenScalarUnit t = EScreenScalarUnit::Pixel;
    EScreenDocking docking = EScreenDocking::BottomLeft;
    // Hands each field to the visitor by name and by reference, so a visitor can write the fields
    // as well as read them. A new field has to be added here to be visited.
    template <typename V>
    void Visit(V&& v) {
        v("rectangle", rectangle);
        v("t", t);
        v("docking", docking);
    }
    engine::Rect GetScreenRectangleInPixel(const engine::Rect& reference) const {
        return ScreenRectangleUtility::GetScreenRectangleInPixel(rectangle, t, docking, reference);
    }
    // Uses the camera's own pixel rectangle, so a camera that covers part of the screen docks the
    // rectangle to that part.
    engine::Rect GetScreenRectangleInPixel(const engine::Camera& camera) const {
        return GetScreenRectangleInPixel(camera.pixelRect());
    }
};

class TouchZone_ScreenRectangle : public TouchZoneBase {
    PA_TYPE(TouchZone_ScreenRectangle, TouchZoneBase)
  public:
    ScreenRectangle screenRectangle;

  protected:
    bool _ContainsScreenPoint(engine::Vector2 p, const engine::Camera& camera) const override;
};

}  // namespace UniButton
