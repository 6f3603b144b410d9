/*
 * Draws the skins screen and turns clicks on its cells into a choice. SkinsManager finds or builds
 * the cells once and hooks their Click events in Awake. A click then shows the locked skin's
 * information, stores a new choice, or opens the pre-game popup when the cell is already selected.
 * The stored id is the source of truth: SelectCurrent reads it back and marks the matching cell.
 * Cells and skins are matched by position, so the cells must stand in the order of the skin list.
 */
#include "games/blocklight/skins_ui.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "games/blocklight/localization.h"
#include "games/blocklight/pelod_game_manager.h"

namespace blocklight {

PA_DEFINE_TYPE(ProgressUIDisplay, "ProgressUIDisplay", "blocklight.ProgressUIDisplay") {
    b.Field("uiText", &ProgressUIDisplay::uiText);
    b.Field("fillImage", &ProgressUIDisplay::fillImage);
    b.Field("formatType", &ProgressUIDisplay::formatType);
    b.Field("format", &ProgressUIDisplay::format);
}
PA_DEFINE_TYPE(SkinView, "SkinView", "blocklight.SkinView") {
    b.Field("bg", &SkinView::bg);
    b.Field("icon", &SkinView::icon);
    b.Field("tapToPlay", &SkinView::tapToPlay);
    b.Field("lockIcon", &SkinView::lockIcon);
    b.Field("Selected", &SkinView::Selected);
    b.Method("OnClick", &SkinView::OnClick);
}
PA_DEFINE_TYPE(SkinInfoView, "SkinInfoView", "blocklight.SkinInfoView") {
    b.Field("icon", &SkinInfoView::icon);
    b.Field("description", &SkinInfoView::description);
    b.Field("condition", &SkinInfoView::condition);
    b.Field("uiProgress", &SkinInfoView::uiProgress);
}
PA_DEFINE_TYPE(SkinUnlockedButton, "SkinUnlockedButton", "blocklight.SkinUnlockedButton") {
    b.Field("icon", &SkinUnlockedButton::icon);
}
PA_DEFINE_TYPE(SkinsManager, "SkinsManager", "blocklight.SkinsManager") {
    b.Field("viewTemplate", &SkinsManager::viewTemplate);
    b.Field("promotedViewTemplate", &SkinsManager::promotedViewTemplate);
    b.Field("viewParent", &SkinsManager::viewParent);
    b.Field("skinInfoView", &SkinsManager::skinInfoView);
    b.Field("progressDisplay", &SkinsManager::progressDisplay);
    b.Field("promotedSkinIndex", &SkinsManager::promotedSkinIndex);
    b.Field("columns", &SkinsManager::columns);
    b.Field("cellStep", &SkinsManager::cellStep);
}

// ---- progress ----

std::string ProgressUIDisplay::Compose(FormatType type, const std::string& format, int current, int total) {
    if (type == FormatType::Percentage) {
        // Rounded up, so a small start already shows: 1 of 200 is 0.5 and reads 1%, 1 of 3 reads
        // 34%.
        int percent = total > 0 ? static_cast<int>(std::ceil(static_cast<double>(current) / total * 100)) : 0;
        return FormatText(format.empty() ? "{0}%" : format, {std::to_string(percent)});
    }
    return std::to_string(current) + "/" + std::to_string(total);
}

void ProgressUIDisplay::Set(int c, int t) {
    current = c;
    total = t;
    if (uiText) uiText->set_text(Compose(formatType, format, c, t));
    if (fillImage) {
        // SetTextOnly may have switched the bar off earlier.
        fillImage->set_enabled(true);
        // The casts avoid integer division: 3 of 12 fills 0.25 instead of 0.
        fillImage->set_fillAmount(t > 0 ? static_cast<float>(c) / static_cast<float>(t) : 0.0f);
    }
}

void ProgressUIDisplay::SetTextOnly(const std::string& text) {
    if (uiText) uiText->set_text(text);
    if (fillImage) fillImage->set_enabled(false);
}

// ---- one cell ----

void SkinView::SetData(SkinConfigPtr skin) {
    data_ = std::move(skin);
    // New data drops the selection; the manager's SelectCurrent has to mark the cell again.
    Selected = false;
    Refresh();
}

void SkinView::Start() {
    if (data_) Refresh();
}

void SkinView::Refresh() {
    if (!data_) return;
    bool unlocked = data_->Unlocked();
    if (bg) {
        engine::Color c = bg->color;
        c.a = Selected ? 0.3f : 0.1f;
        bg->color = c;
    }
    if (icon) {
        // The highlighted picture needs both a selected cell and a skin that has one; otherwise
        // the plain icon is used. If that is missing too, the image keeps the sprite it had.
        const engine::SpritePtr& sprite = Selected && data_->iconHighlighted ? data_->iconHighlighted : data_->icon;
        if (sprite) icon->sprite = sprite;
        engine::Color c = icon->color;
        c.a = unlocked ? 1.0f : 0.36f;
        icon->color = c;
    }
    if (tapToPlay) tapToPlay->SetActive(Selected);
    if (lockIcon) lockIcon->SetActive(!unlocked);
}

// ---- the information popup and the unlocked-skin button ----

void SkinInfoView::Show(const SkinConfig& skin) {
    // Prefers the highlighted picture and falls back to the plain one; with neither, the popup
    // keeps its former icon.
    if (icon && (skin.iconHighlighted || skin.icon)) icon->sprite = skin.iconHighlighted ? skin.iconHighlighted : skin.icon;
    if (description) description->set_text(skin.description);
    gameObject()->SetActive(true);
}

void SkinUnlockedButton::Show(const SkinConfig& skin) {
    if (icon && skin.iconCircle) icon->sprite = skin.iconCircle;
    gameObject()->SetActive(true);
}

void SkinUnlockedButton::Hide() { gameObject()->SetActive(false); }

// ---- the screen ----

const std::vector<engine::Handle<SkinView>>& SkinsManager::Views() {
    if (built_) return views_;
    // Set before the work, so the search and the build run once, even when they end with no cells.
    built_ = true;
    auto collect = [&] {
        views_.clear();
        if (!viewParent) return;
        // Inactive children are passed over, so a switched-off template kept under the same parent
        // does not count as a cell.
        for (int i = 0; i < viewParent->childCount(); ++i)
            if (engine::Transform* c = viewParent->GetChild(i))
                if (c->gameObject()->activeSelf())
                    if (auto* v = c->gameObject()->GetComponent<SkinView>()) views_.emplace_back(v);
    };
    collect();
    if (views_.empty() && viewParent) {
        const auto& skins = SkinsData::Instance().list;
        for (size_t i = 0; i < skins.size(); ++i) {
            // The promoted template serves one index only, and that index falls back to the normal
            // template when no promoted one is set.
            SkinView* t = static_cast<int>(i) == promotedSkinIndex && promotedViewTemplate ? promotedViewTemplate.Get()
                                                                                          : viewTemplate.Get();
            if (!t) break;
            engine::GameObject* o = engine::World::Current().Instantiate(t->gameObject(), viewParent->gameObject());
            o->SetActive(true);
            o->set_name(skins[i]->id);
            if (auto* rt = o->GetComponent<engine::RectTransform>()) {
                // At least one column, as the count is a divisor below.
                int cols = columns > 0 ? columns : 1;
                int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
                // Columns are centred on x = 0 and rows run downward from half a step below the
                // top. With 3 columns and a step of 150 by 160, skin 5 gets column 2, row 1, and
                // so x = (2 - 1) * 150 = 150 and y = -160 - 80 = -240.
                float x = (static_cast<float>(col) - static_cast<float>(cols - 1) / 2) * cellStep.x;
                rt->set_anchoredPosition({x, -static_cast<float>(row) * cellStep.y - cellStep.y / 2});
            }
            if (auto* v = o->GetComponent<SkinView>()) v->SetData(skins[i]);
        }
        // Gathered again from the parent, so built cells pass the same filter as cells placed by
        // hand.
        collect();
    }
    return views_;
}

void SkinsManager::Awake() {
    // Views builds the grid here if need be, so built cells get their handler too. The list stays
    // the same afterwards, which is why hooking it once is enough.
    for (const auto& v : Views())
        if (v) v->Click.Add([this](SkinView* view) { OnViewClicked(view); });
}

void SkinsManager::SelectCurrent() {
    int current = SkinsData::Instance().CurrentSkinIndex();
    const auto& views = Views();
    // A cell's position in the list is compared with the skin's index; cells in another order
    // would highlight the wrong skin.
    for (size_t i = 0; i < views.size(); ++i)
        if (views[i]) {
            views[i]->Selected = static_cast<int>(i) == current;
            views[i]->Refresh();
        }
}

void SkinsManager::OnEnable() {
    for (const auto& v : Views())
        if (v) v->Refresh();
    SelectCurrent();
    SkinsData& skins = SkinsData::Instance();
    if (progressDisplay) progressDisplay->Set(skins.UnlockedCount(), skins.Count());
    // Read before it is cleared: the member keeps the answer for this visit, while the preference
    // counts the news as seen.
    seenNewSkins = SkinsState::HasNewSkins();
    SkinsState::SetHasNewSkins(false);
}

void SkinsManager::OnViewClicked(SkinView* view) {
    if (!view || !view->Data()) return;
    const auto& views = Views();
    int index = -1;
    for (size_t i = 0; i < views.size(); ++i)
        if (views[i].Get() == view) index = static_cast<int>(i);
    // A locked skin only explains itself; the stored choice and the selection stay as they are.
    if (!view->Data()->Unlocked()) {
        if (skinInfoView) skinInfoView->Show(*view->Data());
        return;
    }
    // A click on the skin already chosen means play, so the first click selects and the second
    // moves on.
    if (view->Selected) {
        if (PelodGameManager* m = PelodGameManager::Existing()) {
            m->isReplay = false;
            m->OpenPreGamePopup();
        }
        return;
    }
    SkinsData::SetCurrentSkinId(view->Data()->id);
    (void)index;
    // Has to follow the store above, since it reads the current id back from the preferences.
    SelectCurrent();
}

}  // namespace blocklight
