#pragma once
// A harness with the animation and tween modules installed and helpers that
// put a controller written as JSON on a fresh object.
#include <gtest/gtest.h>

#include <string>

#include "anim_probe.h"
#include "engine/anim/animator.h"
#include "engine/anim/controller_json.h"
#include "engine/anim/install.h"
#include "engine/testing/harness.h"
#include "engine/tween/install.h"

namespace animtest {

class AnimFixture : public ::testing::Test {
  protected:
    AnimFixture() {
        RegisterProbeTypes();
        engine::InstallAnim(w);
        engine::InstallTween(w);
        Received().clear();
        ReceivedFrames().clear();
    }

    // An object named `name` with an EventLog, a Gauge and an Animator running `json`.
    engine::Animator* Animated(const std::string& json, const std::string& name = "Hero") {
        auto ctrl = engine::ParseController(json, name);
        EXPECT_TRUE(ctrl) << "controller did not parse";
        engine::GameObject* g = w.CreateObject(name);
        g->AddComponent<EventLog>();
        g->AddComponent<Gauge>();
        auto* a = g->AddComponent<engine::Animator>();
        a->set_runtimeAnimatorController(ctrl);
        return a;
    }

    engine::testing::Harness h;
    engine::World& w = h.world();
};

}  // namespace animtest
