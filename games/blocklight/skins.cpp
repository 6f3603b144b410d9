#include "games/blocklight/skins.h"

#include "engine/data/json.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs.h"
#include "games/blocklight/resources.h"

namespace blocklight {

bool SkinData::Unlocked() const { return engine::Prefs::GetInt("skin_" + id, 0) == 1 || SkinUnlockToggle::IsOn; }

SkinsData& SkinsData::Instance() {
    static SkinsData data = [] {
        SkinsData d;
        d.list.push_back(SkinData{"pelodu", "The first glow.", "Pelodu", "blocklight/skin_pelodu"});
        if (auto text = ResourceText("Data/SkinsData")) d.LoadJson(*text);
        return d;
    }();
    return data;
}

bool SkinsData::LoadJson(const std::string& text) {
    auto doc = engine::json::Parse(text);
    if (!doc || !doc->is_object() || !doc->contains("list") || !(*doc)["list"].is_array()) {
        engine::Log::Error("SkinsData: damaged; the built-in skin is used");
        return false;
    }
    std::vector<SkinData> skins;
    for (const auto& s : (*doc)["list"]) {
        if (!s.is_object() || !s.contains("id") || !s["id"].is_string()) continue;
        SkinData d;
        d.id = s["id"].get<std::string>();
        d.description = s.value("description", std::string());
        d.modelResourcePath = s.value("modelResourcePath", std::string());
        d.icon = s.value("icon", std::string());
        skins.push_back(std::move(d));
    }
    if (skins.empty()) return false;
    list = std::move(skins);
    return true;
}

int SkinsData::UnlockedCount() const {
    int n = 0;
    for (const SkinData& s : list) n += s.Unlocked() ? 1 : 0;
    return n;
}

std::string SkinsData::CurrentSkinId() { return engine::Prefs::GetString("current_skin_id", ""); }

void SkinsData::SetCurrentSkinId(const std::string& id) {
    engine::Prefs::SetString("current_skin_id", id);
    engine::Prefs::Save();
}

const SkinData* SkinsData::CurrentSkin() {
    if (list.empty()) return nullptr;
    std::string id = CurrentSkinId();
    if (!id.empty())
        for (const SkinData& s : list)
            if (s.id == id) return &s;
    if (!id.empty()) engine::Log::Warning("Skin '" + id + "' is not in the list; the first skin is used");
    SetCurrentSkinId(list.front().id);
    return &list.front();
}

int SkinsData::CurrentSkinIndex() {
    const SkinData* s = CurrentSkin();
    return s ? static_cast<int>(s - list.data()) : 0;
}

std::string SkinsData::GetCurrentSkinResourcePath() {
    const SkinData* s = CurrentSkin();
    return s ? s->modelResourcePath : "";
}

bool SkinsState::HasNewSkins() { return engine::Prefs::GetInt("has_new_skins", 0) == 1; }
void SkinsState::SetHasNewSkins(bool v) { engine::Prefs::SetInt("has_new_skins", v ? 1 : 0); }

}  // namespace blocklight
