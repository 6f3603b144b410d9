#pragma once
// The arcade level map: one page of level boxes per map, two pages that slide
// in turn, one dot per map; paged by buttons, arrow keys or a swipe.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/solitaire/level_progress.h"

namespace solitaire {

class LevelController : public engine::Component {
    PA_TYPE(LevelController, engine::Component)
  public:
    int Level = 0;  // global, 0-based
    engine::Handle<engine::Text> LevelText;
    std::vector<engine::Handle<engine::Image>> StarList;
    engine::Handle<engine::Image> Block;  // the lock
    MapData mapData;
    bool IsLock = true;

    void InitData(const MapData& data, int level);
    void OnThisLevelClick();
};

class MapBoxController : public engine::Component {
    PA_TYPE(MapBoxController, engine::Component)
  public:
    engine::Handle<LevelController> Template;
    engine::Handle<engine::Text> Level;
    int CurrentLevel = 0;  // the map shown, from 1

    void Awake() override;
    void InitData(int map, const std::vector<MapData>& data);
    const std::vector<engine::Handle<LevelController>>& Boxes() const { return CurrentLevelList; }

  private:
    void MakeBoxes();
    std::vector<engine::Handle<LevelController>> CurrentLevelList;
};

class MapController : public engine::Component {
    PA_TYPE(MapController, engine::Component)
  public:
    static inline engine::Handle<MapController> instance;
    static MapController* Instance() { return instance.Get(); }

    engine::Handle<engine::CanvasGroup> Map;
    engine::Handle<MapBoxController> MapBox1, MapBox2;
    std::vector<engine::Handle<engine::GameObject>> MiniMap;
    float TimeTween = 0.2f;
    float OffSet = 20;  // swipe pixels
    int _currentLevel = 1;
    bool isShowMap1 = true;
    bool isBlockClick = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void ShowMap();
    void HideMap();
    bool IsShown() const;
    void OnChangeMapClick(bool isRight);
    void OnNextClick() { OnChangeMapClick(true); }
    void OnPreviousClick() { OnChangeMapClick(false); }
    void OnBackClick();
    // The box of the current level on the shown page becomes current.
    void NextLevel();
    MapBoxController* ShownPage() const;

  private:
    void ShowDots();
    bool _isTouch = false;
    bool m_Sliding = false;
    float m_TouchX = 0;
    bool m_Touching = false;
};

}  // namespace solitaire
