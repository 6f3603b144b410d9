// The sound manager: sequences, layers, routing to sources, mute, and the
// sound assets read from content files.
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio_source.h"
#include "engine/audio/install.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/harness.h"
#include "framework/install.h"
#include "framework/sound/audio_manager.h"

namespace UniSound {
namespace {

// The first tests work on sequences built in memory and check which entry comes next and how its
// open fields are filled. The next fixture adds sound assets as JSON content and loads them
// through Resources, and the last builds a manager with two named sources on top of it. There a
// request goes from a name, a command or a component through the manager to an audio source, whose
// state the tests read back.
engine::AudioClipPtr Clip(const std::string& name) { return engine::AudioClip::Tone(name, 440, 0.2f); }

SoundSequence SequenceOf(ESoundSequenceType type, int count) {
    SoundSequence s;
    s.sequenceType = type;
    // A new sequence may already hold an entry, so the list is cleared to make the count exact,
    // including a count of zero.
    s.sounds.clear();
    for (int i = 0; i < count; ++i) {
        SoundSequenceEntry e;
        e.sound.audioClip = Clip("c" + std::to_string(i));
        s.sounds.push_back(e);
    }
    return s;
}

TEST(SoundSequenceTest, SequentialStartsAtTheSecondEntryAndWraps) {
    SoundSequence s = SequenceOf(ESoundSequenceType::Sequential, 3);
    std::vector<std::string> played;
    for (int i = 0; i < 4; ++i) played.push_back(s.NextPlaySoundCommand().audioClip->name());
    // The index moves before it is used, so the first call gives c1 and c0 comes only after the
    // wrap.
    EXPECT_EQ(played, (std::vector<std::string>{"c1", "c2", "c0", "c1"}));
    EXPECT_EQ(s.LastPlaySoundCommand().audioClip->name(), "c1");
}

TEST(SoundSequenceTest, ShufflePlaysEveryEntryOncePerRun) {
    // The fixed seed makes the shuffles the same on each run of the test.
    engine::testing::Harness h(7);
    SoundSequence s = SequenceOf(ESoundSequenceType::Shuffle, 3);
    for (int run = 0; run < 5; ++run) {
        std::set<int> seen;
        // Three draws giving three different indices means no entry repeats inside a run. The
        // check covers each run alone, not the step from one run to the next.
        for (int i = 0; i < 3; ++i) seen.insert(s.GetNextAudioClipIndex());
        EXPECT_EQ(seen.size(), 3u) << "run " << run;
    }
}

TEST(SoundSequenceTest, AnEmptySequencePlaysNothing) {
    for (auto type : {ESoundSequenceType::Sequential, ESoundSequenceType::Shuffle, ESoundSequenceType::Random}) {
        SoundSequence s = SequenceOf(type, 0);
        EXPECT_EQ(s.GetNextAudioClipIndex(), -1);
        // The call still returns a command for an empty list, but one without a clip.
        EXPECT_EQ(s.NextPlaySoundCommand().audioClip, nullptr);
    }
}

TEST(SoundSequenceTest, TheSequenceFillsWhatItsEntryLeftOpen) {
    auto layer = std::make_shared<SoundLayer>();
    layer->volume = 0.5f;
    SoundSequence s = SequenceOf(ESoundSequenceType::Sequential, 2);
    s.audioSourceName = "Music";
    s.soundLayer = layer;
    s.masterVolume = 0.5f;
    s.sounds[0].sound.audioSourceName = "Effects";
    s.sounds[0].sound.volume = 0.8f;
    // Playing starts at the second entry, which left everything open. It takes the sequence's
    // source and layer, its volume becomes the master volume 0.5, and Volume() adds the layer: 0.5
    // x 0.5 = 0.25.
    PlaySoundCommand& second = s.NextPlaySoundCommand();
    EXPECT_EQ(second.audioSourceName, "Music");
    EXPECT_EQ(second.soundlayer, layer);
    EXPECT_FLOAT_EQ(second.volume, 0.5f);
    EXPECT_FLOAT_EQ(second.Volume(), 0.25f);
    PlaySoundCommand& first = s.NextPlaySoundCommand();
    // The first entry keeps its own source name, since the sequence only fills gaps. Volume is
    // multiplied, not replaced: 0.8 x 0.5 = 0.4.
    EXPECT_EQ(first.audioSourceName, "Effects");
    EXPECT_FLOAT_EQ(first.volume, 0.4f);
}

// The content includes deliberate loops, two layers that are each other's parent and an asset that
// falls back to itself, so that following the links has to stop by itself.
class SoundAssets : public ::testing::Test {
  protected:
    SoundAssets() {
        UniFramework::Install();
        engine::InstallAudio(h.world());
        h.scenes().AddData("Sound/Master", R"({"type": "SoundLayer", "volume": 0.5})");
        h.scenes().AddData("Sound/Effects", R"({"type": "SoundLayer", "volume": 0.5, "parent": "Sound/Master"})");
        h.scenes().AddData("Sound/LoopA", R"({"type": "SoundLayer", "parent": "Sound/LoopB"})");
        h.scenes().AddData("Sound/LoopB", R"({"type": "SoundLayer", "volume": 0.5, "parent": "Sound/LoopA"})");
        h.scenes().AddData("Sound/Hit", R"({"type": "SoundSequenceAsset", "soundSequence": {
            "sequenceType": "Sequential", "soundLayer": "Sound/Effects",
            "sounds": [{"sound": {"audioClip": "hit0"}}, {"sound": {"audioClip": "hit1", "volume": 0.8}}]}})");
        h.scenes().AddData("Sound/Fallback", R"({"type": "SoundSequenceAsset", "soundSequence": {
            "sounds": [{"sound": {"fallbackSoundAsset": "Sound/Hit"}}]}})");
        h.scenes().AddData("Sound/Loop", R"({"type": "SoundSequenceAsset", "soundSequence": {
            "sounds": [{"sound": {"fallbackSoundAsset": "Sound/Loop"}}]}})");
    }
    engine::testing::Harness h;
};

