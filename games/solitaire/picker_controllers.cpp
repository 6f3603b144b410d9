/*
 * Builds a picker's items from its picture list and carries a click through to the saved setting
 * and the live table. PickerController does the shared work: Start clones the template and marks
 * the stored choice, and OnCardBackClick moves the mark. The subclasses supply only where the
 * index is kept, through Stored and StoreAndApply. An item's index is at once its place in
 * Pictures, its place in m_Items and the value saved, so reordering Pictures changes what an
 * already saved choice means.
 */
#include "games/solitaire/picker_controllers.h"

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/render/asset_field_traits.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "games/solitaire/audio_controller.h"
#include "games/solitaire/main_setting_controller.h"
#include "games/solitaire/screen_group.h"
#include "games/solitaire/solute_scene_manager.h"
#include "games/solitaire/table_view.h"

namespace solitaire {
using engine::GameObject;

PA_DEFINE_TYPE(CardBackValue, "solitaire.CardBackValue", "solitaire.CardBackValue") {
    b.Field("IndexCard", &CardBackValue::IndexCard);
    b.Field("BlockCard", &CardBackValue::BlockCard);
    b.Field("Picture", &CardBackValue::Picture);
}

namespace {
// A pointer such as &P::Pictures belongs to the base type, so each one is cast to a member of T
// before it is registered with T's builder. For PickerController itself the casts change nothing.
template <typename T>
void DescribePicker(engine::TypeBuilder<T>& b) {
    // Members of the base, as members of the described type.
    using P = PickerController;
    b.Field("Pictures", static_cast<std::vector<engine::SpritePtr> T::*>(&P::Pictures));
    b.Field("Template", static_cast<engine::Handle<engine::GameObject> T::*>(&P::Template));
    b.Field("Parent", static_cast<engine::Handle<engine::GameObject> T::*>(&P::Parent));
    b.Field("Alpha", static_cast<engine::Handle<engine::CanvasGroup> T::*>(&P::Alpha));
    b.Field("IsPlayGame", static_cast<bool T::*>(&P::IsPlayGame));
    b.Method("OnBackClick", static_cast<void (T::*)()>(&P::OnBackClick));
}
}  // namespace

PA_DEFINE_TYPE(PickerController, "solitaire.PickerController", "solitaire.PickerController") { DescribePicker(b); }
PA_DEFINE_TYPE(CardPackController, "solitaire.CardPackController", "solitaire.CardPackController") {
    DescribePicker(b);
}
PA_DEFINE_TYPE(CardFaceController, "solitaire.CardFaceController", "solitaire.CardFaceController") {
    DescribePicker(b);
}
PA_DEFINE_TYPE(BackGroundController, "solitaire.BackGroundController", "solitaire.BackGroundController") {
    DescribePicker(b);
    b.Field("TableBackground", &BackGroundController::TableBackground);
    b.Field("Colors", &BackGroundController::Colors);
}

void CardBackValue::IsCheckedCard(bool isChecked) {
    if (auto* g = BlockCard.Get()) g->SetActive(isChecked);
}

// With no Parent set, the items go under the picker's own object. With no Template the loop never
// runs and the list stays empty.
void PickerController::Start() {
    GameObject* source = Template.Get();
    GameObject* parent = Parent.Get() ? Parent.Get() : gameObject();
    // The template is hidden as it serves only as the pattern; each clone is switched on again
    // below.
    if (source) source->SetActive(false);
    for (size_t i = 0; source && i < Pictures.size(); ++i) {
        GameObject* object = engine::Instantiate(source, parent);
        object->SetActive(true);
        object->transform()->set_localScale({1, 1, 1});
        object->set_name(source->name() + std::to_string(i));
        auto* item = object->GetComponent<CardBackValue>();
        // Clones of one template either all have a CardBackValue or all lack it, which keeps
        // positions in m_Items equal to IndexCard.
        if (!item) continue;
        item->IndexCard = static_cast<int>(i);
        if (auto* image = item->Picture.Get()) image->sprite = Pictures[i];
        item->IsCheckedCard(false);
        m_Items.emplace_back(item);
        if (auto* button = object->GetComponent<engine::Button>()) {
            // The listener holds handles, not raw pointers, so a click after the picker is gone
            // does nothing.
            engine::Handle<PickerController> self(this);
            engine::Handle<CardBackValue> chosen(item);
            button->onClick.AddListener([self, chosen] {
                if (self) self->OnCardBackClick(chosen.Get());
            });
        }
    }
    // Only marks the choice, without storing or applying it. An index outside the list, say 7 with
    // 5 items, marks nothing and leaves PreCardBack at -1.
    const int stored = Stored();
    if (stored >= 0 && stored < static_cast<int>(m_Items.size())) {
        PreCardBack = stored;
        if (auto* item = m_Items[static_cast<size_t>(stored)].Get()) item->IsCheckedCard(true);
    }
}

// The flag is kept only to be handed back to the settings screen by OnBackClick.
void PickerController::Show(bool isplaygame) {
    IsPlayGame = isplaygame;
    ShowScreen(Alpha.Get());
}

void PickerController::Hide() { HideScreen(Alpha.Get()); }

bool PickerController::IsShown() const { return solitaire::IsShown(Alpha.Get()); }

void PickerController::OnCardBackClick(CardBackValue* item) {
    if (!item) return;
    PlayButtonSound();
    // The old mark is cleared before the new one is set, so clicking the item already chosen
    // leaves it marked. Going from 2 to 4 unmarks item 2, marks item 4 and passes 4 to
    // StoreAndApply.
    if (PreCardBack >= 0 && PreCardBack < static_cast<int>(m_Items.size()))
        if (auto* old = m_Items[static_cast<size_t>(PreCardBack)].Get()) old->IsCheckedCard(false);
    item->IsCheckedCard(true);
    PreCardBack = item->IndexCard;
    StoreAndApply(item->IndexCard);
}

void PickerController::OnBackClick() {
    PlayButtonSound();
    Hide();
    if (auto* s = MainSettingController::Instance()) s->ShowMainSetting(IsPlayGame);
}

int CardPackController::Stored() const {
    auto* m = SoluteSceneManager::Instance();
    return m ? m->GetCardBack() : 0;
}

// The manager keeps the choice and the table redraws with it; either may be absent, and the other
// is still served.
void CardPackController::StoreAndApply(int index) {
    if (auto* m = SoluteSceneManager::Instance()) m->SetCardBack(index);
    if (auto* t = Table::Instance()) t->ChangeCardBack(index);
}

int CardFaceController::Stored() const {
    auto* m = SoluteSceneManager::Instance();
    return m ? m->GetCardFace() : 0;
}

void CardFaceController::StoreAndApply(int index) {
    if (auto* m = SoluteSceneManager::Instance()) m->SetCardFace(index);
    if (auto* t = Table::Instance()) t->ChangeCardFace(index);
}

// Colours the table from the stored choice at startup, before the inherited Start builds any
// items, so it doesn't depend on the picker being opened. Without a manager it falls back to index
// 0.
void BackGroundController::Awake() {
    auto* m = SoluteSceneManager::Instance();
    StoreAndApply(m ? m->GetBackGround() : 0);
}

int BackGroundController::Stored() const {
    auto* m = SoluteSceneManager::Instance();
    return m ? m->GetBackGround() : 0;
}

// Colors runs parallel to Pictures. An index past its end is still stored, but the background
// keeps its present colour.
void BackGroundController::StoreAndApply(int index) {
    if (auto* m = SoluteSceneManager::Instance()) m->SetBackGround(index);
    GameObject* bg = TableBackground.Get();
    auto* r = bg ? bg->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (r && index >= 0 && index < static_cast<int>(Colors.size())) r->color = Colors[static_cast<size_t>(index)];
}

}  // namespace solitaire
