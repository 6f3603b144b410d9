#pragma once
// What drawable things hand to the renderer: textured, coloured triangles in
// world space (or screen pixels, for overlays), with the keys they sort by.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/math/vector.h"
#include "engine/render/texture.h"

namespace engine {

class Camera;
class World;

struct DrawVertex {
    Vector3 position;
    Color color{1, 1, 1, 1};
    Vector2 uv;
    Vector3 normal;  // used by lit opaque items only
};

// How an item takes part in sprite masking.
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

struct DrawItem {
    TexturePtr texture;  // none: plain colour
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;  // triangles
    bool opaque3D = false;          // depth-tested, lit, drawn first
    bool lit = false;
    bool twoSided = true;
    // Sort keys of the 2D and transparent pass.
    int sortingLayer = 0;           // order of the sorting layer
    int sortingOrder = 0;
    int renderQueue = 3000;
    uint64_t creationOrder = 0;
    Vector3 sortPosition;           // its distance along the camera's forward axis sorts it
    bool hasClip = false;
    Rect clip;                      // screen pixels, bottom-left origin
    // A mask draws no colour: it marks where its alpha is over maskCutoff,
    // before the camera's sorted pass; masked items draw inside or outside it.
    bool isMask = false;
    float maskCutoff = 0;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
};

// Anything that draws registers a source; the renderer asks each source for
// the items a camera sees. Overlay sources (screen-space canvases, the test
// advertisement) draw in screen pixels after every camera, by overlayOrder.
class DrawSource {
public:
    virtual ~DrawSource() = default;
    virtual void CollectForCamera(const Camera& /*camera*/, std::vector<DrawItem>& /*out*/) {}
    virtual void CollectOverlay(int /*screenWidth*/, int /*screenHeight*/, std::vector<DrawItem>& /*out*/) {}
    virtual int overlayOrder() const { return 0; }
};

// A source belongs to the world that is current when it is added; the
// renderer of a world asks only its own sources, in the order they were added.
void AddDrawSource(DrawSource* source);
void RemoveDrawSource(DrawSource* source);
std::vector<DrawSource*> DrawSourcesOf(const World* world);

// Sorting layers by name, in order; "Default" is 0. Unknown names sort as 0.
void SetSortingLayers(const std::vector<std::string>& names);
int SortingLayerOrder(const std::string& name);
const std::vector<std::string>& SortingLayerNames();

}  // namespace engine
