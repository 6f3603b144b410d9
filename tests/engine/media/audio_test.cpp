/*
 * Covers audio sources, mixer groups, the listener volume, clips described in scene data and the
 * routine that sums voices into samples. Most tests advance a world in steps of 0.1 s and check
 * positions and gains, so no sound device takes part. A source lists its current voices with its
 * own volume and mixer gain applied; the audio system adds the listener volume when it hands the
 * mix to the output. That listener volume is global and survives a scene load.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/install.h"
#include "engine/audio/voice_mixer.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InstallAudio(h.world());
        h.dt = 0.1f;
    }
    // The object is inactive while the fields are set, so that playOnAwake and the clip are in
    // place when activation acts on them.
    AudioSource* Source(AudioClipPtr clip, bool playOnAwake = false) {
        GameObject* g = h.world().CreateObject("Sound");
        g->SetActive(false);
        auto* s = g->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        s->playOnAwake = playOnAwake;
        g->SetActive(true);
        return s;
    }
    engine::testing::Harness h;
};

// Playback follows real time, so a time scale of 0 still ends a 1 s clip after 10 frames of 0.1 s.
// Pitch does count: at 2 the clip ends after 5 frames, and one frame earlier the position is 0.1 *
// 2 * 4 = 0.8 s.
TEST_F(AudioTest, PlaybackEndsInRealTimeTimesPitchWhateverTheTimeScale) {
    struct Case {
        float timeScale;
        float pitch;
        int framesToEnd;  // of 0.1 s each, for a 1 s clip
    } cases[] = {{1, 1, 10}, {0, 1, 10}, {0.25f, 1, 10}, {1, 2, 5}};
    for (const Case& c : cases) {
        h.world().SetTimeScale(c.timeScale);
        AudioSource* s = Source(AudioClip::Tone("beep", 440, 1.0f));
        s->pitch = c.pitch;
        s->Play();
        h.Step(c.framesToEnd - 1);
        EXPECT_TRUE(s->isPlaying()) << c.timeScale << " " << c.pitch;
        EXPECT_NEAR(s->time(), 0.1f * c.pitch * (c.framesToEnd - 1), 1e-4);
        h.Step();
        EXPECT_FALSE(s->isPlaying()) << c.timeScale << " " << c.pitch;
    }
}

TEST_F(AudioTest, LoopingPausingAndDeactivation) {
    AudioSource* s = Source(AudioClip::Tone("loop", 220, 0.5f));
    s->loop = true;
    s->Play();
    h.Step(7);
    EXPECT_TRUE(s->isPlaying());
    // Seven frames make 0.7 s, which wraps around the 0.5 s clip to 0.2 s.
    EXPECT_NEAR(s->time(), 0.2f, 1e-4);
    s->Pause();
    h.Step(3);
    // A paused source does not count as playing but keeps its position.
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2f, 1e-4);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());

    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    // Deactivation goes back to the start, whereas Pause kept the position.
    EXPECT_EQ(s->time(), 0.0f);
    // playOnAwake plays again when the source becomes active and enabled.
    s->playOnAwake = true;
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    s->set_enabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // a disabled source cannot play
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndEndOnTheirOwn) {
    AudioSource* s = Source(nullptr);
    s->PlayOneShot(AudioClip::Tone("a", 440, 0.3f), 0.5f);
    s->PlayOneShot(AudioClip::Tone("b", 440, 0.55f));
    // A missing clip is logged and adds no voice, so two voices are expected below.
    s->PlayOneShot(nullptr);
    EXPECT_TRUE(h.Logged("PlayOneShot without a clip"));
    EXPECT_TRUE(s->isPlaying());
    std::vector<AudioSource::Voice> voices;
    s->CollectVoices(voices);
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_FLOAT_EQ(voices[0].gain, 0.5f);
    // After 0.4 s the 0.3 s shot is over and the 0.55 s one goes on; two more frames end that one
    // too.
    h.Step(4);
    voices.clear();
    s->CollectVoices(voices);
    EXPECT_EQ(voices.size(), 1u);
    EXPECT_TRUE(s->isPlaying());
    h.Step(2);
    EXPECT_FALSE(s->isPlaying());
}

// What the output gets each frame is every source's voices in order, the
// silent ones skipped: asked of each source directly, the same list comes out.
TEST_F(AudioTest, TheMixHandedToTheOutputHasEverySourcesVoicesInOrder) {
    // Stands in for a sound device and copies what it is given. It writes through a pointer
    // because the audio system takes ownership of the output.
    struct Recording : AudioOutput {
        std::vector<std::vector<AudioSource::Voice>>* frames;
        void Submit(const std::vector<AudioSource::Voice>& voices) override { frames->push_back(voices); }
    };
    std::vector<std::vector<AudioSource::Voice>> frames;
    auto out = std::make_unique<Recording>();
    out->frames = &frames;
    AudioSystem::Of(&h.world())->SetOutput(std::move(out));
    AudioListener::set_volume(0.5f);

    // The five sources cover different states: idle at first, playing a clip, playing only a
    // one-shot, muted, and paused.
    std::vector<AudioSource*> sources = {Source(nullptr), Source(AudioClip::Tone("clip", 440, 0.65f)),
                                         Source(nullptr), Source(AudioClip::Tone("muted", 440, 1)),
                                         Source(AudioClip::Tone("paused", 440, 1))};
    sources[1]->Play();
    sources[2]->PlayOneShot(AudioClip::Tone("shot", 440, 0.25f), 0.5f);
    sources[3]->mute = true;
    sources[3]->Play();
    sources[4]->Play();
    sources[4]->Pause();
    for (int frame = 0; frame < 14; ++frame) {
        SCOPED_TRACE(frame);
        if (frame == 3) sources[0]->PlayOneShot(AudioClip::Tone("late", 440, 0.2f));
        if (frame == 5) sources[4]->UnPause();
        // All silent for a while, then one plays again.
        if (frame == 8) {
            // Stopping every source removes one-shots and clips alike, so the mix stays empty
            // until the play at frame 11.
            for (AudioSource* s : sources) s->Stop();
        }
        if (frame == 11) sources[1]->Play();
        frames.clear();
        h.Step();
        std::vector<AudioSource::Voice> expected;
        // Asked after the step, and in the order in which the sources were created, which is the
        // order the output must follow.
        for (AudioSource* s : sources) s->CollectVoices(expected);
        // The output is called exactly once per frame, also when there is nothing to play.
        ASSERT_EQ(frames.size(), 1u);
        ASSERT_EQ(frames[0].size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(frames[0][i].id, expected[i].id);
            EXPECT_EQ(frames[0][i].clip, expected[i].clip);
            EXPECT_EQ(frames[0][i].position, expected[i].position);
            // CollectVoices leaves out the listener volume, so the 0.5 set above appears only in
            // the submitted gain.
            EXPECT_EQ(frames[0][i].gain, expected[i].gain * 0.5f);
        }
        // Makes sure that the comparison is not passing on empty lists. By frame 6 the 0.65 s clip
        // has ended, and the source resumed at frame 5 is the one heard.
        if (frame == 3 || frame == 6 || frame == 11) {
            EXPECT_FALSE(expected.empty());
        }
        if (frame == 3) {
            EXPECT_EQ(expected.size(), 2u);  // the first source's late one-shot, then the second's clip
        }
        if (frame == 9) {
            EXPECT_TRUE(expected.empty());
        }
    }
    // The volume is global and would otherwise halve the gain in later tests.
    AudioListener::set_volume(1);
}

TEST_F(AudioTest, MixerParametersInDecibelsAndTheListenerVolumeScaleTheMix) {
    AudioMixerPtr mixer = AudioSystem::Of(&h.world())->Mixer("Main");
    AudioSource* s = Source(AudioClip::Tone("fx", 440, 1.0f));
    s->outputAudioMixerGroup = mixer->Group("Sound");
    s->volume = 0.8f;
    s->Play();
    // Returns -1 when the source has no voice, which keeps that case apart from a voice with gain
    // 0.
    auto gain = [&] {
        std::vector<AudioSource::Voice> v;
        s->CollectVoices(v);
        return v.empty() ? -1.0f : v[0].gain;
    };
    EXPECT_FLOAT_EQ(gain(), 0.8f);
    EXPECT_TRUE(mixer->SetFloat("SoundVolume", -80));
    // -80 dB is treated as full silence; the plain formula would leave a factor of 0.0001.
    EXPECT_EQ(gain(), 0.0f);
    EXPECT_TRUE(mixer->SetFloat("SoundVolume", 0));
    EXPECT_TRUE(mixer->SetFloat("MasterVolume", -6.0206f));
    // The master applies on top of the group: -6.0206 dB is a factor of 0.5, so 0.8 * 1 * 0.5
    // gives 0.4.
    EXPECT_NEAR(gain(), 0.4f, 1e-4);
    // Starts at a value other than the expected 0, so the check shows that GetFloat wrote to it.
    float db = 1;
    EXPECT_TRUE(mixer->GetFloat("SoundVolume", db));
    EXPECT_EQ(db, 0.0f);
    // A parameter the mixer does not know is refused.
    EXPECT_FALSE(mixer->SetFloat("Loudness", 0));

    AudioListener::set_volume(0);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    AudioListener::set_volume(7);
    // Values above 1 are clamped, so 7 is stored as 1.
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    // Held across scene loads.
    AudioListener::set_volume(0.5f);
    h.AddScene("Other", R"({"objects": []})");
    ASSERT_TRUE(h.LoadScene("Other"));
    EXPECT_EQ(AudioListener::volume(), 0.5f);
}

// Scene data may give a clip as a name or as an object describing a tone, and a group as
// "mixer/group". Values of the wrong type leave the field empty without failing the scene.
TEST_F(AudioTest, ScenesNameClipsAndGroups) {
    h.AddScene("Sounds", R"({"objects": [{"id": 1, "name": "Music", "components": [
        {"type": "AudioSource", "fields": {"clip": "NoSuchFile", "loop": true, "volume": 0.5,
                                           "outputAudioMixerGroup": "Main/Music"}}]},
        {"id": 2, "name": "Tone", "components": [
        {"type": "AudioSource", "fields": {"clip": {"name": "Ping", "tone": 880, "length": 2}, "playOnAwake": false}}]},
        {"id": 3, "name": "Bad", "components": [
        {"type": "AudioSource", "fields": {"clip": 12, "outputAudioMixerGroup": ["x"]}}]}]})");
    ASSERT_TRUE(h.LoadScene("Sounds"));
    auto* music = h.world().Find("Music")->GetComponent<AudioSource>();
    ASSERT_TRUE(music->clip);
    EXPECT_EQ(music->clip->name(), "NoSuchFile");  // no file: a short tone stands in
    // The scene does not set playOnAwake here, so the source plays by default once loaded.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->outputAudioMixerGroup->name(), "Music");
    auto* tone = h.world().Find("Tone")->GetComponent<AudioSource>();
    EXPECT_FLOAT_EQ(tone->clip->length(), 2.0f);
    EXPECT_FALSE(tone->isPlaying());
    auto* bad = h.world().Find("Bad")->GetComponent<AudioSource>();
    EXPECT_FALSE(bad->clip);
    EXPECT_FALSE(bad->outputAudioMixerGroup);
    // Bytes that are not a WAV file give a null clip.
    EXPECT_FALSE(AudioClip::DecodeWav("junk", {1, 2, 3, 4}));
}

// The clip has 4 samples at a rate of 4, so it lasts 1 s. The second voice starts at 0.5 s and has
// 2 samples left. The output is 6 frames of two interleaved channels, so out[4] is the left sample
// of frame 2 and out[10] that of frame 5.
TEST(VoiceMixerTest, SumsVoicesAndEndsThemAtTheClipEnd) {
    auto clip = std::make_shared<AudioClip>("ramp", std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}, 4);
    std::vector<AudioSource::Voice> voices{{1, clip, 0.0, 1.0f, 1.0f, false},
                                           {2, clip, 0.5, 1.0f, 1.0f, false}};
    float out[12] = {};
    MixVoices(voices, out, 6, 4);
    EXPECT_FLOAT_EQ(out[0], 1.0f);   // both play
    EXPECT_FLOAT_EQ(out[4], 0.5f);   // the second ended after two frames
    EXPECT_FLOAT_EQ(out[10], 0.0f);  // both ended
    // A negative position marks a voice that has ended.
    EXPECT_LT(voices[0].position, 0);
}

}  // namespace

namespace {

// Tone fields are checked one at a time: a bad one is logged and replaced by its default, while
// good ones beside it are kept. Clip C loses its negative tone but keeps its length of 0.5 s.
TEST(AudioContent, ABadToneIsLoggedAndReplacedByTheDefaultOne) {
    engine::testing::Harness h;
    InstallAudio(h.world());
    h.AddScene("Tones", R"({"objects": [
        {"name": "A", "components": [{"type": "AudioSource", "fields": {"clip": {"name": 5, "tone": "high"}}}]},
        {"name": "B", "components": [{"type": "AudioSource", "fields": {"clip": {"name": "b", "length": 1e30}}}]},
        {"name": "C", "components": [{"type": "AudioSource", "fields": {"clip": {"name": "c", "tone": -5, "length": 0.5}}}]}]})");
    ASSERT_TRUE(h.LoadScene("Tones"));
    auto clip = [&](const char* name) { return h.world().Find(name)->GetComponent<AudioSource>()->clip; };
    ASSERT_TRUE(clip("A"));
    EXPECT_EQ(clip("A")->name(), "Tone");
    // The message names the scene, object, component and field, so the author of the content can
    // find the entry.
    EXPECT_TRUE(h.Logged("Skipped a tone name that is not a string at scene Tones:A.AudioSource.clip"));
    ASSERT_TRUE(clip("B"));
    // A length of 1e30 s could not be held as samples, so the default of 0.25 s is used.
    EXPECT_FLOAT_EQ(clip("B")->length(), 0.25f);
    EXPECT_TRUE(h.Logged("Skipped a tone length"));
    ASSERT_TRUE(clip("C"));
    EXPECT_FLOAT_EQ(clip("C")->length(), 0.5f);
    EXPECT_TRUE(h.Logged("Skipped a tone tone"));
}

}  // namespace

// Clips made with the same pitch and length share one sample buffer, whatever their names.
// ForgetTones drops the stored buffers but not the clips' hold on them, so older clips stay valid.
TEST(AudioClipTones, ClipsOfOneToneShareTheirSamplesAndOutliveForgetting) {
    AudioClipPtr a = AudioClip::Tone("a", 523.25f, 0.4f);
    AudioClipPtr b = AudioClip::Tone("b", 523.25f, 0.4f);
    AudioClipPtr other = AudioClip::Tone("c", 523.25f, 0.5f);
    EXPECT_EQ(a->data().data(), b->data().data());
    EXPECT_NE(a->data().data(), other->data().data());
    EXPECT_EQ(a->name(), "a");
    EXPECT_EQ(b->name(), "b");

    // A copy rather than a reference, so the later comparisons do not depend on the buffer being
    // tested.
    const std::vector<float> before = a->data();
    AudioClip::ForgetTones();
    AudioClipPtr again = AudioClip::Tone("again", 523.25f, 0.4f);
    // Made anew, the same samples; the older clips still hold theirs.
    EXPECT_NE(again->data().data(), a->data().data());
    EXPECT_EQ(again->data(), before);
    EXPECT_EQ(a->data(), before);
    EXPECT_EQ(a->samples(), static_cast<int>(before.size()));
}