TEST_F(SoundAssets, ALayerMultipliesItsParentsVolumes) {
    auto effects = engine::Resources::Load<SoundLayer>("Sound/Effects");
    ASSERT_NE(effects, nullptr);
    // Effects at 0.5 times its parent Master at 0.5.
    EXPECT_FLOAT_EQ(effects->EffectiveVolume(), 0.25f);
    auto hit = std::dynamic_pointer_cast<SoundSequenceAsset>(engine::Resources::Load("Sound/Hit"));
    ASSERT_NE(hit, nullptr);
    PlaySoundCommand& c = hit->sound()->NextPlaySoundCommand();
    EXPECT_EQ(c.audioClip->name(), "hit1");
    // The entry's 0.8 times the effective layer volume 0.25 gives 0.2.
    EXPECT_FLOAT_EQ(c.Volume(), 0.2f);
}

TEST_F(SoundAssets, LoopsOfLayersAndFallbacksEndWithAWarning) {
    auto loop = engine::Resources::Load<SoundLayer>("Sound/LoopA");
    ASSERT_NE(loop, nullptr);
    // LoopA sets no volume and LoopB sets 0.5. Each counts once, because walking round again would
    // push the result below 0.5.
    EXPECT_FLOAT_EQ(loop->EffectiveVolume(), 0.5f);
    auto fallback = engine::Resources::Load<SoundAsset>("Sound/Fallback");
    ASSERT_NE(fallback, nullptr);
    // The only entry has no clip, so the command is taken from Hit, whose own sequence starts at
    // its second entry.
    EXPECT_EQ(fallback->sound()->NextPlaySoundCommand().audioClip->name(), "hit1");
    auto self = engine::Resources::Load<SoundAsset>("Sound/Loop");
    ASSERT_NE(self, nullptr);
    // The fallback leads back to the same asset, so the search gives up with a warning and a
    // command without a clip.
    EXPECT_EQ(self->sound()->NextPlaySoundCommand().audioClip, nullptr);
    EXPECT_TRUE(h.Logged("Sound fallback chain too deep"));
    // Shared assets that own each other would outlive the test.
    loop->parent->parent = nullptr;
    static_cast<SoundSequenceAsset&>(*self).soundSequence.sounds.clear();
}

class AudioManagerTest : public SoundAssets {
  protected:
    AudioManagerTest() {
        manager = MakeManager();
        main = MakeSource("Main");
        music = MakeSource("Music");
        manager->defaultSoundAudioSources = {engine::Handle<AudioSourceController>(main)};
    }
    AudioManager* MakeManager() {
        auto* go = h.world().CreateObject("Audio");
        // The manager starts up only after its list of sounds is filled.
        go->SetActive(false);
        auto* m = go->AddComponent<AudioManager>();
        m->soundAssetsCallableByName = {engine::Resources::Load<SoundAsset>("Sound/Hit")};
        go->SetActive(true);
        return m;
    }
    AudioSourceController* MakeSource(const std::string& name) {
        auto* go = h.world().CreateObject(name);
        auto* s = go->AddComponent<engine::AudioSource>();
        // Without this a source could start by itself, and isPlaying would no longer show what the
        // manager did.
        s->playOnAwake = false;
        return go->AddComponent<AudioSourceController>();
    }
    AudioManager* manager;
    AudioSourceController *main, *music;
};

TEST_F(AudioManagerTest, ANamedSoundPlaysOnTheDefaultSourceAndAMissingOneWarns) {
    // The sound is called by the last part of its content path, Hit, and not by Sound/Hit.
    manager->PlaySound("Hit", 1);
    EXPECT_TRUE(main->AudioSource()->isPlaying());
    EXPECT_FALSE(music->AudioSource()->isPlaying());
    manager->PlaySound("Nothing", 1);
    EXPECT_TRUE(h.Logged("Sound not found : Nothing"));
    manager->PlaySound(SoundAssetPtr(), 1);
    EXPECT_TRUE(h.Logged("SoundAsset null"));
}

