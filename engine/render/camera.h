#pragma once
// Cameras: projection, the conversions between screen, viewport and world,
// and what the renderer needs to draw them. Screen origin is bottom-left, in
// pixels of the current screen (engine/input ScreenInfo).
#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/math/matrix4x4.h"

namespace engine {

class World;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
    PA_TYPE(Camera, Component)
public:
    float depth = 0.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect rect{0, 0, 1, 1};          // normalised viewport
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    int cullingMask = -1;

    // The first enabled camera tagged "MainCamera", or none.
    static Camera* main();
    // Every enabled camera, by depth then creation order.
    static std::vector<Camera*> allCameras();
    // The same for a given world (the renderer draws worlds that need not be current).
    static std::vector<Camera*> AllCamerasOf(const World* world);

    Rect pixelRect() const;
    // The viewport in a target of the given size (rendering off-screen).
    Rect PixelRectFor(int screenWidth, int screenHeight) const;
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }
    float aspect() const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 ProjectionFor(float aspectRatio) const;
    uint64_t creationOrder() const { return creationOrder_; }

    // z of a screen or viewport point is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    Camera();
    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Conversions against an explicit viewport.
    Vector3 ViewportToWorld(Vector3 viewport, float aspectRatio) const;
    Vector3 WorldToViewport(Vector3 world, float aspectRatio) const;
    uint64_t creationOrder_ = 0;
};

}  // namespace engine
