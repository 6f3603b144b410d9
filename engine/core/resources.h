#pragma once
// Assets read by path from the content folder and shared by all their users:
//   text assets  resources/PATH[.txt|.json|.xml|.tmx|.csv]  Resources::LoadText
//   data assets  data/PATH.json                             Resources::Load<T>
//   templates    templates/PATH.json                        Resources::LoadTemplate
// Each is read once per world and handed out shared, never cloned: a change
// made to a loaded data asset is seen by every user. docs/content.md gives
// the formats.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/data_asset.h"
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

    // The data asset at PATH read as T (or as the registered type its file
    // names, which must be a T); the same object on every call.
    template <DataAssetType T>
    static std::shared_ptr<T> Load(const std::string& path) {
        DataAssetPtr asset = LoadData(path, &DataTypeOf<T>());
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (asset && !typed) Log::Warning("The data asset '" + path + "' is not of the type asked for");
        return typed;
    }
    // A data asset whose file names its registered type ({"type": "SoundAsset", ...}).
    static DataAssetPtr Load(const std::string& path) { return LoadData(path, nullptr); }
    // Every data asset under a folder read as T, sorted by path.
    template <DataAssetType T>
    static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
        std::vector<std::shared_ptr<T>> out;
        for (const std::string& path : DataPaths(folder))
            if (auto asset = Load<T>(path)) out.push_back(std::move(asset));
        return out;
    }
    // LoadAll(folder) for text assets, as for data assets.
    template <typename T>
        requires std::is_same_v<T, TextAsset>
    static std::vector<TextAssetPtr> LoadAll(const std::string& folder) {
        return LoadAllText(folder);
    }
    // Makes a data asset type known by name, for files that name their type.
    template <DataAssetType T>
    static void RegisterType(const std::string& name) {
        DataType type = DataTypeOf<T>();
        type.name = name;
        AddType(std::move(type));
    }

    struct DataType {
        std::string name;
        std::function<DataAssetPtr()> make;
        std::function<void(DataAsset&, const nlohmann::json&, LoadContext&)> read;
    };
    static std::vector<std::string> DataPaths(const std::string& folder);

private:
    static std::shared_ptr<void> Cached(const std::string& key);
    static void Cache(const std::string& key, std::shared_ptr<void> asset);
    static LoadContext DataContext(const std::string& path);
    static DataAssetPtr LoadData(const std::string& path, const DataType* fallback);
    static void AddType(DataType type);
    template <DataAssetType T>
    static const DataType& DataTypeOf() {
        static const DataType type{typeid(T).name(), [] { return DataAssetPtr(std::make_shared<T>()); },
                                   [](DataAsset& asset, const nlohmann::json& doc, LoadContext& ctx) {
                                       ReadMembers(static_cast<T&>(asset), doc, ctx);
                                   }};
        return type;
    }
    template <DataAssetType T>
    static void ReadMembers(T& asset, const nlohmann::json& doc, LoadContext& ctx) {
        std::vector<std::string> known{"type"};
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
