/*
 * Gives each test its own world with rendering installed, and builders that add cameras, sprites,
 * cubes or a whole sample scene to it. The single-object builders hand back what they made, so a
 * test can change it before drawing a frame. The harness member exists before the constructor body
 * runs, which installs rendering in its world and sets the screen size. Pictures are read back
 * through a helper that flips the rows.
 */
#pragma once
// A harness with the render module installed, and helpers that build small
// scenes in code.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/install.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/testing/harness.h"

namespace engine::render_test {

// A pixel of a rendered picture, counting rows from the bottom as the
// camera does.
inline Color32 At(const Texture2D& t, int x, int yFromBottom) {
    // Row 0 of the image is its top, so in a picture 100 high yFromBottom 0 reads row 99.
    return t.GetPixel(x, t.height() - 1 - yFromBottom);
}

class RenderTest : public ::testing::Test {
  protected:
    RenderTest() {
        InstallRender(h.world());
        // With the default camera size of 5, half the visible height in world units, 100 rows show
        // 10 units: one unit is 10 pixels and the origin lands at pixel 100,50.
        h.world().input().screen.width = 200;
        h.world().input().screen.height = 100;
    }

    GameObject* Object(const std::string& name, Vector3 position = {}) {
        GameObject* g = h.world().CreateObject(name);
        g->transform()->set_position(position);
        return g;
    }
    // The camera stands at z -10 and looks along +z, so a smaller z is nearer to it.
    Camera* OrthoCamera(Vector3 position = {0, 0, -10}, float size = 5) {
        GameObject* g = Object("Camera", position);
        g->set_tag("MainCamera");
        auto* c = g->AddComponent<Camera>();
        c->orthographic = true;
        c->orthographicSize = size;
        return c;
    }
    SpriteRenderer* Sprite(const char* path, Vector3 pos, Color c, int order = 0) {
        auto* r = Object(path, pos)->AddComponent<SpriteRenderer>();
        r->sprite = LoadSprite(path);
        r->color = c;
        r->sortingOrder = order;
        return r;
    }
    MeshRenderer* Cube(Vector3 pos, Color c) {
        GameObject* g = Object("cube", pos);
        g->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateCube();
        auto* r = g->AddComponent<MeshRenderer>();
        r->material()->set_color(c);
        return r;
    }

    // The scene of the golden image, 120x80: sliced, tinted and
    // half-transparent sprites in sorting order, a lit cube, a shaded line
    // and text. Without the cube it has nothing 3D.
    void BuildSmallScene(bool withCube = true) {
        // Replaces the constructor's 200x100, so the frame has to be asked for at 120x80. Size 4
        // shows 8 units over 80 rows, again 10 pixels a unit, which puts the circle's centre at
        // pixel 60,40.
        h.world().input().screen.width = 120;
        h.world().input().screen.height = 80;
        Camera* cam = OrthoCamera({0, 0, -10}, 4);
        cam->backgroundColor = Color(0.1f, 0.15f, 0.3f, 1);
        auto* button = Sprite("ui/button", {-3, 2, 0}, Color::white);
        button->drawMode = SpriteDrawMode::Sliced;
        button->size = {1.8f, 0.9f};
        Sprite("shapes/circle", {0, 0, 0}, Color(0.9f, 0.2f, 0.2f, 1), 0);
        Sprite("shapes/star", {0.6f, 0.4f, 0}, Color::white, 1);
        Sprite("shapes/ring", {3, 2, 0}, Color(0.2f, 0.9f, 0.4f, 0.8f));
        Sprite("shapes/triangle", {3, -2, 0}, Color::yellow);
        if (withCube) {
            auto* cube = Cube({-3, -2, 2}, Color(0.8f, 0.8f, 0.8f, 1));
            cube->transform()->set_eulerAngles({30, 45, 0});
            cube->transform()->set_localScale({1.5f, 1.5f, 1.5f});
        }
        Object("sun")->AddComponent<Light>()->transform()->set_eulerAngles({50, -30, 0});
        auto* line = Object("line")->AddComponent<LineRenderer>();
        line->positions = {{-5, -3.6f, 0}, {5, -3.2f, 0}};
        line->startColor = Color::cyan, line->endColor = Color::magenta;
        auto* text = Object("label", {-1.2f, 3.6f, 0})->AddComponent<TextMesh>();
        text->text = "Golden";
        text->fontSize = 12;
        text->characterSize = 0.6f;
    }

    testing::Harness h;
};

}  // namespace engine::render_test
