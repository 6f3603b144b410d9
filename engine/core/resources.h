#pragma once
// Assets read by path from the content folder and shared by all their users:
//   text assets  resources/PATH[.txt|.json|.xml|.tmx|.csv]  Resources::LoadText
//   data assets  data/PATH.json                             Resources::Load<T>
//   templates    templates/PATH.json                        Resources::LoadTemplate
// Each is read once per world and handed out shared, never cloned: a change
// made to a loaded data asset is seen by every user. docs/content.md gives
// the formats.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/field_traits.h"

namespace engine {

class GameObject;

class TextAsset {
public:
    TextAsset(std::string path, std::string text);
    const std::string& path() const { return path_; }
    // The last part of the path.
    const std::string& name() const { return name_; }
    const std::string& text() const { return text_; }

private:
    std::string path_, name_, text_;
};
using TextAssetPtr = std::shared_ptr<const TextAsset>;

// A typed record kept as a content file. A data asset type derives from
// DataAsset and lists its members like a nested record:
//   struct RampData : engine::DataAsset {
//       float angle = 30; std::vector<engine::TextAssetPtr> texts;
//       template <typename V> void Visit(V&& v) { v("angle", angle); v("texts", texts); }
//   };
class DataAsset {
public:
    virtual ~DataAsset() = default;
    const std::string& path() const { return path_; }
    const std::string& name() const { return name_; }
    // Runs once, after the members were read.
    virtual void OnLoaded() {}

private:
    friend class Resources;
    std::string path_, name_;
};

template <typename T>
concept DataAssetType = std::is_base_of_v<DataAsset, T> && std::is_default_constructible_v<T>;

class Resources {
public:
    // Null (and a warning) when there is no such text.
    static TextAssetPtr LoadText(const std::string& path);
    // Every text asset under a folder ("" for all), sorted by path.
    static std::vector<TextAssetPtr> LoadAllText(const std::string& folder);
    // The template at PATH (a detached original to Instantiate), or null.
    static GameObject* LoadTemplate(const std::string& path);

    // The data asset at PATH read as T; the same object on every call.
    template <DataAssetType T>
    static std::shared_ptr<T> Load(const std::string& path);
    // Every data asset under a folder read as T, sorted by path.
    template <DataAssetType T>
    static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder);
    // LoadAll(folder) for text assets, as for data assets.
    template <typename T>
        requires std::is_same_v<T, TextAsset>
    static std::vector<TextAssetPtr> LoadAll(const std::string& folder) {
        return LoadAllText(folder);
    }

    // Engine use: the shared cache and the raw document of a data asset.
    static std::shared_ptr<void> Cached(const std::string& key);
    static void Cache(const std::string& key, std::shared_ptr<void> asset);
    static std::optional<nlohmann::json> DataDocument(const std::string& path, std::string& error);
    static std::vector<std::string> DataPaths(const std::string& folder);
    static LoadContext DataContext(const std::string& path);

private:
    template <DataAssetType T>
    static void ReadMembers(T& asset, const nlohmann::json& doc, LoadContext& ctx) {
        std::vector<std::string> known;
        const std::string where = ctx.where;
        asset.Visit([&](const char* name, auto& member) {
            known.emplace_back(name);
            auto it = doc.find(name);
            if (it == doc.end()) return;
            ctx.where = where + "." + name;
            FieldTraits<std::remove_cvref_t<decltype(member)>>::Read(*it, member, ctx);
        });
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (std::find(known.begin(), known.end(), it.key()) == known.end())
                Log::Warning("Unknown member " + where + "." + it.key());
    }
};

template <DataAssetType T>
std::shared_ptr<T> Resources::Load(const std::string& path) {
    const std::string key = std::string("data:") + typeid(T).name() + ":" + path;
    if (auto cached = Cached(key)) return std::static_pointer_cast<T>(cached);
    std::string error;
    std::optional<nlohmann::json> doc = DataDocument(path, error);
    if (!doc) {
        Log::Warning(error);
        return nullptr;
    }
    auto asset = std::make_shared<T>();
    static_cast<DataAsset&>(*asset).path_ = path;
    static_cast<DataAsset&>(*asset).name_ = path.substr(path.rfind('/') + 1);
    // Cached before its members are read, so that assets naming each other
    // meet the same objects.
    Cache(key, asset);
    LoadContext ctx = DataContext(path);
    ReadMembers(*asset, *doc, ctx);
    asset->OnLoaded();
    return asset;
}

template <DataAssetType T>
std::vector<std::shared_ptr<T>> Resources::LoadAll(const std::string& folder) {
    std::vector<std::shared_ptr<T>> out;
    for (const std::string& path : DataPaths(folder))
        if (auto asset = Load<T>(path)) out.push_back(std::move(asset));
    return out;
}

// Fields that name a text asset or a data asset by path; null clears them.
template <>
struct FieldTraits<TextAssetPtr> {
    static void Read(const nlohmann::json& j, TextAssetPtr& out, LoadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
        } else if (!j.is_string()) {
            Log::Warning("Expected a text asset path at " + ctx.where);
        } else if (!(out = Resources::LoadText(j.get<std::string>()))) {
            Log::Warning("Text asset '" + j.get<std::string>() + "' could not be loaded at " + ctx.where);
        }
    }
    static nlohmann::json Write(const TextAssetPtr& v) { return v ? nlohmann::json(v->path()) : nullptr; }
    static void Remap(TextAssetPtr&, const CopyContext&) {}
};

template <typename T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<DataAsset, T>>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<T>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
        } else if (!j.is_string()) {
            Log::Warning("Expected a data asset path at " + ctx.where);
        } else if (!(out = Resources::Load<T>(j.get<std::string>()))) {
            Log::Warning("Data asset '" + j.get<std::string>() + "' could not be loaded at " + ctx.where);
        }
    }
    static nlohmann::json Write(const std::shared_ptr<T>& v) { return v ? nlohmann::json(v->path()) : nullptr; }
    static void Remap(std::shared_ptr<T>&, const CopyContext&) {}
};

}  // namespace engine
