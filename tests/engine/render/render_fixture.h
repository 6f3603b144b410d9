#pragma once
// A harness with the render module installed, and helpers that build small
// scenes in code.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/install.h"
#include "engine/testing/harness.h"

namespace engine::render_test {

class RenderTest : public ::testing::Test {
  protected:
    RenderTest() {
        InstallRender(h.world());
        h.world().input().screen.width = 200;
        h.world().input().screen.height = 100;
    }

    GameObject* Object(const std::string& name, Vector3 position = {}) {
        GameObject* g = h.world().CreateObject(name);
        g->transform()->set_position(position);
        return g;
    }
    Camera* OrthoCamera(Vector3 position = {0, 0, -10}, float size = 5) {
        GameObject* g = Object("Camera", position);
        g->set_tag("MainCamera");
        auto* c = g->AddComponent<Camera>();
        c->orthographic = true;
        c->orthographicSize = size;
        return c;
    }

    testing::Harness h;
};

}  // namespace engine::render_test
