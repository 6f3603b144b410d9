/*
 * Checks which trigger callbacks arrive, in what order and on which side. A trigger box without a
 * body stands at the origin, and recorders on it and on the moving object log what each receives.
 * Racer must run before racerLog is read, because it sets that pointer. RunPath then writes one
 * position per step, so the number of callbacks follows from the path.
 */
#include "tests/engine/physics/3d/physics3d_fixture.h"

namespace engine::test3d {
namespace {

using Kinds = std::vector<std::string>;

class TriggersTest : public Physics3DTest {
  protected:
    TriggersTest() {
        GameObject* road = Object("Road", {0, 0, 0});
        road->set_tag("FallingRoad");
        trigger = Box(road, {1, 2, 1}, true);
        roadLog = Recorder(road);
    }

    // A racer that follows a path by its transform, as spline movers do.
    GameObject* Racer(bool withBody) {
        GameObject* racer = Object("Racer", {-5, 0, 0});
        auto* capsule = racer->AddComponent<CapsuleCollider>();
        capsule->set_radius(0.3f);
        capsule->set_height(1.8f);
        // Without this body both colliders are static, and such a pair reports nothing.
        if (withBody) Body(racer, true);
        racerLog = Recorder(racer);
        return racer;
    }
    void RunPath(GameObject* racer, float from, float to) {
        // Steps of 0.25 add up without rounding error, so x meets every grid point and the end
        // value is included.
        for (float x = from; x <= to; x += 0.25f) {
            racer->transform()->set_position({x, 0, 0});
            h.Step();
        }
    }

    BoxCollider* trigger;
    ContactRecorder* roadLog;
    ContactRecorder* racerLog = nullptr;
};

TEST_F(TriggersTest, KinematicRacerEntersAndLeavesAStaticTriggerOnceEach) {
    GameObject* racer = Racer(true);
    RunPath(racer, -5, 5);

    // Kinds gives a repeated kind once, so the six Stays checked below appear here as one.
    EXPECT_EQ(racerLog->Kinds(), (Kinds{"TriggerEnter", "TriggerStay", "TriggerExit"}));
    EXPECT_EQ(racerLog->Count("TriggerEnter"), 1);
    EXPECT_EQ(racerLog->Count("TriggerExit"), 1);
    EXPECT_EQ(racerLog->First("TriggerEnter")->otherTag, "FallingRoad");
    // Overlap from x = -0.8 to 0.8 on a 0.25 grid: seven steps inside, the first is the Enter.
    EXPECT_EQ(racerLog->Count("TriggerStay"), 6);

    EXPECT_EQ(roadLog->Kinds(), (Kinds{"TriggerEnter", "TriggerStay", "TriggerExit"}));
    EXPECT_EQ(roadLog->First("TriggerEnter")->other, "Racer");
    EXPECT_EQ(roadLog->Count("TriggerStay"), racerLog->Count("TriggerStay"));
    // Nothing reports twice in one step, and Exit comes after the last Stay.
    EXPECT_GT(racerLog->First("TriggerExit")->fixedStep,
              racerLog->entries[racerLog->entries.size() - 2].fixedStep);
}

TEST_F(TriggersTest, TwoStaticCollidersNeverReport) {
    GameObject* racer = Racer(false);
    RunPath(racer, -5, 5);
    EXPECT_TRUE(racerLog->entries.empty());
    EXPECT_TRUE(roadLog->entries.empty());
}

TEST_F(TriggersTest, DeactivatingTheTriggerSendsExitToTheLiveSideOnly) {
    GameObject* racer = Racer(true);
    // The path ends at x = 0, in the middle of the trigger, with the overlap still going on.
    RunPath(racer, -5, 0);
    ASSERT_EQ(racerLog->Count("TriggerEnter"), 1);
    size_t roadEntries = roadLog->entries.size();

    // The racer must be told that the overlap ended although it did not move. The inactive road
    // gets no Exit, so its log keeps its size.
    trigger->gameObject()->SetActive(false);
    h.Step();
    EXPECT_EQ(racerLog->Count("TriggerExit"), 1);
    EXPECT_EQ(racerLog->entries.back().other, "Road");
    EXPECT_EQ(roadLog->entries.size(), roadEntries);

    // Back on while still overlapping: a fresh Enter.
    trigger->gameObject()->SetActive(true);
    h.Step();
    // The count includes the Enter from before the trigger was switched off.
    EXPECT_EQ(racerLog->Count("TriggerEnter"), 2);
}

TEST_F(TriggersTest, ADynamicBodyFallingThroughATriggerReportsOnBothSides) {
    GameObject* drop = Object("Drop", {0, 3, 0});
    Sphere(drop, 0.2f);
    Body(drop);
    ContactRecorder* dropLog = Recorder(drop);
    // Eighty steps are 1.6 s, a free fall of more than 12 units from y = 3, so the sphere is far
    // below the trigger's bottom at -1 and Exit has been sent.
    h.Step(80);
    EXPECT_EQ(dropLog->Kinds(), (Kinds{"TriggerEnter", "TriggerStay", "TriggerExit"}));
    EXPECT_EQ(roadLog->Kinds(), (Kinds{"TriggerEnter", "TriggerStay", "TriggerExit"}));
    EXPECT_LT(drop->transform()->position().y, -1.5f);  // a trigger does not hold it
}

}  // namespace
}  // namespace engine::test3d
