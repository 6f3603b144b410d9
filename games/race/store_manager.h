/*
 * Splits the store into tiles that hold item data and report clicks, a record for each tab, a
 * preview component that drives the figure, and a manager that decides what a click means. Control
 * runs from tile to manager and back to the tiles and the preview. InitializeStore has to run
 * before Items or DefaultItemId are used, since the tab records start out empty.
 */
#pragma once
// The gold store over the main menu: three tabs of tiles (shirts, finish
// dances, characters), a preview figure, buying with gold, equipping, and
// 100 gold for a rewarded video.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/task.h"
#include "engine/math/quaternion.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/sprite.h"
#include "games/race/store_rules.h"

namespace engine {
class Text;
class Image;
class Button;
class EventTrigger;
class CanvasGroup;
class Renderer;
}  // namespace engine

namespace race {

class ActorControllerBase;

class StoreItemScript : public engine::Component {
    PA_TYPE(StoreItemScript, engine::Component)
public:
    // Needs to be unique only within its itemType, because lookups and stored ids are kept apart
    // by type.
    int itemId = 0;
    StoreItemType itemType = StoreItemType::Shirt;
    int price = 0;
    bool defaultItem = false;
    std::string shirtTexture;
    engine::Color shirtColor = engine::Color::white;
    int animationClipId = 0;
    int characterTemplateId = 0;
    engine::Handle<engine::Image> background, itemTexture;
    engine::SpritePtr selectedItemSprite, unselectedItemSprite;
    engine::Handle<engine::Text> useText, priceText;
    engine::Handle<engine::GameObject> pricePanel, lockedPanel, lockIcon;

    StoreItem Record() const;
    void UpdateUi();
    void ItemSelected(bool selected);
    void ItemPurchased();
    void OnClick();
};

struct ItemTypeData {
    using IsRecord = void;
    StoreItemType type = StoreItemType::Shirt;
    engine::Handle<engine::EventTrigger> tab;
    engine::Handle<engine::GameObject> itemContainer;
    // Tiles in display order, as decided by OrderTabItems.
    std::vector<engine::Handle<StoreItemScript>> Items;
    // Used while no id is stored for the type. It is 0 until Initialize has run.
    int DefaultItemId = 0;
    // Items and DefaultItemId are not visited, because Initialize derives them from the container.
    template <typename V>
    void Visit(V&& v) {
        v("type", type);
        v("tab", tab);
        v("itemContainer", itemContainer);
    }
    void Initialize(int k);
};

// Affects only the preview figure, not the player or the stored choice. Its calls do nothing while
// character is unset.
class StoreModelScript : public engine::Component {
    PA_TYPE(StoreModelScript, engine::Component)
public:
    engine::Handle<ActorControllerBase> character;
    void SetActiveCharacter(int id);
    void SetCharacterTexture(const std::string& texture);
    void PlayAnimation(int id);
    void StopAnimation();
};

class StoreManager : public engine::Component {
    PA_TYPE(StoreManager, engine::Component)
public:
    static engine::Handle<StoreManager> Instance;
    // The position in this list is the tab index that SelectTab takes, and InitializeStore opens
    // entry 0.
    std::vector<ItemTypeData> typeDatas;
    engine::Color selectedTabColor{1, 0.8f, 0.25f, 1}, unselectedTabColor{0.7f, 0.75f, 0.8f, 1};
    engine::Vector2 selectedTabSize{150, 64}, unselectedTabSize{140, 56};
    engine::Handle<StoreModelScript> storeModel;
    engine::Handle<engine::Button> buyButton;
    engine::Handle<engine::Text> buyButtonPriceText;
    engine::Handle<engine::Button> coinRewardButton;

    void InitializeStore();
    void Show(bool show);
    void SelectTab(int tabIndex);
    void OnItemClicked(StoreItemScript* item);
    static void UseItem(StoreItemScript* item);
    static bool IsItemPurchased(const StoreItemScript* item);
    // Can return an id that no tile has, so use TileInUse where a tile is needed.
    static int ItemIdInUse(StoreItemType type);
    StoreItemScript* GetItemWithData(StoreItemType type, int itemId) const;
    // The tile in use of a type: the stored id, or the type's default tile
    // when the stored id matches no tile.
    StoreItemScript* TileInUse(StoreItemType type) const;
    static std::string ShirtInUse();
    static int AnimationInUse();
    static int CharacterInUse();
    std::optional<StoreItem> GetItemDataFromTexture(const std::string& texture) const;
    void PurchaseItem(StoreItemScript* item);
    void UpdateUi();
    void UpdateBuyButton();
    void SelectItem(StoreItemScript* item);
    void ShowVideoStore();
    void AdManager_OnRewardedReady();
    // Null before the first selection.
    StoreItemScript* selected() const { return _selectedStoreItem.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    const ItemTypeData* DataOf(StoreItemType type) const;
    // Ignores the amount passed in, because UpdateBuyButton reads the gold from GameManager
    // itself.
    void OnGold(int) { UpdateUi(); }
    engine::Handle<StoreItemScript> _selectedStoreItem;
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    // Set at the start of InitializeStore and not cleared again.
    bool initialised_ = false;
};

}  // namespace race
