// A seeded race replays bit for bit: the racers' poses and distances of
// every frame, and every object's pose now and then, fold into one
// fingerprint recorded from a known-good run. Caches and skips in the
// engine's frame or the race's code must leave it as it is; a change to how
// the race plays on purpose records it again (the test prints the new one).
#include <cstdint>
#include <cstring>
#include <ostream>

#include "engine/core/transform.h"
#include "games/race/race_rules.h"
#include "tests/games/race/race_scene_fixture.h"

namespace race::testing {
namespace {

class Fingerprint {
public:
    template <typename V>
    void Add(const V& value) {
        unsigned char bytes[sizeof(V)];
        std::memcpy(bytes, &value, sizeof(V));
        for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 1099511628211ull;
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 1469598103934665603ull;
};

void AddRacers(Fingerprint& f) {
    for (auto& a : GamePlayManager::Instance->GetActiveActors()) {
        if (!a) continue;
        const engine::Transform* t = a->transform();
        f.Add(t->position());
        f.Add(t->rotation());
        f.Add(a->CurrentDistanceInStage);
        f.Add(a->CurrentStageIndex);
        f.Add(a->IsActive);
        f.Add(a->IsLevelCompleted);
    }
}

void AddEveryObject(engine::World& world, Fingerprint& f) {
    world.ForEachObject([&](engine::GameObject* g) {
        f.Add(g->transform()->localToWorldMatrix());
        f.Add(g->activeSelf());
        return true;
    }, true);
}

struct ReplayCase {
    const char* name;
    int opponents;
    int holdFrames, releaseFrames;  // the player's rhythm; 0 release: held
    uint64_t recorded;
};
void PrintTo(const ReplayCase& c, std::ostream* out) { *out << c.name; }

class RaceReplay : public RaceScene, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(RaceReplay, MatchesTheRecordedRun) {
    const ReplayCase& c = GetParam();
    // The names handed out in earlier races of this process change how many
    // draws a new name takes from the seeded random source.
    FakeNicknames::nameIndexes.clear();
    GamePlayManager::OpponentCount = c.opponents;
    Open();
    StartRace();
    ASSERT_TRUE(GamePlayManager::Instance->isGameStarted);
    engine::World& world = harness.world();
    Fingerprint f;
    const int period = c.holdFrames + c.releaseFrames;
    int frame = 0;
    RunRace(60, [&](float) {
        AddRacers(f);
        if (frame % 30 == 0) AddEveryObject(world, f);
        const bool hold = c.releaseFrames == 0 || frame % period < c.holdFrames;
        ++frame;
        return hold;
    });
    AddRacers(f);
    AddEveryObject(world, f);
    f.Add(frame);
    EXPECT_EQ(f.value(), c.recorded) << "frames " << frame << ", fingerprint 0x" << std::hex << f.value()
                                     << "; " << Where();
}

INSTANTIATE_TEST_SUITE_P(Seeded, RaceReplay,
                         ::testing::Values(ReplayCase{"HeldAgainstOne", 1, 1, 0, 0x2cb635c82ad975daull},
                                           ReplayCase{"StopAndGoAgainstThree", 3, 50, 25, 0xfdc5ed08b43bb9c2ull}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace race::testing
