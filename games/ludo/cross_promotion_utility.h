#pragma once
// The "more games" panel: rows of other apps (icon, name, install button)
// filled from a JSON game list; its back button closes it.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class Canvas;
}

namespace ludo {

struct GenericCrossPromotionItem {
    std::string gameIconUrl;
    std::string gameName;
    std::string gameInstallUrl;
};

struct KorvanetCrossPromotion {
    bool hasGameList = false;
    std::vector<GenericCrossPromotionItem> gameList;
};

// The game list of the JSON text; entries that are not objects are skipped
// and missing texts read as empty.
KorvanetCrossPromotion ParseCrossPromotion(const std::string& json);

class CrossPromotionUtility : public engine::Component {
    PA_TYPE(CrossPromotionUtility, engine::Component)
  public:
    static engine::Handle<CrossPromotionUtility> instance;
    static constexpr float kMoreGamesButtonDelay = 2.0f;

    engine::Handle<engine::GameObject> crossPromoPanel;
    engine::Handle<engine::GameObject> itemTemplate;
    engine::Handle<engine::GameObject> itemParent;
    engine::Handle<engine::Button> backButton;
    bool isJsonDataSet = false;
    bool isPromoUIPrepaired = false;
    KorvanetCrossPromotion crossPromotionData;
    engine::Handle<engine::Canvas> canvas;

    void Awake() override;
    void OpenCrossPromoPanel();
    void CloseCrossPromopanel();
    void SetGamesJsonData(const std::string& gameData);
    void PrepairCrossPromotionUI();
    void AddNewItemToList(int countNo, const std::string& game_name, const std::string& icon_url,
                          const std::string& install_url);
    void ActivateMoreGameButton();
    // The rows made so far, in list order.
    const std::vector<engine::Handle<engine::GameObject>>& Rows() const { return rows_; }

  private:
    std::vector<engine::Handle<engine::GameObject>> rows_;
};

}  // namespace ludo
