/*
 * Holds the tuning, the window geometry and the colour scale from which the level is built.
 * SpawnManager carries the values edited in the scene and packs them into RowSettings; Spawner
 * owns the generator made from them and maps row numbers to heights; BlockColorManager maps a
 * block's value to a hue. Each is reached through a static instance handle that can be null.
 */
#pragma once
// The row spawner: as the view climbs, rows appear just above the window,
// made by the row generator and filled from the factories' pools.
#include <memory>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "games/snake/lifecycle/game_behaviour.h"
#include "games/snake/rules/row_generator.h"

namespace snake {

class SpawnManager : public engine::Component {
    PA_TYPE(SpawnManager, engine::Component)
  public:
    // Visit lists the fields by name for the type system, so a field left out of it is not read
    // from the scene.
    struct StartingPhase {
        using IsRecord = void;
        int intervalHeight = 5;
        int ballCount = 3;
        template <typename V>
        void Visit(V&& v) {
            v("intervalHeight", intervalHeight);
            v("ballCount", ballCount);
        }
    };
    struct SecondPhase {
        using IsRecord = void;
        int intervalHeight = 3;
        template <typename V>
        void Visit(V&& v) { v("intervalHeight", intervalHeight); }
    };
    static engine::Handle<SpawnManager> instance;
    static SpawnManager* Instance() { return instance.Get(); }

    StartingPhase startingPhase;
    SecondPhase secondPhase;
    int intervalHeightMin = 1, intervalHeightMax = 3;
    float intervalBallProbability = 0.1f;
    int minBallValue = 1, maxBallValue = 5;
    int barragePeriodMin = 2, barragePeriodMax = 4;
    int blockLineCountMin = 1, blockLineCountMax = 3;
    int minBlockValue = 1, maxBlockValue = 20;
    float minBarrageBlockValueFactor = 0.5f;
    float minFirstAndLastBlockLineValueFactor = 0.25f;
    float barProbability = 0.2f;

    RowSettings Settings(int column) const;

    void Awake() override;
    void OnDestroy() override;
};

class Spawner : public GameBehaviour {
    PA_TYPE(Spawner, GameBehaviour)
  public:
    static engine::Handle<Spawner> instance;
    static Spawner* Instance() { return instance.Get(); }

    // Both window offsets are relative to the spawner's own height and move with it, whereas
    // beginLineBottom is fixed to the start. As it equals the top offset, row 0 is due as soon as
    // the level begins.
    float windowTopOffset = 9.6f;
    float windowBottomOffset = -9.6f;
    float beginLineBottom = 9.6f;
    int column = 5;
    engine::Vector2 cellSize{2, 2};
    float startOffset = 0;

    float Bottom() const;
    int CurrentLine() const { return generator_ ? generator_->CurrentLine() : 0; }
    // Rows are numbered upward from 0. With the defaults and a start offset of 0, row 3 has its
    // bottom at 9.6 + 2 * 3 = 15.6.
    float RowBottom(int row) const { return beginLineBottom + startOffset + cellSize.y * static_cast<float>(row); }
    void SpawnRows();

    void Update() override;

  protected:
    void OnLoadGame() override;
    void OnAwake() override;
    void OnAwakeEnd() override;

  private:
    void Place(const Row& row);
    // Null until the first load, and replaced at each one, which starts the row count afresh.
    std::unique_ptr<RowGenerator> generator_;
};

class BlockColorManager : public engine::Component {
    PA_TYPE(BlockColorManager, engine::Component)
  public:
    static engine::Handle<BlockColorManager> instance;
    static BlockColorManager* Instance() { return instance.Get(); }

    float a = 1, hBegin = 0, hEnd = 180, s = 210, b = 210;
    int blockValueBegin = 1, blockValueEnd = 50;

    engine::Color GetBlockColor(int blockValue) const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace snake
