/*
 * Runs the store from set-up to purchase. InitializeStore gathers and orders the tiles of each
 * tab, SelectTab resets the preview and opens a tab, and a tile click goes through OnItemClicked
 * to UseItem and SelectItem. Ownership and the ids in use live in preferences and are read back
 * whenever tiles are repainted, so a write has to come before the repaint that shows it. Tiles and
 * tab triggers reach the manager through StoreManager::Instance, and the static lookups give
 * fallback values while it is unset. Awake must therefore run before InitializeStore.
 */
#include "games/race/store_manager.h"

#include <algorithm>

#include "engine/analytics/analytics.h"
#include "engine/anim/animator.h"
#include "engine/core/type_builder.h"
#include "engine/render/asset_field_traits.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "games/race/actor_controller.h"
#include "games/race/game_manager.h"
#include "services/ads/ads_all.h"

namespace race {

engine::Handle<StoreManager> StoreManager::Instance;

PA_DEFINE_TYPE(StoreItemScript, "StoreItemScript", "race.StoreItemScript") {
    b.Field("itemId", &StoreItemScript::itemId);
    b.Field("itemType", &StoreItemScript::itemType);
    b.Field("price", &StoreItemScript::price);
    b.Field("defaultItem", &StoreItemScript::defaultItem);
    b.Field("shirtTexture", &StoreItemScript::shirtTexture);
    b.Field("shirtColor", &StoreItemScript::shirtColor);
    b.Field("animationClipId", &StoreItemScript::animationClipId);
    b.Field("characterTemplateId", &StoreItemScript::characterTemplateId);
    b.Field("background", &StoreItemScript::background);
    b.Field("itemTexture", &StoreItemScript::itemTexture);
    b.Field("selectedItemSprite", &StoreItemScript::selectedItemSprite);
    b.Field("unselectedItemSprite", &StoreItemScript::unselectedItemSprite);
    b.Field("useText", &StoreItemScript::useText);
    b.Field("priceText", &StoreItemScript::priceText);
    b.Field("pricePanel", &StoreItemScript::pricePanel);
    b.Field("lockedPanel", &StoreItemScript::lockedPanel);
    b.Field("lockIcon", &StoreItemScript::lockIcon);
    b.Method("OnClick", &StoreItemScript::OnClick);
}
PA_DEFINE_TYPE(StoreModelScript, "StoreModelScript", "race.StoreModelScript") {
    b.Field("character", &StoreModelScript::character);
}
// The selected tile and the initialised flag are not registered, because they are built up again
// at run time.
PA_DEFINE_TYPE(StoreManager, "StoreManager", "race.StoreManager") {
    b.Field("typeDatas", &StoreManager::typeDatas);
    b.Field("selectedTabColor", &StoreManager::selectedTabColor);
    b.Field("unselectedTabColor", &StoreManager::unselectedTabColor);
    b.Field("selectedTabSize", &StoreManager::selectedTabSize);
    b.Field("unselectedTabSize", &StoreManager::unselectedTabSize);
    b.Field("storeModel", &StoreManager::storeModel);
    b.Field("buyButton", &StoreManager::buyButton);
    b.Field("buyButtonPriceText", &StoreManager::buyButtonPriceText);
    b.Field("coinRewardButton", &StoreManager::coinRewardButton);
    b.Method("ShowVideoStore", &StoreManager::ShowVideoStore);
}

namespace {
// Accepts null, so a tile with an unassigned panel is simply passed over.
void ActiveGo(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

// ---- tile ----

StoreItem StoreItemScript::Record() const {
    // Copies the tile into a plain record that the rules can sort and test without touching the
    // UI. Later changes to the tile do not reach the copy.
    StoreItem r;
    r.itemId = itemId;
    r.itemType = itemType;
    r.price = price;
    r.defaultItem = defaultItem;
    r.shirtTexture = shirtTexture;
    r.shirtColor = shirtColor;
    r.animationClipId = animationClipId;
    r.characterTemplateId = characterTemplateId;
    return r;
}

void StoreItemScript::OnClick() {
    if (StoreManager* s = StoreManager::Instance.Get()) s->OnItemClicked(this);
}

// Shows either the use text or the price and lock panels, depending on ownership read at this
// moment. The background is left alone, so a highlight set by ItemSelected survives a repaint.
void StoreItemScript::UpdateUi() {
    const bool owned = StoreManager::IsItemPurchased(this);
    if (engine::Text* t = useText.Get()) {
        t->set_text(StoreManager::ItemIdInUse(itemType) == itemId ? "Item in Use" : "Use");
        t->gameObject()->SetActive(owned);
    }
    if (engine::Text* t = priceText.Get()) t->set_text(std::to_string(price));
    ActiveGo(pricePanel.Get(), !owned);
    ActiveGo(lockedPanel.Get(), !owned);
    ActiveGo(lockIcon.Get(), false);
}

// Refreshes the use text along with the highlight, because a click may just have moved the "Item
// in Use" state from one tile to another. The price and lock panels are left to UpdateUi.
void StoreItemScript::ItemSelected(bool selected) {
    const bool owned = StoreManager::IsItemPurchased(this);
    if (engine::Text* t = useText.Get()) {
        t->set_text(StoreManager::ItemIdInUse(itemType) == itemId ? "Item in Use" : "Use");
        t->gameObject()->SetActive(owned);
    }
    if (engine::Image* bg = background.Get()) {
        bg->sprite = selected ? selectedItemSprite : unselectedItemSprite;
        bg->color = selected ? engine::Color{1, 0.92f, 0.6f, 1} : engine::Color{1, 1, 1, 1};
    }
}

void StoreItemScript::ItemPurchased() { ActiveGo(pricePanel.Get(), false); }

// ---- tab ----

void ItemTypeData::Initialize(int k) {
    // The callback keeps only the index k and looks the manager up when the tab is pressed. It
    // does not depend on the address of this struct, which can change when the typeDatas vector
    // does.
    if (engine::EventTrigger* t = tab.Get())
        t->AddEntry(engine::EventTriggerType::PointerDown, [k](engine::BaseEventData*) {
            if (StoreManager* s = StoreManager::Instance.Get()) s->SelectTab(k);
        });
    // The list is rebuilt from nothing, but a second call would still add a second trigger entry.
    // The guard in InitializeStore keeps it to one call.
    Items.clear();
    std::vector<StoreItemScript*> tiles;
    if (engine::GameObject* c = itemContainer.Get()) tiles = c->GetComponentsInChildren<StoreItemScript>(false);
    std::vector<StoreItem> records;
    for (StoreItemScript* t : tiles) records.push_back(t->Record());
    const std::string purchased = PurchasedItems(type);
    // Only the records get sorted, so the tiles have to be matched back to them below. ItemIdInUse
    // falls back on this default id and would use 0 if asked earlier.
    DefaultItemId = OrderTabItems(records, purchased);
    // Id and type identify a tile, and the search in Items keeps one from being taken twice. With
    // two tiles of id 3, the first record takes the first tile and the second record, finding that
    // one used, takes the other.
    for (const StoreItem& r : records)
        for (StoreItemScript* t : tiles)
            if (t->itemId == r.itemId && t->itemType == r.itemType &&
                std::find(Items.begin(), Items.end(), engine::Handle<StoreItemScript>(t)) == Items.end()) {
                Items.emplace_back(t);
                break;
            }
    for (size_t i = 0; i < Items.size(); ++i)
        if (Items[i]) Items[i]->transform()->SetSiblingIndex(static_cast<int>(i));
}

// ---- preview ----

void StoreModelScript::SetActiveCharacter(int id) {
    if (ActorControllerBase* c = character.Get()) {
        c->SetCharacterType(id);
        c->SetVisible(true);
    }
}

void StoreModelScript::SetCharacterTexture(const std::string& texture) {
    if (ActorControllerBase* c = character.Get()) c->SetCharacterTexture(texture);
}

// Needs a selected body with an initialised animator; otherwise the request is dropped and not
// repeated later.
void StoreModelScript::PlayAnimation(int id) {
    ActorControllerBase* c = character.Get();
    CharacterBase* body = c ? c->SelectedCharacter.Get() : nullptr;
    engine::Animator* a = body ? body->GetAnimator() : nullptr;
    if (!a || !a->isInitialized()) return;
    // Clears at most layers 0 to 6, then gives layer 4 full weight if it exists. With 5 layers, 0
    // to 4 are cleared and 4 is raised again; with 3 layers, all stay at 0.
    for (int i = 0; i <= 6 && i < a->layerCount(); ++i) a->SetLayerWeight(i, 0);
    if (a->layerCount() > 4) a->SetLayerWeight(4, 1);
    a->SetFloat("DanceId", static_cast<float>(id));
}

void StoreModelScript::StopAnimation() {
    ActorControllerBase* c = character.Get();
    CharacterBase* body = c ? c->SelectedCharacter.Get() : nullptr;
    engine::Animator* a = body ? body->GetAnimator() : nullptr;
    if (!a || !a->isInitialized()) return;
    a->SetTrigger("Finish");
    a->SetFloat("DanceId", -1);
}

// ---- store ----

void StoreManager::Awake() {
    // The first live manager stays. A duplicate destroys its own object and returns before it can
    // overwrite Instance.
    if (Instance && Instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    _canvasGroup = GetComponent<engine::CanvasGroup>();
}

void StoreManager::OnDestroy() {
    GameManager::GoldCountChanged.Remove(this, &StoreManager::OnGold);
    // A duplicate being destroyed must not clear the handle to the manager that stays, hence the
    // comparison.
    if (Instance.Get() == this) Instance = nullptr;
}

void StoreManager::InitializeStore() {
    // Without this guard a repeated call would add a second buy listener and more tab triggers, so
    // one press would be handled twice.
    if (initialised_) return;
    initialised_ = true;
    // Every tab is built before SelectTab runs, because the preview needs the character and shirt
    // in use whichever tab is opened.
    for (size_t k = 0; k < typeDatas.size(); ++k) typeDatas[k].Initialize(static_cast<int>(k));
    SelectTab(0);
    // The listener holds a handle and tests it on each click, so it does nothing once the store is
    // gone. Gold is compared again at that moment.
    if (engine::Button* b = buyButton.Get())
        b->onClick.AddListener([h = engine::Handle<StoreManager>(this)] {
            if (!h) return;
            StoreItemScript* item = h->_selectedStoreItem.Get();
            GameManager* root = GameManager::Instance.Get();
            if (item && root && root->GoldCount() >= item->price) h->PurchaseItem(item);
        });
    GameManager::GoldCountChanged.Add(this, &StoreManager::OnGold);
}

void StoreManager::Show(bool show) {
    if (engine::CanvasGroup* g = _canvasGroup.Get()) {
        g->alpha = show ? 1.0f : 0.0f;
        g->interactable = show;
        g->blocksRaycasts = show;
    }
    if (StoreModelScript* m = storeModel.Get()) m->gameObject()->SetActive(show);
}

// Returns a pointer into typeDatas, which is valid only while that vector is unchanged. The result
// is null for a type without a tab and while Instance is unset.
const ItemTypeData* StoreManager::DataOf(StoreItemType type) const {
    if (!Instance) return nullptr;
    for (const ItemTypeData& d : typeDatas)
        if (d.type == type) return &d;
    return nullptr;
}

int StoreManager::ItemIdInUse(StoreItemType type) {
    StoreManager* s = Instance.Get();
    const ItemTypeData* d = s ? s->DataOf(type) : nullptr;
    return StoredItemIdInUse(type, d ? d->DefaultItemId : 0);
}

// A null item counts as not owned. Free and default tiles count as owned without a stored token.
bool StoreManager::IsItemPurchased(const StoreItemScript* item) {
    return item && race::IsItemPurchased(item->Record(), PurchasedItems(item->itemType));
}

StoreItemScript* StoreManager::GetItemWithData(StoreItemType type, int itemId) const {
    const ItemTypeData* d = DataOf(type);
    if (!d) return nullptr;
    for (auto& t : d->Items)
        if (t && t->itemId == itemId) return t.Get();
    return nullptr;
}

// Tries the stored id, then the default id, then the first tile in tab order. With stored id 9,
// default 1 and tiles 1 and 4, it logs a warning and returns tile 1. Callers must still handle
// null, which is left for a missing or empty tab.
StoreItemScript* StoreManager::TileInUse(StoreItemType type) const {
    const ItemTypeData* d = DataOf(type);
    if (!d) return nullptr;
    const int stored = ItemIdInUse(type);
    if (StoreItemScript* t = GetItemWithData(type, stored)) return t;
    engine::Log::Warning(std::string("Store: no ") + StoreItemTypeName(type) + " tile with id " +
                         std::to_string(stored) + "; the default is used");
    if (StoreItemScript* t = GetItemWithData(type, d->DefaultItemId)) return t;
    return d->Items.empty() ? nullptr : d->Items.front().Get();
}

std::string StoreManager::ShirtInUse() {
    StoreManager* s = Instance.Get();
    StoreItemScript* t = s ? s->TileInUse(StoreItemType::Shirt) : nullptr;
    return t ? t->shirtTexture : std::string();
}

// Turns the id of the tile in use into its clip id, which is a separate number. The result is 0
// when there is no manager or no tile.
int StoreManager::AnimationInUse() {
    StoreManager* s = Instance.Get();
    StoreItemScript* t = s ? s->TileInUse(StoreItemType::Animation) : nullptr;
    return t ? t->animationClipId : 0;
}

int StoreManager::CharacterInUse() {
    StoreManager* s = Instance.Get();
    StoreItemScript* t = s ? s->TileInUse(StoreItemType::Character) : nullptr;
    return t ? t->characterTemplateId : 0;
}

// Returns a copy of the first match in tab order, so the caller keeps no pointer to the tile.
std::optional<StoreItem> StoreManager::GetItemDataFromTexture(const std::string& texture) const {
    const ItemTypeData* d = DataOf(StoreItemType::Shirt);
    if (!d) return std::nullopt;
    for (auto& t : d->Items)
        if (t && t->shirtTexture == texture) return t->Record();
    return std::nullopt;
}

void StoreManager::SelectTab(int t) {
    // The preview is reset before a tile is selected below. In the reverse order StopAnimation
    // would end the dance that the selection had just started.
    if (StoreModelScript* m = storeModel.Get()) {
        m->SetActiveCharacter(ItemIdInUse(StoreItemType::Character));
        m->SetCharacterTexture(ShirtInUse());
        m->StopAnimation();
    }
    for (size_t k = 0; k < typeDatas.size(); ++k) {
        ItemTypeData& d = typeDatas[k];
        const bool on = static_cast<int>(k) == t;
        if (on)
            for (auto& tile : d.Items) {
                if (!tile) continue;
                // Acts as a click on the tile in use, so opening a tab also previews that item and
                // sets the buy button for it. UpdateUi follows because a selection does not
                // refresh the price and lock panels.
                if (tile->itemId == ItemIdInUse(d.type)) OnItemClicked(tile.Get());
                tile->UpdateUi();
            }
        if (engine::EventTrigger* tab = d.tab.Get()) {
            if (auto* img = tab->GetComponent<engine::Image>()) img->color = on ? selectedTabColor : unselectedTabColor;
            if (auto* rt = tab->GetComponent<engine::RectTransform>())
                rt->set_sizeDelta(on ? selectedTabSize : unselectedTabSize);
        }
        if (engine::GameObject* c = d.itemContainer.Get()) c->SetActive(on);
    }
}

void StoreManager::OnItemClicked(StoreItemScript* item) {
    if (!item) return;
    // An owned item is put to use at once, an unowned one is only previewed. This must precede
    // SelectItem, whose repaint compares each tile with the stored id; otherwise the previous tile
    // would still read "Item in Use".
    if (IsItemPurchased(item)) UseItem(item);
    if (engine::Button* b = buyButton.Get()) b->gameObject()->SetActive(!IsItemPurchased(item));
    SelectItem(item);
}

void StoreManager::UseItem(StoreItemScript* item) {
    if (!item) return;
    PlayerController* player = PlayerController::Instance.Get();
    if (item->itemType == StoreItemType::Character && player) player->SetCharacterType(item->itemId);
    if (item->itemType == StoreItemType::Shirt && player) player->SetCharacterTexture(item->shirtTexture);
    // Stored whether or not a player exists, so a choice made without one is kept. For an
    // Animation item this is the only effect.
    SetItemIdInUse(item->itemType, item->itemId);
}

void StoreManager::SelectItem(StoreItemScript* item) {
    if (!item) return;
    if (StoreModelScript* m = storeModel.Get()) {
        switch (item->itemType) {
            case StoreItemType::Character:
                m->SetActiveCharacter(item->characterTemplateId);
                break;
            case StoreItemType::Animation:
                m->PlayAnimation(item->animationClipId);
                break;
            case StoreItemType::Shirt:
                m->SetCharacterTexture(item->shirtTexture);
                break;
        }
    }
    if (const ItemTypeData* d = DataOf(item->itemType))
        for (auto& tile : d->Items)
            if (tile) tile->ItemSelected(tile->itemId == item->itemId);
    // Must be set before UpdateBuyButton, which takes the price from it.
    _selectedStoreItem = item;
    UpdateBuyButton();
}

// Sets the price and whether the button can be pressed; OnItemClicked and PurchaseItem decide
// whether it is visible. Without a GameManager it cannot be pressed.
void StoreManager::UpdateBuyButton() {
    StoreItemScript* item = _selectedStoreItem.Get();
    if (!item) return;
    if (engine::Text* t = buyButtonPriceText.Get()) t->set_text(std::to_string(item->price));
    GameManager* root = GameManager::Instance.Get();
    if (engine::Button* b = buyButton.Get()) b->set_interactable(root && root->GoldCount() >= item->price);
}

void StoreManager::PurchaseItem(StoreItemScript* item) {
    GameManager* root = GameManager::Instance.Get();
    // Gold equal to the price is enough: 300 gold and a price of 300 leave 0. The item is expected
    // to be unowned, which is not tested here; the buy button is hidden for owned items.
    if (!item || !root || root->GoldCount() < item->price) return;
    root->SetGoldCount(root->GoldCount() - item->price);
    // Read before AddPurchasedItem, so the event carries the list as it stood before this
    // purchase.
    const std::string old = PurchasedItems(item->itemType);
    engine::Analytics::LogEvent("BuyDovrine", "BuyDovrine", "buy:" + old);
    AddPurchasedItem(item->itemType, item->itemId);
    if (engine::Button* b = buyButton.Get()) b->gameObject()->SetActive(false);
    UseItem(item);
    // Comes last because the tiles read both the new token and the new id in use from preferences.
    UpdateUi();
}

// Repaints only the tab of the selected item. The other tabs are repainted when SelectTab opens
// them.
void StoreManager::UpdateUi() {
    if (StoreItemScript* item = _selectedStoreItem.Get())
        if (const ItemTypeData* d = DataOf(item->itemType))
            for (auto& tile : d->Items)
                if (tile) tile->UpdateUi();
    UpdateBuyButton();
}

void StoreManager::ShowVideoStore() {
    // Set before the video is requested, and it stays set when there is no ads instance. No gold
    // is added here.
    GameManager::_indexVideoReward = 1;
    engine::Analytics::LogEvent("BuyDovrine", "BuyDovrine", "Video");
    if (services::AdsAll* ads = services::AdsAll::Instance.Get()) ads->ShowVideo();
}

void StoreManager::AdManager_OnRewardedReady() {
    if (engine::Button* b = coinRewardButton.Get()) b->gameObject()->SetActive(true);
}

}  // namespace race
