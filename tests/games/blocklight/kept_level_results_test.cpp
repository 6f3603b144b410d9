// What the framing, the kill height, the data texts and the popup lookup keep between frames
// is what working it out again gives, after every kind of change the level
// can go through: each case is computed kept, then the long way, and the
// two must match to the bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "blocklight_world.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "games/blocklight/block_controller.h"
#include "games/blocklight/camera_focus.h"
#include "games/blocklight/canvas_controller.h"
#include "games/blocklight/data_displayers.h"
#include "games/blocklight/game_level.h"
#include "games/blocklight/level_watch.h"
#include "games/blocklight/pelod_game_settings.h"
#include "games/blocklight/player_controller.h"
#include "games/blocklight/player_data.h"
#include "games/blocklight/ui_game_ended.h"

namespace blocklight {
namespace {

// Compares kept results with freshly computed ones after each of a list of changes. Take drives
// the camera framing, the kill height and the data texts and copies what they give into a
// Snapshot; TakeTheLongWay does the same with LevelWatch switched off. The popup test uses no such
// switch and compares with the canvas's own lookup. Within a test the cases share one scene and
// add up, so something missed early can still show later. The switch and the settings are global,
// so the fixture's TearDown restores them.
template <typename V>
bool SameBits(const V& a, const V& b) {
    return std::memcmp(&a, &b, sizeof(V)) == 0;
}

// Everything the kept results show, read in one go.
struct Snapshot {
    // Compared by address and order but never dereferenced, so a snapshot may outlive its blocks.
    // The same blocks in another order make two snapshots unequal, which is what the sorting and
    // reordering cases rely on.
    std::vector<const BlockController*> unlit, lit;
    FocusRect whole{};
    engine::Vector3 camera;
    // Keeps this value when there is no main camera, so that both snapshots still agree.
    float cameraSize = 0;
    float killHeight = 0;
    std::vector<std::string> texts;

    // Comparing bytes differs from == on floats: 0 and -0 are unequal, while a NaN equals one with
    // the same bits. No tolerance is given, so a result that is off in its last bit fails.
    bool operator==(const Snapshot& o) const {
        return unlit == o.unlit && lit == o.lit && SameBits(whole, o.whole) && SameBits(camera, o.camera) &&
               SameBits(cameraSize, o.cameraSize) && SameBits(killHeight, o.killHeight) && texts == o.texts;
    }
};

// Not a passive read: it reframes the camera, rewrites the level's kill height and refreshes the
// texts. Init has to come first, as the block lists and the camera are read from what it leaves
// behind.
Snapshot Take(CameraFocus& focus, GameLevel& level) {
    Snapshot s;
    focus.Init();  // sorts the blocks and frames the whole level
    for (BlockController* b : focus.UnlitBlocks()) s.unlit.push_back(b);
    for (BlockController* b : focus.LitBlocks()) s.lit.push_back(b);
    s.whole = focus.WholeLevel();
    if (engine::Camera* cam = engine::Camera::main()) {
        s.camera = cam->transform()->position();
        s.cameraSize = cam->orthographicSize;
    }
    // Writes its result to lowestY, which is why the field is read only afterwards.
    level.UpdateKillHeight();
    s.killHeight = level.lowestY;
    for (engine::Component* c : engine::World::Current().FindObjectsOfType(TextDataDisplayer::StaticType(), true)) {
        auto* d = static_cast<TextDataDisplayer*>(c);
        // Each display is asked to refresh before its text is read; otherwise the snapshot could
        // hold a text from before the change. Displays without a Text are passed over.
        d->DataChanged();
        if (auto* t = d->GetComponent<engine::Text>()) s.texts.push_back(t->text());
    }
    return s;
}

// The switch is off for this one reading and is then set to true, whatever it was before, so
// callers should expect to find it on afterwards.
Snapshot TakeTheLongWay(CameraFocus& focus, GameLevel& level) {
    LevelWatch::enabled = false;
    Snapshot s = Take(focus, level);
    LevelWatch::enabled = true;
    return s;
}

class KeptLevelResults : public ::testing::Test {
protected:
    // Done here and not in a constructor because the ASSERT macros return from the function, which
    // works only in one returning void. A failure here also keeps the test body from running.
    void SetUp() override {
        bw.OpenScene();
        bw.StartLevel(0);
        level = bw.Level();
        ASSERT_NE(level, nullptr);
        // The cases address blocks 0 and 1 without checking, so two are the least that will do.
        ASSERT_GE(level->blocks.size(), 2u);
        player = bw.Player();
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(player->camFocus);
        focus = player->camFocus.Get();
        // Still bodies: nothing moves between the steps but what a case moves.
        for (auto& b : level->blocks) {
            b->isKinematic = true;
            b->ValidateEntireBlock();
        }
        bw.h.Step();
    }
    // Also runs when an assertion in SetUp fails, so the globals are restored in that case too.
    void TearDown() override {
        LevelWatch::enabled = true;
        PelodGameSettings::Instance() = saved;
    }
    // Returns whichever block stands at that index now: after the reordering case, Block(0) is the
    // former Block(1). The index is not checked.
    BlockController* Block(size_t i) { return level->blocks[i].Get(); }

