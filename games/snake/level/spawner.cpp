/*
 * Fills the level from the row generator as the spawner's transform climbs. Loading a game copies
 * the tuning from SpawnManager into a new generator; each Update then asks it for rows while the
 * next row's bottom edge lies at or below the window's top. Place turns a row's cells into pooled
 * blocks, items and bars. BlockColorManager gives blocks their colour whenever their value
 * changes.
 */
#include "games/snake/level/spawner.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "games/snake/body/ball_snake.h"
#include "games/snake/body/factories.h"
#include "games/snake/rules/hsb_color.h"

namespace snake {

engine::Handle<SpawnManager> SpawnManager::instance;
engine::Handle<Spawner> Spawner::instance;
engine::Handle<BlockColorManager> BlockColorManager::instance;

PA_DEFINE_TYPE(SpawnManager, "snake.SpawnManager", "snake.SpawnManager") {
    using M = SpawnManager;
    b.Field("startingPhase", &M::startingPhase);
    b.Field("secondPhase", &M::secondPhase);
    b.Field("intervalHeightMin", &M::intervalHeightMin);
    b.Field("intervalHeightMax", &M::intervalHeightMax);
    b.Field("intervalBallProbability", &M::intervalBallProbability);
    b.Field("minBallValue", &M::minBallValue);
    b.Field("maxBallValue", &M::maxBallValue);
    b.Field("barragePeriodMin", &M::barragePeriodMin);
    b.Field("barragePeriodMax", &M::barragePeriodMax);
    b.Field("blockLineCountMin", &M::blockLineCountMin);
    b.Field("blockLineCountMax", &M::blockLineCountMax);
    b.Field("minBlockValue", &M::minBlockValue);
    b.Field("maxBlockValue", &M::maxBlockValue);
    b.Field("minBarrageBlockValueFactor", &M::minBarrageBlockValueFactor);
    b.Field("minFirstAndLastBlockLineValueFactor", &M::minFirstAndLastBlockLineValueFactor);
    b.Field("barProbability", &M::barProbability);
}
PA_DEFINE_TYPE(Spawner, "snake.Spawner", "snake.Spawner") {
    b.Field("windowTopOffset", &Spawner::windowTopOffset);
    b.Field("windowBottomOffset", &Spawner::windowBottomOffset);
    b.Field("beginLineBottom", &Spawner::beginLineBottom);
    b.Field("column", &Spawner::column);
    b.Field("cellSize", &Spawner::cellSize);
}
PA_DEFINE_TYPE(BlockColorManager, "snake.BlockColorManager", "snake.BlockColorManager") {
    b.Field("a", &BlockColorManager::a);
    b.Field("hBegin", &BlockColorManager::hBegin);
    b.Field("hEnd", &BlockColorManager::hEnd);
    b.Field("s", &BlockColorManager::s);
    b.Field("b", &BlockColorManager::b);
    b.Field("blockValueBegin", &BlockColorManager::blockValueBegin);
    b.Field("blockValueEnd", &BlockColorManager::blockValueEnd);
}

void SpawnManager::Awake() { ClaimInstance(instance, this); }
void SpawnManager::OnDestroy() { ReleaseInstance(instance, this); }

// Flattens the scene's tuning into the plain record the generator takes. A new tuning field must
// be copied here too, or the generator keeps its default. The column count comes from the caller,
// as it belongs to the spawner.
RowSettings SpawnManager::Settings(int column) const {
    RowSettings r;
    r.startingIntervalHeight = startingPhase.intervalHeight;
    r.startingBallCount = startingPhase.ballCount;
    r.secondIntervalHeight = secondPhase.intervalHeight;
    r.intervalHeightMin = intervalHeightMin;
    r.intervalHeightMax = intervalHeightMax;
    r.intervalBallProbability = intervalBallProbability;
    r.minBallValue = minBallValue;
    r.maxBallValue = maxBallValue;
    r.barragePeriodMin = barragePeriodMin;
    r.barragePeriodMax = barragePeriodMax;
    r.blockLineCountMin = blockLineCountMin;
    r.blockLineCountMax = blockLineCountMax;
    r.minBlockValue = minBlockValue;
    r.maxBlockValue = maxBlockValue;
    r.minBarrageBlockValueFactor = minBarrageBlockValueFactor;
    r.minFirstAndLastBlockLineValueFactor = minFirstAndLastBlockLineValueFactor;
    r.barProbability = barProbability;
    r.column = column;
    return r;
}

void Spawner::OnAwake() { ClaimInstance(instance, this); }
void Spawner::OnAwakeEnd() { ReleaseInstance(instance, this); }

float Spawner::Bottom() const { return transform()->position().y + windowBottomOffset; }

void Spawner::OnLoadGame() {
    // Row positions are measured from this height. On later loads the earlier offset stays, so row
    // 0 keeps its place in the world.
    if (FirstLevelStart()) startOffset = transform()->position().y;
    SpawnManager* manager = SpawnManager::Instance();
    RowSettings settings = manager ? manager->Settings(column) : RowSettings{};
    // Needed for the case without a manager, where the default settings would otherwise decide the
    // number of columns.
    settings.column = column;
    generator_ = std::make_unique<RowGenerator>(
        settings, RowRandom{[](int lo, int hi) { return engine::Random::Range(lo, hi); },
                            [] { return engine::Random::Value(); }});
    generator_->Reset();
}

void Spawner::Update() { SpawnRows(); }

void Spawner::SpawnRows() {
    // No rows appear until the first load has built a generator.
    if (!generator_) return;
    float top = transform()->position().y + windowTopOffset;
    // A bounded burst per frame: a window never holds more rows than this.
    for (int guard = 0; guard < 64 && RowBottom(generator_->CurrentLine()) <= top; ++guard) {
        // The snake is looked up and counted anew for each row, so a row reflects its present
        // length; without a snake the count is 0.
        BallSnake* snake = BallSnake::Instance();
        Place(generator_->SpawnRow(snake ? snake->BallCount() : 0));
    }
}

void Spawner::Place(const Row& row) {
    float bottom = RowBottom(row.line);
    float y = bottom + cellSize.y / 2;
    // Centres the columns on x 0. With 5 columns of width 2, half is 2 and the centres fall at -4,
    // -2, 0, 2 and 4.
    float half = static_cast<float>(column - 1) / 2.0f;
    for (int i = 0; i < static_cast<int>(row.cells.size()); ++i) {
        const RowCell& cell = row.cells[static_cast<size_t>(i)];
        engine::Vector3 centre{(static_cast<float>(i) - half) * cellSize.x, y, 0};
        if (cell.kind == RowCell::Kind::Block) {
            if (BlockFactory* f = BlockFactory::Instance())
                if (Block* b = f->CreateBlock()) {
                    // SetValue ignores an unchanged number. Going through 0 makes a reused block
                    // that already held 7 refresh its label and colour when it is given 7 again.
                    b->value = 0;
                    b->SetValue(cell.value);
                    b->transform()->set_position(centre);
                }
        } else if (cell.kind == RowCell::Kind::Item) {
            if (BallItemFactory* f = BallItemFactory::Instance())
                if (BallItem* item = f->CreateBallItem()) {
                    // Reset for the same reason as a block's value, so that the label is written.
                    item->value = 0;
                    item->SetValue(cell.value);
                    item->transform()->set_position(centre);
                }
        }
        // Checked apart from the cell's kind, so an empty cell can have a bar at its right as
        // well.
        if (std::find(row.barsRightOf.begin(), row.barsRightOf.end(), i) != row.barsRightOf.end())
            if (BarFactory* f = BarFactory::Instance())
                if (Bar* bar = f->CreateBar()) {
                    bar->SetHeight(cellSize.y * static_cast<float>(row.barHeightInRows));
                    // Called even though SetHeight may have done so, because a bar whose height
                    // already matched would skip its picture and collider.
                    bar->OnSizeChange();
                    // Puts the bar's left side on the cell's right edge and its foot on the row's
                    // top edge. For a cell of 2 by 2 and a bar 0.16 wide and 4 high the shift is
                    // 1.08 across and 3 up, so the bar begins 1 above the cell's centre and rises
                    // through the next two rows.
                    bar->transform()->set_position(
                        centre + engine::Vector3{(cellSize.x + bar->Width()) / 2, (cellSize.y + bar->Height()) / 2, 0});
                }
    }
}

void BlockColorManager::Awake() { ClaimInstance(instance, this); }
void BlockColorManager::OnDestroy() { ReleaseInstance(instance, this); }

engine::Color BlockColorManager::GetBlockColor(int v) const {
    // Equal ends would divide by zero, so they give the first hue. Values outside the range are
    // clamped: with the defaults, 1 gives hue 0, 50 gives 180, and 80 gives 180 as well.
    float t = blockValueEnd == blockValueBegin
                  ? 0.0f
                  : std::clamp(static_cast<float>(v - blockValueBegin) / static_cast<float>(blockValueEnd - blockValueBegin),
                               0.0f, 1.0f);
    float hue = hBegin + (hEnd - hBegin) * t;
    // Hue is held in degrees and s and b on a scale of 255, while HSBColor takes fractions: hue
    // 180 becomes 0.5. Alpha is passed as it stands.
    return HSBColor(hue / 360.0f, s / 255.0f, b / 255.0f, a).ToColor();
}

}  // namespace snake
