/*
 * Resolves the player's stored skin choice against the bound skin list and keeps the unlock flags
 * in preferences. CurrentSkin does the resolving, and both the index and the model path go through
 * it. Even these reads can therefore rewrite the stored id, when it is empty or names no listed
 * skin.
 */
#include "games/blocklight/skins.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "games/blocklight/singletons.h"

namespace blocklight {

bool SkinConfig::Unlocked() const { return engine::Prefs::GetInt("skin_" + id, 0) == 1 || SkinUnlockToggle::IsOn; }
void SkinConfig::SetUnlocked(bool on) const { engine::Prefs::SetInt("skin_" + id, on ? 1 : 0); }

SkinsData::SkinsData() { list.push_back(std::make_shared<SkinConfig>("pelodu", "Pelodu, the first glow", "Pelodu")); }

void SkinsData::OnLoaded() {
    // Nulls go first, so a list of nothing but nulls counts as empty below; later loops use each
    // entry unchecked.
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    if (list.empty()) {
        engine::Log::Error("SkinsData: no skin listed; the built-in skin is used");
        *this = SkinsData();
    }
}

SkinsData& SkinsData::Instance() { return SingletonAsset<SkinsData>::Instance(); }

int SkinsData::UnlockedCount() const {
    int n = 0;
    for (const SkinConfigPtr& s : list) n += s->Unlocked() ? 1 : 0;
    return n;
}

std::string SkinsData::CurrentSkinId() { return engine::Prefs::GetString("current_skin_id", ""); }

void SkinsData::SetCurrentSkinId(const std::string& id) {
    engine::Prefs::SetString("current_skin_id", id);
    engine::Prefs::Save();
}

const SkinConfig* SkinsData::CurrentSkin() {
    if (list.empty()) return nullptr;
    std::string id = CurrentSkinId();
    if (!id.empty())
        for (const SkinConfigPtr& s : list)
            if (s->id == id) return s.get();
    // Only a stale id is worth a warning; with no id stored the first skin is taken silently.
    if (!id.empty()) engine::Log::Warning("Skin '" + id + "' is not in the list; the first skin is used");
    SetCurrentSkinId(list.front()->id);
    return list.front().get();
}

int SkinsData::CurrentSkinIndex() {
    const SkinConfig* s = CurrentSkin();
    // Comparing pointers works because CurrentSkin points into this same list. An empty list also
    // answers 0.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == s) return static_cast<int>(i);
    return 0;
}

std::string SkinsData::GetCurrentSkinResourcePath() {
    const SkinConfig* s = CurrentSkin();
    return s ? s->modelResourcePath : "";
}

bool SkinsState::HasNewSkins() { return engine::Prefs::GetInt("has_new_skins", 0) == 1; }
void SkinsState::SetHasNewSkins(bool v) { engine::Prefs::SetInt("has_new_skins", v ? 1 : 0); }

}  // namespace blocklight
