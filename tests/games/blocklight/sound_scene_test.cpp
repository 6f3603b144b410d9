// The sound manager and the arpeggio player as the scene makes them from
// their templates: effect lookup and the growing source pool, the music
// switches, and the notes of lit blocks.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/data/files.h"
#include "games/blocklight/arpeggio_player.h"
#include "games/blocklight/pelodu_sound_manager.h"
#include "games/blocklight/player_data.h"
#include "tests/games/blocklight/blocklight_world.h"

namespace blocklight {
namespace {

// Opens the scene for each test and undoes the switches afterwards. The data path is set before
// the scene opens, because the scene builds the sound objects from their templates. The list of
// played names and the player data are shared by the tests, so each test has to start from a known
// state.
class Sound : public ::testing::Test {
protected:
    Sound() {
        engine::Files::SetDataPath(w.h.dataDir());
        w.OpenScene();
        PeloduSoundManager::Played().clear();
    }
    // The switches are put back here and not at the end of a test, since a failed ASSERT leaves
    // the test body early and would keep sound or music off for the next one.
    ~Sound() override {
        PlayerData::Instance().set_soundEnabled(true);
        PlayerData::Instance().set_musicEnabled(true);
    }
    // A source counts as busy while its game object is active. That differs from the pool size,
    // which also includes idle sources.
    int Busy() const {
        int n = 0;
        for (const auto& s : PeloduSoundManager::Instance()->audioSources())
            if (s && s->gameObject()->activeSelf()) ++n;
        return n;
    }
    BlocklightWorld w;
};

TEST_F(Sound, EffectsAreFoundIgnoringCaseAndTheBusyPoolGrows) {
    PeloduSoundManager* m = PeloduSoundManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name(), "PeloduSoundManager");  // made from its template
    // Sounds from the start still hold sources; without this wait every count below would be too
    // high.
    w.h.Step(40);  // the start-up sounds finish
    ASSERT_EQ(Busy(), 0);
    ASSERT_EQ(m->audioSources().size(), static_cast<size_t>(PeloduSoundManager::kStartSources));

    PeloduSoundManager::PlaySound("no such sound");
    EXPECT_TRUE(w.h.Logged("No clipData with name no such sound"));
    // The name recorded is the spelling of the clip data, not that of the caller.
    PeloduSoundManager::PlaySound("jUMP");
    ASSERT_EQ(PeloduSoundManager::Played().size(), 1u);
    EXPECT_EQ(PeloduSoundManager::Played()[0], "Jump");
    EXPECT_EQ(Busy(), 1);

    // An entry can exist without a clip. It is found, logged and takes no source, so the busy
    // count stays at 1.
    m->clipData.push_back(AudioData{"Hollow", nullptr, 1});
    PeloduSoundManager::PlaySound("hollow");
    EXPECT_TRUE(w.h.Logged("No audioclip in clipData: Hollow"));
    EXPECT_EQ(Busy(), 1);

    // No step runs between these calls, so the Jump from above is still playing: 1 + 10 = 11 busy
    // sources.
    for (int i = 0; i < 10; ++i) PeloduSoundManager::PlaySound("WinnerJingle");
    EXPECT_EQ(Busy(), 11);
    EXPECT_EQ(m->audioSources().size(), 11u);  // the eleventh source was made
    w.h.StepSeconds(1);
    EXPECT_EQ(Busy(), 0);  // each freed itself once its clip ended
    // The pool keeps its grown size, so the extra source stays for later sounds.
    EXPECT_EQ(m->audioSources().size(), 11u);

