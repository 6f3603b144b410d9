/*
 * Loads text assets, data assets and templates by path through the current world's scene library.
 * Text and data assets share the library's one per-world cache, told apart by a key prefix, and a
 * hit returns the object already handed out. On a miss the library supplies the text; a data asset
 * then has its type chosen, is made, cached, filled from its members and told that it is loaded.
 * Failures are logged and give null.
 */
#include "engine/core/resources.h"

#include <map>

#include "engine/core/scene_library.h"
#include "engine/core/world.h"
#include "engine/data/json.h"

namespace engine {

// The initialisers rely on path_ being declared before name_, since the name is cut from the
// stored path. "ui/intro" gives "intro"; without a slash, npos + 1 wraps to 0 and the whole path
// is the name.
TextAsset::TextAsset(std::string path, std::string text)
    : path_(std::move(path)), name_(path_.substr(path_.rfind('/') + 1)), text_(std::move(text)) {}

namespace {
SceneLibrary* Library(const char* what) {
    World* world = World::CurrentOrNull();
    SceneLibrary* library = world ? world->sceneLibrary() : nullptr;
    if (!library) Log::Error(std::string("No content to load ") + what + " from");
    return library;
}
}  // namespace

std::shared_ptr<void> Resources::Cached(const std::string& key) {
    SceneLibrary* library = Library("assets");
    if (!library) return nullptr;
    auto& cache = library->AssetCache(World::Current());
    auto it = cache.find(key);
    return it == cache.end() ? nullptr : it->second;
}

void Resources::Cache(const std::string& key, std::shared_ptr<void> asset) {
    if (SceneLibrary* library = Library("assets")) library->AssetCache(World::Current())[key] = std::move(asset);
}

TextAssetPtr Resources::LoadText(const std::string& path) {
    // The prefix keeps a text and a data asset of the same path apart in the shared map. The cast
    // from void below is sound only because each prefix holds one kind of pointer.
    const std::string key = "text:" + path;
    if (auto cached = Cached(key)) return std::static_pointer_cast<const TextAsset>(cached);
    SceneLibrary* library = Library("text assets");
    if (!library) return nullptr;
    auto text = library->Text(path);
    // A failure is not cached, so a later call looks again and warns again.
    if (!text) {
        Log::Warning("No text asset at '" + path + "'");
        return nullptr;
    }
    auto asset = std::make_shared<TextAsset>(path, std::move(*text));
    Cache(key, asset);
    return asset;
}

std::vector<TextAssetPtr> Resources::LoadAllText(const std::string& folder) {
    std::vector<TextAssetPtr> out;
    SceneLibrary* library = Library("text assets");
    if (!library) return out;
    for (const std::string& path : library->List("resources", folder))
        if (auto asset = LoadText(path)) out.push_back(std::move(asset));
    return out;
}

GameObject* Resources::LoadTemplate(const std::string& path) {
    // Templates skip Cached and Cache: the library keeps them in a map of its own.
    SceneLibrary* library = Library("templates");
    return library ? library->Template(World::Current(), path) : nullptr;
}

namespace {
std::map<std::string, Resources::DataType>& Types() {
    static std::map<std::string, Resources::DataType> types;
    return types;
}
}  // namespace

// Registering a name again replaces the earlier type.
void Resources::AddType(DataType type) { Types()[type.name] = std::move(type); }

DataAssetPtr Resources::LoadData(const std::string& path, const DataType* fallback) {
    const std::string key = "data:" + path;
    if (auto cached = Cached(key)) return std::static_pointer_cast<DataAsset>(cached);
    SceneLibrary* library = Library("data assets");
    if (!library) return nullptr;
    auto text = library->DataText(path);
    if (!text) {
        Log::Warning("No data asset at '" + path + "'");
        return nullptr;
    }
    // Text that does not parse becomes a null value, so it ends in the same branch as a document
    // that is not an object.
    nlohmann::json doc = json::ParseContent(*text).value_or(nlohmann::json());
    if (!doc.is_object()) {
        Log::Warning("The data asset '" + path + "' is damaged");
        return nullptr;
    }
    // A registered type named by the file wins over the fallback. An unknown name is an error only
    // without a fallback; otherwise the fallback stays, and Load<T> checks the result by a dynamic
    // cast.
    const DataType* type = fallback;
    if (auto t = doc.find("type"); t != doc.end()) {
        auto found = t->is_string() ? Types().find(t->get<std::string>()) : Types().end();
        if (found != Types().end()) type = &found->second;
        else if (!fallback) {
            Log::Warning("The data asset '" + path + "' names the unknown type " + t->dump());
            return nullptr;
        }
    }
    if (!type) {
        Log::Warning("The data asset '" + path + "' names no type");
        return nullptr;
    }
    DataAssetPtr asset = type->make();
    asset->path_ = path;
    asset->name_ = path.substr(path.rfind('/') + 1);
    // Cached before its members are read, so that assets naming each other
    // meet the same objects.
    Cache(key, asset);
    LoadContext ctx = DataContext(path);
    type->read(*asset, doc, ctx);
    // Runs once per cached object, after its members are read; a later load returns from the cache
    // above.
    asset->OnLoaded();
    return asset;
}

std::vector<std::string> Resources::DataPaths(const std::string& folder) {
    SceneLibrary* library = Library("data assets");
    return library ? library->List("data", folder) : std::vector<std::string>{};
}

LoadContext Resources::DataContext(const std::string& path) {
    LoadContext ctx;
    ctx.where = "data " + path;
    // A data asset names templates ({"asset": "PATH"}); it has no objects of its own.
    ctx.resolve = [](const nlohmann::json& ref, bool) -> Object* {
        // A reference may be {"asset": "foe"} or plain "foe"; both load the template foe, and
        // other shapes resolve to null.
        if (ref.is_object() && ref.contains("asset") && ref["asset"].is_string())
            return LoadTemplate(ref["asset"].get<std::string>());
        if (ref.is_string()) return LoadTemplate(ref.get<std::string>());
        return nullptr;
    };
    return ctx;
}

}  // namespace engine
