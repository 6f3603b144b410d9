#pragma once
// A level on stage: built from its record, it brings in the player, waits
// for the first tap, keeps the kill height, places tutorial texts and, when
// every block is lit, plays the win.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "games/blocklight/level_record.h"
#include "games/blocklight/level_watch.h"

namespace engine {
class TextMesh;
}

namespace blocklight {

class BlockController;
class Wall;
class ReviveZone;
class CollectibleController;
class PelodPlayerController;
class PlayerDummy;
class TutorialText;

struct TutorialTextData {
    engine::Handle<TutorialText> textObj;
    engine::Vector2 offset;
};

class GameLevel : public engine::Component {
    PA_TYPE(GameLevel, engine::Component)
public:
    std::string uid;
    int version = 0;
    int jumps1Star = 5;
    int jumps2Star = 3;
    engine::Handle<engine::GameObject> playerStart;
    std::vector<engine::Handle<BlockController>> blocks;
    std::vector<engine::Handle<Wall>> walls;
    engine::Handle<PelodPlayerController> player;
    int levelIdx = 0;
    float lowestY = 0;
    std::vector<engine::Handle<BlockController>> explodeParts;
    std::vector<engine::Handle<engine::GameObject>> stars;
    std::vector<engine::Handle<ReviveZone>> reviveZones;
    engine::Handle<PlayerDummy> playerDummy;
    bool hasStarted = false;
    std::vector<engine::Handle<CollectibleController>> spawnedStars;
    bool reviveOnTap = false;
    bool isLoadFinalized = false;
    std::optional<GameLevelData> loadedLevelData;

    // The level the manager has on stage, else the first one in the scene.
    static GameLevel* Current();

    void Load(int level);
    void LoadPlayer();
    void FinalizeStartLevel();
    void ConfirmGameLoadFinalized();
    void RevivePlayer();
    void ShowTutorial(const std::string& text, float fontSize, float offsetX, float offsetY, float pivotX,
                      float pivotY, TutorialImages image, BlockController* block);
    void HideTutorial(BlockController* block);
    void CleanTutorials();
    int LitBlockCount() const;
    int BlockCount() const;
    std::vector<engine::Handle<CollectibleController>> GetSpawnedStars() const;
    void ZoomOutCamera();
    void PlayCelebration();
    void Win();
    void UpdateKillHeight();
    void InvokePlaySpawnSound(float delay);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void AdoptParts(BlockController* block);
    void DropDestroyed();
    void PlaceTutorials();
    engine::Task EntryAfterTap();
    engine::Task WinSequence();
    engine::Task Celebration();
    engine::Task SpawnSoundAfter(float delay);
    std::map<const BlockController*, TutorialTextData> tutorialTexts_;
    std::map<const BlockController*, engine::Handle<BlockController>> tutorialBlocks_;
    int litToken_ = 0;
    bool winning_ = false;
    // The kill height stands while the lists, the poses and shapes of their
    // objects and the setting it was worked out from do.
    LevelWatch killWatch_;
    float killFrom_ = 0, killHeight_ = 0;
};

}  // namespace blocklight
