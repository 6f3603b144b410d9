/*
 * Checks that a game object accepts a single AudioListener, whether scene data can create one, and
 * that the volume belongs to the class rather than to a component.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/audio/install.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

TEST(AudioListenerComponent, OneListenerPerObjectAndTheVolumeStaysGlobal) {
    engine::testing::Harness h;
    InstallAudio(h.world());
    GameObject* camera = h.world().CreateObject("Main Camera");
    ASSERT_NE(camera->AddComponent<AudioListener>(), nullptr);
    // The second attempt returns null and logs a message, so callers must check the result.
    EXPECT_EQ(camera->AddComponent<AudioListener>(), nullptr);
    EXPECT_TRUE(h.Logged("already added"));
    AudioListener::set_volume(0.25f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
    // A scene names it like any component.
    h.AddScene("Heard", R"({"objects": [{"name": "Cam", "components": [{"type": "AudioListener"}]}]})");
    ASSERT_TRUE(h.LoadScene("Heard"));
    EXPECT_NE(h.world().Find("Cam")->GetComponent<AudioListener>(), nullptr);
}

}  // namespace