TEST_F(AudioManagerTest, ACommandRoutesToItsSourceOrFallsBackToTheDefault) {
    PlaySoundCommand c;
    c.audioClip = Clip("x");
    c.audioSourceName = "Music";
    manager->PlaySound(c, 1);
    EXPECT_TRUE(music->AudioSource()->isPlaying());
    // Main must still be silent here, or the fallback check below would prove nothing.
    EXPECT_FALSE(main->AudioSource()->isPlaying());
    c.audioSourceName = "Radio";
    manager->PlaySound(c, 1);
    EXPECT_TRUE(h.Logged("Audio source controller : Radio not found."));
    EXPECT_TRUE(main->AudioSource()->isPlaying());
}

TEST_F(AudioManagerTest, MutedOneShotsAreDroppedAndSetAndPlayStartsSilently) {
    manager->SetMute(true);
    EXPECT_EQ(engine::Prefs::GetInt(AudioManager::kMuteKey), 1);
    manager->PlaySound(Clip("x"), 1.0f);
    // A muted one-shot is dropped altogether. A set-and-play command still starts, with its clip,
    // loop and volume in place, and only the source's mute keeps it quiet.
    EXPECT_FALSE(main->AudioSource()->isPlaying());
    PlaySoundCommand c;
    c.audioClip = Clip("theme");
    c.setAndPlay = true;
    c.loop = true;
    c.volume = 0.5f;
    manager->PlaySound(c, 1);
    h.Step();
    engine::AudioSource* s = main->AudioSource();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->clip->name(), "theme");
    EXPECT_TRUE(s->loop);
    EXPECT_TRUE(s->mute);
    EXPECT_FLOAT_EQ(s->volume, 0.5f);
}

TEST_F(AudioManagerTest, MuteIsRememberedByTheNextManager) {
    manager->SetMute(true);
    engine::Destroy(manager->gameObject());
    h.Step();
    // The instance has to be cleared when its object goes, or the next manager would be treated as
    // a duplicate.
    EXPECT_EQ(AudioManager::Instance(), nullptr);
    AudioManager* next = MakeManager();
    EXPECT_EQ(AudioManager::Instance(), next);
    // The new manager was never told to mute, so the value comes from the preferences.
    EXPECT_TRUE(next->Mute());
}

TEST_F(AudioManagerTest, ASecondManagerRemovesItselfAndTheFirstStays) {
    MakeManager();
    h.Step();
    EXPECT_EQ(AudioManager::Instance(), manager);
    EXPECT_TRUE(h.Logged("A singleton can only be instantiated once!"));
}

TEST_F(AudioManagerTest, AControllerWithATakenNameKeepsTheFirstRegistered) {
    AudioSourceController* twin = MakeSource("Music");
    EXPECT_TRUE(h.Logged("Audio source controller name taken : Music"));
    // Removing the twin must not take the name away from the controller that registered first.
    engine::Destroy(twin->gameObject());
    h.Step();
    EXPECT_EQ(manager->FindController("Music"), music);
}

TEST_F(AudioManagerTest, AnInvalidSoundOnClickWarns) {
    auto* click = main->gameObject()->AddComponent<PlaySoundOnClick>();
    // The property is still at its defaults, type Asset with no asset, so the click only logs a
    // warning.
    click->OnClick();
    EXPECT_TRUE(h.Logged("Sound not valid : [SoundProperty] Type : Asset Sound Asset : None"));
    click->sound.type = SoundProperty::EPropertyType::ByName;
    click->sound.soundName = "Hit";
    click->OnClick();
    EXPECT_TRUE(main->AudioSource()->isPlaying());
}

TEST_F(AudioManagerTest, AnAnimatedFlagPlaysOncePerRaise) {
    auto* ev = music->gameObject()->AddComponent<AnimationEvent_PlaySound>();
    ev->sound.type = SoundProperty::EPropertyType::ByName;
    ev->sound.soundName = "Hit";
    // The default source is switched to Music, the source this component sits beside.
    manager->defaultSoundAudioSources = {engine::Handle<AudioSourceController>(music)};
    ev->playSound = true;
    h.Step();
    EXPECT_TRUE(music->AudioSource()->isPlaying());
    // The asset is shared, so its last command reveals what the component played.
    auto* hit = engine::Resources::Load<SoundAsset>("Sound/Hit")->sound();
    EXPECT_EQ(hit->LastPlaySoundCommand().audioClip->name(), "hit1");
    // The flag stays up for three more frames. Playing again would have moved the sequence on to
    // hit0.
    h.Step(3);
    EXPECT_EQ(hit->LastPlaySoundCommand().audioClip->name(), "hit1");
    ev->playSound = false;
    h.Step();
    // Only lowering and raising the flag plays again, and the two-entry sequence wraps from hit1
    // to hit0.
    ev->playSound = true;
    h.Step();
    EXPECT_EQ(hit->LastPlaySoundCommand().audioClip->name(), "hit0");
}

}  // namespace
}  // namespace UniSound