    BlocklightWorld bw;
    // A copy taken while the fixture is constructed, before any case can alter the shared
    // settings.
    PelodGameSettings saved = PelodGameSettings::Instance();
    GameLevel* level = nullptr;
    PelodPlayerController* player = nullptr;
    CameraFocus* focus = nullptr;
};

TEST_F(KeptLevelResults, MatchTheLongWayAfterEveryChange) {
    // A reference to the shared settings, so what a case writes here is what the game code reads.
    auto& settings = PelodGameSettings::Instance();
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The order matters: block 0 is lit before its useMove is changed, and the cases that reorder
    // or shorten the list come late, because Block(i) means another block after them. Some cases
    // undo the one before, such as deactivating and activating, or flipping the priority sort
    // twice, so going back to an earlier state must be noticed as well.
    const Case cases[] = {
        {"nothing", [] {}},
        {"a block moved", [&] { Block(0)->transform()->set_position(Block(0)->transform()->position() + engine::Vector3(4, -7, 0)); }},
        {"a block turned", [&] { Block(1)->transform()->set_localRotation(engine::Quaternion::Euler({0, 0, 40})); }},
        {"a block scaled", [&] { Block(1)->transform()->set_localScale({2.5f, 1, 1}); }},
        {"the level moved", [&] { level->transform()->set_position(level->transform()->position() + engine::Vector3(0, -3, 0)); }},
        {"the player moved", [&] { player->transform()->set_position(player->transform()->position() + engine::Vector3(6, 2, 0)); }},
        {"a block lit", [&] { Block(0)->DebugSetLit(); }},
        {"a lit block set moving", [&] { Block(0)->useMove = true; }},
        {"a lit block set still", [&] { Block(0)->useMove = false; }},
        {"a box resized", [&] { Block(1)->boxSize = {5, 0.25f}; Block(1)->ValidateEntireBlock(); }},
        {"a block made a circle", [&] { Block(1)->shape = ShapeType::Circle; Block(1)->circleRadius = 2; Block(1)->ValidateEntireBlock(); }},
        {"a block deactivated", [&] { Block(1)->gameObject()->SetActive(false); }},
        {"a block activated", [&] { Block(1)->gameObject()->SetActive(true); }},
        {"blocks reordered", [&] { std::swap(level->blocks[0], level->blocks[1]); }},
        {"sorted by priority", [&] { settings.cameraFocus.sortBlocksByPriority = !settings.cameraFocus.sortBlocksByPriority; }},
        {"sorted by distance", [&] { settings.cameraFocus.sortBlocksByPriority = !settings.cameraFocus.sortBlocksByPriority; }},
        {"a wider block border", [&] { settings.cameraFocus.blockZoomBorder += 1.5f; }},
        {"a lower kill line", [&] { settings.player.killPlayerY += 2; }},
        {"points scored", [&] { PlayerData::Instance().set_ingamePoints(PlayerData::Instance().ingamePoints() + 7); }},
        {"a block dropped from the list", [&] { level->blocks.pop_back(); }},
        {"a block destroyed", [&] { engine::World::Current().Destroy(Block(0)->gameObject()); }},
        {"a frame later", [&] { bw.h.Step(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // Taken first, straight after the change. Had the long way run before it, that could have
        // refreshed the state read here and hidden a missed change.
        const Snapshot kept = Take(*focus, *level);
        const Snapshot longWay = TakeTheLongWay(*focus, *level);
        EXPECT_TRUE(kept == longWay);
        // Asked again with nothing changed, the kept results stand.
        EXPECT_TRUE(Take(*focus, *level) == longWay);
    }
}

TEST_F(KeptLevelResults, ChangedTextsAreComposedAgain) {
    // The display is picked by its format, and the last match wins. The format is only a way to
    // find it, since later cases replace it.
    TextDataDisplayer* shown = nullptr;
    for (engine::Component* c : engine::World::Current().FindObjectsOfType(TextDataDisplayer::StaticType(), true))
        if (auto* d = static_cast<TextDataDisplayer*>(c); d->formattingText == "{0} / {1}") shown = d;
    ASSERT_NE(shown, nullptr);
    auto* text = shown->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // Values fill the numbered places by index: 3 and 8 give "3 / 8" in the first format and "8
    // blocks, 3 lit" in the reversed one. Format and values are changed separately as well as
    // together, so noticing only one of them is not enough.
    const Case cases[] = {
        {"nothing", [] {}},
        {"a block lit", [&] { level->blocks[0]->DebugSetLit(); }},
        {"the text written over", [&] { text->set_text("something else"); }},
        {"a new format", [&] { shown->formattingText = "{1} blocks, {0} lit"; }},
        {"another value", [&] { shown->values = {TextDataDisplayer::Values::Ingame_Points}; shown->formattingText = "{0}"; }},
        {"points scored", [&] { PlayerData::Instance().set_ingamePoints(PlayerData::Instance().ingamePoints() + 3); }},
        {"the version", [&] { shown->values = {TextDataDisplayer::Values::Application_VersionNumber}; }},
        {"no format", [&] { shown->formattingText.clear(); shown->values = {TextDataDisplayer::Values::Game_BlocksTotal}; }},
        {"a block dropped", [&] { level->blocks.pop_back(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // The refresh must notice more than new data. After the text is written over, values and
        // format are as before, yet the composed text has to come back.
        shown->DataChanged();
        EXPECT_EQ(text->text(), shown->Compose());
    }
}

}  // namespace
}  // namespace blocklight

namespace blocklight {
namespace {

TEST(KeptPopup, IsTheOneTheCanvasGivesAfterEveryChange) {
    BlocklightWorld bw;
    bw.OpenScene();
    CanvasController* canvas = CanvasController::Instance();
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(CanvasController::GetPopup<UI_GameEnded>(), nullptr);
    // A copy of the list, so that the case which empties it can be followed by one that puts it
    // back.
    const auto popups = canvas->popups;
    // A popup without the component. One case adds it there, so that two popups match and the
    // lookup has a choice to make; a later case destroys the whole object.
    engine::GameObject* other = nullptr;
    for (auto& p : popups)
        if (p && !p->GetComponent<UI_GameEnded>()) other = p.Get();
    ASSERT_NE(other, nullptr);
    // Made once, outside the loop, so that what it holds from one case is carried into the next. A
    // new one for each case would have nothing stale to give.
    KeptPopup<UI_GameEnded> kept;
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"nothing", [] {}},
        {"the list reversed", [&] { std::reverse(canvas->popups.begin(), canvas->popups.end()); }},
        {"one added to another popup", [&] { other->AddComponent<UI_GameEnded>(); }},
        {"the first one destroyed", [&] { engine::World::Current().Destroy(CanvasController::GetPopup<UI_GameEnded>()); }},
        {"a frame later", [&] { bw.h.Step(); }},
        {"the list emptied", [&] { canvas->popups.clear(); }},
        {"the list back", [&] { canvas->popups = popups; }},
        {"the other object destroyed", [&] { engine::World::Current().Destroy(other); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // Asked twice on purpose: the first call must notice the change, and the second must give
        // the same answer with nothing changed in between.
        EXPECT_EQ(kept.Get(), CanvasController::GetPopup<UI_GameEnded>());
        EXPECT_EQ(kept.Get(), CanvasController::GetPopup<UI_GameEnded>());
    }
}

}  // namespace
}  // namespace blocklight
