// One-shot sounds: the same-frame repeat filter, the lifetime of the sound
// object, and scenes without a camera.
#include <gtest/gtest.h>

#include "engine/all/install_all.h"
#include "engine/audio/audio_clip.h"
#include "engine/testing/harness.h"
#include "toolkit/audio_player.h"
#include "toolkit/install.h"
#include "toolkit/sound_on_click.h"

namespace toolkit {
namespace {

// Counts the objects whose name starts with "Audio: "; rfind from position 0 can match only at the
// start. The callback returns true to keep the walk going.
int SoundObjects(engine::World& w) {
    int n = 0;
    w.ForEachObject([&](engine::GameObject* o) {
        if (o->name().rfind("Audio: ", 0) == 0) ++n;
        return true;
    }, true);
    return n;
}

class AudioPlayerTest : public ::testing::Test {
  protected:
    // The component types are installed before a scene is loaded, since the scenes name them as
    // text. Each test loads the scene it needs, with or without a camera.
    AudioPlayerTest() {
        engine::InstallEngineModules(h.world());
        Install();
        h.AddScene("WithCamera", R"({"objects": [{"id": 1, "name": "Main Camera", "tag": "MainCamera",
            "components": [{"type": "Camera"}]}]})");
        h.AddScene("NoCamera", R"({"objects": [{"id": 1, "name": "Nothing"},
            {"id": 2, "name": "Click", "components": [{"type": "Button"}, {"type": "USoundOnClick"}]}]})");
        a = engine::AudioClip::Tone("A", 440, 1.2f);
        b = engine::AudioClip::Tone("B", 660, 0.5f);
    }
    engine::testing::Harness h;
    engine::AudioClipPtr a, b;
};

TEST_F(AudioPlayerTest, ADirectRepeatInOneFrameIsDropped) {
    ASSERT_TRUE(h.LoadScene("WithCamera"));
    AudioPlayer* player = AudioPlayer::GetOrCreateInstance();
    EXPECT_NE(player->Play(a), nullptr);
    EXPECT_EQ(player->Play(a), nullptr);
    EXPECT_EQ(SoundObjects(h.world()), 1);
    h.Step();
    // The step ends the frame, so the same clip may play again. The next two calls pass in one
    // frame because b stands between the two plays of a, which makes 1 + 3 = 4 objects, the first
    // still living.
    EXPECT_NE(player->Play(a), nullptr);
    EXPECT_NE(player->Play(b), nullptr);
    EXPECT_NE(player->Play(a), nullptr);
    EXPECT_EQ(SoundObjects(h.world()), 4);
}

TEST_F(AudioPlayerTest, TheSoundObjectGoesAfterTheClipAtTheTimeScale) {
    ASSERT_TRUE(h.LoadScene("WithCamera"));
    h.world().SetTimeScale(0.5f);
    AudioPlayer::GetOrCreateInstance()->Play(a);  // 1.2 s x 0.5 of scaled time
    // The object lives for 0.6 s of scaled time, which at scale 0.5 is the clip's real 1.2 s.
    // After 1.0 s only 0.5 has passed; after 1.5 s it is 0.75 and the object is gone.
    h.StepSeconds(1.0f);  // 0.5 s of scaled time
    EXPECT_EQ(SoundObjects(h.world()), 1);
    h.StepSeconds(0.5f);
    EXPECT_EQ(SoundObjects(h.world()), 0);
}

TEST_F(AudioPlayerTest, NoCameraPlaysNothingAndLogs) {
    ASSERT_TRUE(h.LoadScene("NoCamera"));
    AudioPlayer* player = AudioPlayer::GetOrCreateInstance();
    EXPECT_EQ(player->Play(a), nullptr);
    EXPECT_EQ(player->PlayLoop(a), nullptr);
    // One line from Play and one from PlayLoop.
    EXPECT_EQ(h.LogCount("Main Camera destroyed !!! Cannot play sound !!!"), 2);
    EXPECT_EQ(player->Play(nullptr, engine::Vector3{}), nullptr);
    EXPECT_TRUE(h.Logged("Error! AudioClip = null"));
    EXPECT_EQ(SoundObjects(h.world()), 0);
}

TEST_F(AudioPlayerTest, AClickWithoutASoundManagerPlaysNothing) {
    ASSERT_TRUE(h.LoadScene("NoCamera"));
    // Calls the click handler directly, so no pointer input is needed; the missing manager must
    // end in a log line.
    h.world().Find("Click")->GetComponent<USoundOnClick>()->OnClickAction();
    EXPECT_TRUE(h.Logged("Not found instance of SINGLETON object!!!"));
    EXPECT_EQ(SoundObjects(h.world()), 0);
}

TEST_F(AudioPlayerTest, TheKeptPlayerFindsTheNextScenesCamera) {
    ASSERT_TRUE(h.LoadScene("NoCamera"));
    AudioPlayer* player = AudioPlayer::GetOrCreateInstance();
    ASSERT_TRUE(h.LoadScene("WithCamera"));
    // The player made without a camera survives the scene change as the same object, so it must
    // look for the camera again instead of relying on what it found earlier.
    EXPECT_EQ(AudioPlayer::GetOrCreateInstance(), player);
    EXPECT_NE(player->Play(a), nullptr);
}

}  // namespace
}  // namespace toolkit
