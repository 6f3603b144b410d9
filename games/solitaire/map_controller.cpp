/*
 * Runs the arcade level map as two reusable pages of level boxes that slide past each other.
 * Opening the map fills one page from the stored progress and parks the other beside it; changing
 * map refills the hidden page, slides both and swaps their roles. Tapping an open box selects its
 * level in arcade mode and starts or keeps a game. The pages share isShowMap1 for which is
 * visible, _currentLevel for the map it shows, and m_Sliding for a slide in progress.
 */
#include "games/solitaire/map_controller.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "games/solitaire/audio_controller.h"
#include "games/solitaire/play_game_controller.h"
#include "games/solitaire/screen_group.h"
#include "games/solitaire/solute_home_controller.h"
#include "games/solitaire/solute_scene_manager.h"
#include "games/solitaire/table_view.h"

namespace solitaire {

PA_DEFINE_TYPE(LevelController, "solitaire.LevelController", "solitaire.LevelController") {
    b.Field("Level", &LevelController::Level);
    b.Field("LevelText", &LevelController::LevelText);
    b.Field("StarList", &LevelController::StarList);
    b.Field("Block", &LevelController::Block);
    b.Field("IsLock", &LevelController::IsLock);
    b.Method("OnThisLevelClick", &LevelController::OnThisLevelClick);
}

PA_DEFINE_TYPE(MapBoxController, "solitaire.MapBoxController", "solitaire.MapBoxController") {
    b.Field("Template", &MapBoxController::Template);
    b.Field("Level", &MapBoxController::Level);
    b.Field("CurrentLevel", &MapBoxController::CurrentLevel);
}

PA_DEFINE_TYPE(MapController, "solitaire.MapController", "solitaire.MapController") {
    b.Field("Map", &MapController::Map);
    b.Field("MapBox1", &MapController::MapBox1);
    b.Field("MapBox2", &MapController::MapBox2);
    b.Field("MiniMap", &MapController::MiniMap);
    b.Field("TimeTween", &MapController::TimeTween);
    b.Field("OffSet", &MapController::OffSet);
    b.Method("OnNextClick", &MapController::OnNextClick);
    b.Method("OnPreviousClick", &MapController::OnPreviousClick);
    b.Method("OnBackClick", &MapController::OnBackClick);
}

void LevelController::InitData(const MapData& data, int level) {
    mapData = data;
    Level = level;
    IsLock = data.IsLock;
    // Levels are global and count from 0, so level 23 is labelled 24.
    if (auto* t = LevelText.Get()) t->set_text(std::to_string(level + 1));
    for (size_t k = 0; k < StarList.size(); ++k)
        if (auto* star = StarList[k].Get()) star->color.a = static_cast<int>(k) < data.Star ? 1.0f : 0.0f;
    if (auto* lock = Block.Get()) lock->color = {137 / 255.0f, 137 / 255.0f, 137 / 255.0f, data.IsLock ? 1.0f : 0.0f};
}

void LevelController::OnThisLevelClick() {
    PlayButtonSound();
    auto* map = MapController::Instance();
    auto* manager = SoluteSceneManager::Instance();
    auto* play = PlayGameController::Instance();
    Table* table = Table::Instance();
    // All refusals come before any change, so a tap on a locked box does no more than play the
    // sound. The map itself may be absent.
    if (IsLock || !manager || !play || (map && map->isBlockClick)) return;
    if (map) {
        map->HideMap();
        // Stays set until ShowMap clears it, so a second tap while the map closes cannot start
        // another level.
        map->isBlockClick = true;
    }
    manager->m_GameMode = GameMode::Arcade;
    play->ShowPlayGame();
    // Keep the resumed or running game only when it is this level.
    const bool keep = manager->progress.CurrentLevel == Level && table && table->HasGame();
    // Must follow the `keep` test: it overwrites CurrentLevel, after which the comparison would
    // always match.
    manager->progress.SelectLevel(Level);
    manager->progress.CurrentMapData = mapData;
    if (!keep) play->NewGame();
    play->LoadLevelText();
}

void MapBoxController::Awake() { MakeBoxes(); }

void MapBoxController::MakeBoxes() {
    CurrentLevelList.clear();
    LevelController* first = Template.Get();
    if (!first) return;
    auto* manager = SoluteSceneManager::Instance();
    const int perMap = manager ? manager->LevelPerMap : 10;
    // The template serves as the first box, so the loop starts at 1: ten levels per map need nine
    // copies.
    CurrentLevelList.emplace_back(first);
    engine::GameObject* parent = first->gameObject()->parent();
    for (int i = 1; i < perMap; ++i) {
        LevelController* copy = engine::Instantiate(first, parent);
        copy->transform()->set_localScale({1, 1, 1});
        copy->gameObject()->set_name("Level" + std::to_string(i));
        CurrentLevelList.emplace_back(copy);
    }
}

void MapBoxController::InitData(int map, const std::vector<MapData>& data) {
    CurrentLevel = map;
    if (auto* t = Level.Get()) t->set_text("Map " + std::to_string(map));
    auto* manager = SoluteSceneManager::Instance();
    const int perMap = manager ? manager->LevelPerMap : 10;
    for (size_t i = 0; i < CurrentLevelList.size(); ++i) {
        LevelController* box = CurrentLevelList[i].Get();
        if (!box) continue;
        const bool shown = i < data.size();
        // Boxes without a record are switched off: ten boxes and eight records leave the last two
        // inactive.
        box->gameObject()->SetActive(shown);
        // Turns page and box into a global level: box 3 of map 3 with 10 per map is 3 + 10 * 2 =
        // 23.
        if (shown) box->InitData(data[i], static_cast<int>(i) + perMap * (map - 1));
    }
}

namespace {

// PlaceX and PageX are the setter and getter of the slide tween. Both accept null because the
// page's handle may have emptied by then.
void PlaceX(MapBoxController* page, float x) {
    if (!page) return;
    if (auto* rect = page->GetComponent<engine::RectTransform>()) rect->set_anchoredPosition({x, 0});
}

float PageX(MapBoxController* page) {
    auto* rect = page ? page->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->anchoredPosition().x : 0;
}

void Fill(MapBoxController* page, int map) {
    auto* manager = SoluteSceneManager::Instance();
    if (!page || !manager) return;
    const auto it = manager->progress.AllMapData.find(map);
    // A map without stored records gives an empty list, which hides every box on the page.
    page->InitData(map, it == manager->progress.AllMapData.end() ? std::vector<MapData>{} : it->second);
}

}  // namespace

void MapController::Awake() { instance = engine::Handle<MapController>(this); }

void MapController::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

MapBoxController* MapController::ShownPage() const { return isShowMap1 ? MapBox1.Get() : MapBox2.Get(); }

void MapController::ShowMap() {
    auto* manager = SoluteSceneManager::Instance();
    if (!manager) return;
    ShowScreen(Map.Get());
    isBlockClick = false;
    const int mapNumber = manager->MapNumber;
    // Holds a map number counted from 1, despite its name.
    _currentLevel = manager->progress.MapToShow();
    isShowMap1 = true;
    Fill(MapBox1.Get(), _currentLevel);
    PlaceX(MapBox1.Get(), 0);
    // The hidden page gets the next map, or the previous one when the last map is open: map 5 of 5
    // puts map 4 there. With a single map, max keeps the number at 1.
    const int other = _currentLevel < mapNumber ? _currentLevel + 1 : std::max(1, _currentLevel - 1);
    Fill(MapBox2.Get(), other);
    PlaceX(MapBox2.Get(), 800);
    manager->progress.CurrentMap = _currentLevel;
    ShowDots();
    // Swipes are ignored for the first half second after opening; the arrow keys in Update do not
    // wait for this.
    _isTouch = false;
    engine::Handle<MapController> self(this);
    engine::Tweens::DelayedCall(0.5f, [self] {
        if (self) self->_isTouch = true;
    })->SetTarget(this);
}

void MapController::HideMap() {
    HideScreen(Map.Get());
    _isTouch = false;
}

bool MapController::IsShown() const { return solitaire::IsShown(Map.Get()); }

void MapController::ShowDots() {
    for (size_t i = 0; i < MiniMap.size(); ++i)
        if (auto* dot = MiniMap[i].Get()) dot->SetActive(static_cast<int>(i) + 1 == _currentLevel);
}

void MapController::OnChangeMapClick(bool isRight) {
    auto* manager = SoluteSceneManager::Instance();
    // A request during a slide is dropped, since it would refill and move a page that is still on
    // its way.
    if (m_Sliding || !manager) return;
    const int target = _currentLevel + (isRight ? 1 : -1);
    if (target < 1 || target > manager->MapNumber) return;
    MapBoxController* shown = ShownPage();
    MapBoxController* next = isShowMap1 ? MapBox2.Get() : MapBox1.Get();
    Fill(next, target);
    // The new page starts on the side it enters from, and the shown page leaves by the opposite
    // side.
    PlaceX(next, isRight ? 800.0f : -800.0f);
    m_Sliding = true;
    engine::Handle<MapController> self(this);
    auto slide = [](MapBoxController* page, float to, float time) {
        // The tween holds a handle rather than the pointer, so a page destroyed during the slide
        // is not touched.
        engine::Handle<MapBoxController> h(page);
        return engine::Tweens::To([h] { return PageX(h.Get()); }, [h](float x) { PlaceX(h.Get(), x); }, to, time)
            ->SetTarget(page);
    };
    if (shown) slide(shown, isRight ? -800.0f : 800.0f, TimeTween);
    if (next) {
        // The incoming page's tween releases the lock. Without that page no tween would do so,
        // hence the direct reset in the else branch.
        slide(next, 0, TimeTween)->OnComplete([self] {
            if (self) self->m_Sliding = false;
        });
    } else {
        m_Sliding = false;
    }
    // Swapped only after both pages were chosen by the old value. The slide is still running, but
    // m_Sliding keeps another change out until it ends.
    isShowMap1 = !isShowMap1;
    _currentLevel = target;
    manager->progress.CurrentMap = target;
    if (auto* a = AudioController::Instance()) a->PlaySoundSortCard();
    ShowDots();
}

void MapController::OnBackClick() {
    PlayButtonSound();
    HideMap();
    if (auto* home = SoluteHomeController::Instance()) home->ShowHome(home->isPlayGame);
}

void MapController::NextLevel() {
    auto* manager = SoluteSceneManager::Instance();
    MapBoxController* page = ShownPage();
    if (!manager || !page) return;
    // Only the box index is used, so the visible page has to show the map of CurrentLevel for the
    // copied record to be that level's.
    const size_t box = static_cast<size_t>(manager->progress.BoxOfLevel(manager->progress.CurrentLevel));
    if (box < page->Boxes().size())
        if (auto* level = page->Boxes()[box].Get()) manager->progress.CurrentMapData = level->mapData;
}

void MapController::Update() {
    auto* manager = SoluteSceneManager::Instance();
    if (!IsShown() || !manager) return;
    const auto& input = engine::World::Current().input();
    // The right key acts like a swipe to the right: both bring in the previous map from the left.
    if (input.GetKeyDown(engine::KeyCode::Right) && _currentLevel > 1) OnChangeMapClick(false);
    if (input.GetKeyDown(engine::KeyCode::Left) && _currentLevel < manager->MapNumber) OnChangeMapClick(true);
    if (!_isTouch) return;
    if (input.GetMouseButtonDown(0)) {
        m_TouchX = input.mousePosition().x;
        m_Touching = true;
    }
    // A release counts only after a press seen here, so a press made before swipes were enabled
    // starts no change.
    if (input.GetMouseButtonUp(0) && m_Touching) {
        m_Touching = false;
        const float dx = input.mousePosition().x - m_TouchX;
        // With OffSet at 50, a drag of +60 goes to the previous map, -60 to the next, and 30
        // either way is ignored.
        if (dx >= OffSet && _currentLevel > 1) OnChangeMapClick(false);
        else if (-dx > OffSet && _currentLevel < manager->MapNumber) OnChangeMapClick(true);
    }
}

}  // namespace solitaire
