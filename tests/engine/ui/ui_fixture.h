#pragma once
// A headless world with the UI installed and helpers to build overlay
// canvases in code. The screen is 540x960; an overlay canvas's centre is at
// (270, 480), so an element at anchoredPosition p sits at screen (270, 480) + p.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/install.h"
#include "engine/ui/rect_transform.h"

namespace engine::uitest {

class UiFixture : public ::testing::Test {
  protected:
    UiFixture() { InstallUi(world()); }

    World& world() { return harness.world(); }

    GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* go = world().CreateObject(name);
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return go;
    }

    // A centre-anchored element of `size` at `position` from its parent's centre.
    GameObject* MakeElement(const std::string& name, GameObject* parent, Vector2 position,
                            Vector2 size) {
        GameObject* go = world().CreateObject(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->set_sizeDelta(size);
        rt->set_anchoredPosition(position);
        return go;
    }

    static Vector2 Screen(Vector2 p) { return {270 + p.x, 480 + p.y}; }

    void Press(Vector2 at) {
        harness.TouchDown(0, at.x, at.y);
        harness.Step();
    }
    void MoveTo(Vector2 at) {
        harness.TouchMove(0, at.x, at.y);
        harness.Step();
    }
    void Release(Vector2 at) {
        harness.TouchUp(0, at.x, at.y);
        harness.Step();
    }
    void Tap(Vector2 at) {
        Press(at);
        Release(at);
    }

    testing::Harness harness;
};

}  // namespace engine::uitest