    PlayerData::Instance().set_soundEnabled(false);
    PeloduSoundManager::PlaySound("Jump");
    EXPECT_EQ(Busy(), 0);
}

TEST_F(Sound, MusicSwitchesStopAndRestartTheTrack) {
    engine::AudioSource* music = PeloduSoundManager::Instance()->musicSource();
    ASSERT_TRUE(music->clip);
    EXPECT_EQ(music->clip->name(), "BGMusic");
    EXPECT_TRUE(music->loop);
    // Moves the track away from its start, so that the 0 expected further down proves a restart
    // and not a resume.
    w.h.StepSeconds(1);
    EXPECT_GT(music->time(), 0.5f);

    PlayerData::Instance().set_musicEnabled(false);
    PeloduSoundManager::StopMusic();
    EXPECT_FALSE(music->isPlaying());
    PeloduSoundManager::PlayMusic("BGMusic");  // off: nothing starts
    EXPECT_FALSE(music->isPlaying());

    PlayerData::Instance().set_musicEnabled(true);
    PeloduSoundManager::PlayMusic("bgmusic");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->time(), 0);

    PeloduSoundManager::TogglePauseMusic(true);
    EXPECT_FALSE(music->isPlaying());
    PeloduSoundManager::TogglePauseMusic(false);
    EXPECT_TRUE(music->isPlaying());

    PeloduSoundManager::PlayMusic("NoTrack");
    EXPECT_TRUE(w.h.Logged("No musicData with name NoTrack"));
}

TEST_F(Sound, LitBlocksPlayTheChordOfTheMusicPosition) {
    ArpeggioPlayer* arp = ArpeggioPlayer::Instance();
    ASSERT_NE(arp, nullptr);
    EXPECT_EQ(arp->gameObject()->name(), "ArpeggioPlayer");
    ASSERT_EQ(arp->chords.size(), 3u);
    for (const Chord& c : arp->chords) EXPECT_EQ(c.notes.size(), 4u);

    engine::AudioSource* music = PeloduSoundManager::Instance()->musicSource();
    ASSERT_TRUE(music->clip);
    float third = music->clip->length() / 3;
    // The clip is shared equally by three chords. One and a half thirds is the middle of the
    // second, so a small rounding error cannot tip it into a neighbour.
    music->set_time(third * 1.5f);  // the second chord
    ArpeggioPlayer::PlayKey();
    ASSERT_EQ(PeloduSoundManager::Played().size(), 1u);
    // PlayKey has already moved the counter on, so the note just played is one before it.
    EXPECT_EQ(PeloduSoundManager::Played()[0], arp->chords[1].notes[arp->counters().noteCounter - 1]);
    EXPECT_EQ(arp->counters().chordIndex, 1);

    // Sound off: silent, but the melody still advances.
    PlayerData::Instance().set_soundEnabled(false);
    // The counter is compared with its own earlier value, as only the step of one matters here.
    int before = arp->counters().noteCounter;
    ArpeggioPlayer::PlayKey();
    EXPECT_EQ(PeloduSoundManager::Played().size(), 1u);
    EXPECT_EQ(arp->counters().noteCounter, before + 1);

    // No music clip (music off since launch): the first chord, and lighting goes on.
    PlayerData::Instance().set_soundEnabled(true);
    music->Stop();
    // Without a clip there is no length to divide, and the chord index has to drop from 1 back to
    // 0.
    music->clip = nullptr;
    ArpeggioPlayer::PlayKey();
    EXPECT_EQ(arp->counters().chordIndex, 0);
    EXPECT_EQ(PeloduSoundManager::Played().size(), 2u);
}

TEST_F(Sound, LightingABlockPlaysANote) {
    w.StartLevel(0);
    // Cleared after the level starts, so only sounds from the replay are searched.
    PeloduSoundManager::Played().clear();
    ReplayResult r = w.Replay(ReadTaps(SolutionPath(1)));
    // A replay that stops early could light no block, so the win is required before the notes are
    // judged.
    ASSERT_EQ(r.outcome, Outcome::Won);
    bool note = false;
    // A note of whichever chord is accepted, so the result does not depend on where the music
    // stands.
    for (const std::string& s : PeloduSoundManager::Played())
        for (const Chord& c : ArpeggioPlayer::Instance()->chords)
            for (const std::string& n : c.notes) note = note || s == n;
    EXPECT_TRUE(note);
}

}  // namespace
}  // namespace blocklight
