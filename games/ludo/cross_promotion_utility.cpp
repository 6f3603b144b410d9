/*
 * Turns a JSON game list into visible rows of the promotion panel. SetGamesJsonData is the entry:
 * it parses the text, clones one row per entry from a hidden template, and then schedules the
 * menu's button to appear after a delay. Each row gets its name and install link at once, while
 * its picture arrives later through a callback. Awake has to run first, since it publishes the
 * shared instance through which FirebaseManager delivers the list, and hides the template.
 */
#include "games/ludo/cross_promotion_utility.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/data/json.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "games/ludo/generic_install_action.h"
#include "games/ludo/graph_util.h"
#include "games/ludo/menu_handler.h"
#include "games/ludo/offline_main_menu_canvas.h"

namespace ludo {

engine::Handle<CrossPromotionUtility> CrossPromotionUtility::instance;

// The method names here are also used as text: SetGamesJsonData schedules "ActivateMoreGameButton"
// by name, so a rename has to change both places.
PA_DEFINE_TYPE(CrossPromotionUtility, "CrossPromotionUtility", "ludo.CrossPromotionUtility") {
    b.Field("crossPromoPanel", &CrossPromotionUtility::crossPromoPanel);
    b.Field("itemTemplate", &CrossPromotionUtility::itemTemplate);
    b.Field("itemParent", &CrossPromotionUtility::itemParent);
    b.Field("backButton", &CrossPromotionUtility::backButton);
    b.Field("isJsonDataSet", &CrossPromotionUtility::isJsonDataSet);
    b.Method("OpenCrossPromoPanel", &CrossPromotionUtility::OpenCrossPromoPanel);
    b.Method("CloseCrossPromopanel", &CrossPromotionUtility::CloseCrossPromopanel);
    b.Method("SetGamesJsonData", &CrossPromotionUtility::SetGamesJsonData);
    b.Method("ActivateMoreGameButton", &CrossPromotionUtility::ActivateMoreGameButton);
}

// Failure is reported through hasGameList, not an exception. Text that is not JSON logs a warning,
// while valid JSON without a "gameList" array returns the same empty result silently.
KorvanetCrossPromotion ParseCrossPromotion(const std::string& json) {
    KorvanetCrossPromotion data;
    std::string error;
    const auto doc = engine::json::Parse(json, &error);
    if (!doc) {
        engine::Log::Warning(engine::Concat("Cross promotion: the game list is not JSON (", error, ")"));
        return data;
    }
    if (!doc->is_object() || !doc->contains("gameList") || !(*doc)["gameList"].is_array())
        return data;
    // Set before the entries are read, so an empty array gives hasGameList true with no items; the
    // caller therefore tests both.
    data.hasGameList = true;
    // A value of another type counts as missing: a gameName of 5 reads as "", and the entry is
    // still kept.
    auto text = [](const engine::json::Value& item, const char* key) {
        return item.contains(key) && item[key].is_string() ? item[key].get<std::string>()
                                                            : std::string();
    };
    for (const auto& item : (*doc)["gameList"]) {
        if (!item.is_object()) continue;
        data.gameList.push_back(
            {text(item, "gameIconUrl"), text(item, "gameName"), text(item, "gameInstallUrl")});
    }
    return data;
}

void CrossPromotionUtility::Awake() {
    // ApplyRemoteValues in FirebaseManager looks for this handle and drops the list with a warning
    // when it is empty.
    instance = this;
    canvas = engine::Handle<engine::Canvas>(GetComponent<engine::Canvas>());
    if (engine::GameObject* panel = crossPromoPanel.Get()) panel->SetActive(false);
    if (engine::GameObject* item = itemTemplate.Get()) item->SetActive(false);
    if (engine::Button* back = backButton.Get()) {
        // The listener keeps a handle, not a raw pointer, so a click after this component is gone
        // does nothing.
        engine::Handle<CrossPromotionUtility> self(this);
        back->onClick.AddListener([self] {
            if (CrossPromotionUtility* u = self.Get()) u->CloseCrossPromopanel();
        });
    }
}

void CrossPromotionUtility::OpenCrossPromoPanel() {
    if (engine::GameObject* panel = crossPromoPanel.Get()) panel->SetActive(true);
}

void CrossPromotionUtility::CloseCrossPromopanel() {
    if (engine::GameObject* panel = crossPromoPanel.Get()) panel->SetActive(false);
}

// The list is replaced by each call, even when parsing fails, but isJsonDataSet is only raised and
// not lowered again.
void CrossPromotionUtility::SetGamesJsonData(const std::string& gameData) {
    engine::Log::Info("Game json data set " + gameData);
    crossPromotionData = ParseCrossPromotion(gameData);
    if (crossPromotionData.hasGameList && !crossPromotionData.gameList.empty()) {
        isJsonDataSet = true;
        PrepairCrossPromotionUI();
    }
    // Runs whatever the parse gave, so the menu button also appears when the list is empty or
    // unreadable.
    engine::World::Current().Invoke(this, "ActivateMoreGameButton", kMoreGamesButtonDelay);
}

void CrossPromotionUtility::PrepairCrossPromotionUI() {
    int count = 0;
    for (const GenericCrossPromotionItem& item : crossPromotionData.gameList)
        AddNewItemToList(count++, item.gameName, item.gameIconUrl, item.gameInstallUrl);
    isPromoUIPrepaired = true;
}

void CrossPromotionUtility::AddNewItemToList(int /*countNo*/, const std::string& game_name,
                                             const std::string& icon_url,
                                             const std::string& install_url) {
    // A missing template skips the row, yet PrepairCrossPromotionUI still marks the UI as prepared
    // afterwards.
    engine::GameObject* source = itemTemplate.Get();
    if (!source) {
        engine::Log::Warning("Cross promotion: no item template; the row is not shown");
        return;
    }
    // Without an assigned parent, rows become siblings of the template.
    engine::GameObject* parent = itemParent.Get() ? itemParent.Get() : source->parent();
    engine::GameObject* row = engine::Instantiate(source, parent);
    // The template was hidden in Awake, so its copy has to be switched on here.
    row->SetActive(true);
    // Stored before naming, so numbering starts at 1: a template called "Item" gives "Item1", then
    // "Item2".
    rows_.emplace_back(row);
    // Numbered in list order, so each row can be told from the template and the others.
    row->set_name(source->name() + std::to_string(rows_.size()));
    engine::Transform* t = row->transform();
    // Children are found by position, icon first and name second, so reordering the template's
    // children breaks the row. A template with fewer children only loses the missing part.
    engine::GameObject* icon = t->childCount() > 0 ? t->GetChild(0)->gameObject() : nullptr;
    engine::GameObject* name = t->childCount() > 1 ? t->GetChild(1)->gameObject() : nullptr;
    // Hidden until the picture arrives; if loading fails, the row stays usable with its name and
    // button but no icon.
    if (icon) icon->SetActive(false);
    if (auto* action = row->GetComponentInChildren<GenericInstallAction>(true))
        action->SetThisButtonsURL(install_url);
    if (name)
        if (auto* text = name->GetComponent<engine::Text>()) text->set_text(game_name);
    // The row may be gone when the picture arrives (the scene changed).
    engine::Handle<engine::GameObject> iconHandle(icon);
    GraphUtil::LoadImgFromURL(icon_url, [iconHandle](engine::TexturePtr texture) {
        engine::GameObject* target = iconHandle.Get();
        if (!target) return;
        if (!texture) {
            engine::Log::Info("Dp does not loaded succesfully");
            return;
        }
        if (auto* image = target->GetComponent<engine::RawImage>()) image->texture = texture;
        target->SetActive(true);
    });
}

// Menus are looked up when the delay ends, so one created in the meantime is still found. Both are
// tried independently, and a missing one is skipped.
void CrossPromotionUtility::ActivateMoreGameButton() {
    // Whichever front-end's menu is showing: "LudoMENU" or the older "MENU".
    if (OfflineMainMenuCanvas* menu = OfflineMainMenuCanvas::instance.Get())
        if (engine::GameObject* button = menu->moreGamesButton.Get()) button->SetActive(true);
    if (MenuHandler* menu = MenuHandler::instance.Get())
        if (engine::GameObject* button = menu->moreGamesButton.Get()) button->SetActive(true);
}

}  // namespace ludo
