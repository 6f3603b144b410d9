/*
 * Finds the project's content and turns it into build lists, scenes, templates and asset text.
 * Content added inline is looked up before the files under the content root. Scene and template
 * documents pass through a small process-wide store of parsed JSON, guarded by a mutex, and a
 * SceneLoader then builds objects from them. Built templates and loaded assets are cached for one
 * world at a time and dropped when another world asks.
 */
#include "engine/core/scene_library.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <list>
#include <mutex>
#include <sstream>

#include "engine/core/layer_mask.h"
#include "engine/core/scene_loader.h"
#include "engine/core/world.h"
#include "engine/data/json.h"
#include "engine/data/load_fast_paths.h"
#include "engine/log/log.h"

namespace engine {

namespace fs = std::filesystem;

SceneLibrary::SceneLibrary(std::string contentRoot) : root_(std::move(contentRoot)) {}

namespace {
// In one read of the file's size where it has one (a stream copy costs
// several times as much for a large scene), else streamed.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // A size of zero may also come from a file that cannot tell its size, so it is streamed like
    // one whose size query failed.
    if (!ec && size > 0) {
        std::string text(static_cast<size_t>(size), '\0');
        in.read(text.data(), static_cast<std::streamsize>(size));
        // A file that shrank after the size query gives fewer bytes; without the cut the text
        // would end in zero bytes.
        text.resize(static_cast<size_t>(in.gcount()));
        // A file that grew while read keeps its rest.
        if (in && in.peek() != std::char_traits<char>::eof()) {
            std::ostringstream rest;
            rest << in.rdbuf();
            text += rest.str();
        }
        return text;
    }
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
}  // namespace

// Accepts only paths relative to a content folder. Parts are compared whole, so "a/../b" is
// refused while "a..b/c" passes. Backslashes and colons are refused on every platform, as Windows
// reads them as separators and drive marks.
bool SceneLibrary::SafeRelativePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) return false;
    if (path.find(':') != std::string::npos) return false;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/'))
        if (part == "..") return false;
    return true;
}

bool SceneLibrary::LoadProject() {
    auto text = ReadFile(fs::path(root_) / "project.json");
    if (!text) {
        Log::Error("No project.json in " + root_);
        return false;
    }
    return LoadProjectText(*text);
}

bool SceneLibrary::LoadProjectText(const std::string& text) {
    std::string error;
    auto parsed = json::ParseContent(text, &error);
    // Returning here leaves the settings and build list of an earlier load as they were.
    if (!parsed || !parsed->is_object()) {
        Log::Error("project.json is damaged" + (error.empty() ? std::string() : ": " + error));
        return false;
    }
    const nlohmann::json& doc = *parsed;
    project_ = doc;
    settings_ = ProjectSettings::Read(doc);
    // A project that names no layers leaves the present layer names in place.
    if (!settings_.layers.empty()) LayerMask::SetLayerNames(settings_.layers);
    buildList_.clear();
    if (doc.contains("scenes") && doc["scenes"].is_array())
        for (auto& s : doc["scenes"])
            if (s.is_string()) buildList_.push_back(s.get<std::string>());
    // Inline scenes follow the listed ones, and a name already listed keeps its index. With "A",
    // "B" in the file and "B", "C" inline, the list is A, B, C and C has index 2.
    for (const auto& [name, json] : inlineScenes_)
        if (IndexOf(name) < 0) buildList_.push_back(name);
    return true;
}

// Adding a name again replaces its text but keeps its build index.
void SceneLibrary::AddScene(const std::string& name, const std::string& json) {
    inlineScenes_[name] = json;
    if (IndexOf(name) < 0) buildList_.push_back(name);
}

void SceneLibrary::AddTemplate(const std::string& path, const std::string& json) { inlineTemplates_[path] = json; }

bool SceneLibrary::Has(const std::string& name) const { return IndexOf(name) >= 0; }

std::string SceneLibrary::NameAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) return "";
    return buildList_[static_cast<size_t>(buildIndex)];
}

// Gives the first match, so a name listed twice is known by its lower index; -1 means not listed.
int SceneLibrary::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return static_cast<int>(i);
    return -1;
}

namespace {
// The last parse of each document, by where it came from; reused while the
// text is the same.
struct ParsedDocument {
    std::string text;
    std::shared_ptr<const nlohmann::json> doc;
};

// A parsed document takes several times its text's memory: only the few
// used last are kept, the one used longest ago goes first. Scenes and
// templates are kept apart, so that the many templates a scene builds once
// (a race's stages) do not push the scene itself out.
constexpr size_t kKeptDocuments = 4;

struct ParsedDocuments {
    std::mutex mutex;
    std::list<std::pair<std::string, ParsedDocument>> scenes;     // used last first
    std::list<std::pair<std::string, ParsedDocument>> templates;  // the same
};
ParsedDocuments& Kept() {
    static ParsedDocuments kept;
    return kept;
}

// Returns the kept document when both key and text match, else parses and keeps the new one at the
// front. The lock is held through the parse, so other threads asking for documents wait. Null
// means the text did not parse, with the reason in error.
std::shared_ptr<const nlohmann::json> Parse(bool scene, const std::string& key, std::string text,
                                            std::string& error) {
    auto& kept = Kept();
    std::lock_guard<std::mutex> lock(kept.mutex);
    auto& parsed = scene ? kept.scenes : kept.templates;
    auto it = std::find_if(parsed.begin(), parsed.end(),
                           [&](const auto& entry) { return entry.first == key; });
    if (it != parsed.end() && it->second.text == text) {
        // Splicing relinks the node without copying it, so the iterator is still valid on the next
        // line.
        parsed.splice(parsed.begin(), parsed, it);
        return it->second.doc;
    }
    // The outdated entry goes before the parse, so a damaged new text does not leave the old
    // document kept under this key.
    if (it != parsed.end()) parsed.erase(it);
    auto doc = json::ParseContent(text, &error);  // depth-limited, as every content file
    if (!doc) return nullptr;
    auto shared = std::make_shared<const nlohmann::json>(std::move(*doc));
    parsed.emplace_front(key, ParsedDocument{std::move(text), shared});
    // A fifth document pushes out the last in the list. Callers still holding it are unaffected,
    // as they share ownership.
    if (parsed.size() > kKeptDocuments) parsed.pop_back();
    return shared;
}

// True when the file at `path` holds exactly `text`, read in pieces and
// compared as they come: a later load of an unchanged scene neither builds
// a copy of its text nor clears one first. Any doubt (an error, a shorter
// or longer file) answers false, and the caller reads the file whole.
bool FileHolds(const fs::path& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    // Must come before the first read on the stream.
    std::setvbuf(file, nullptr, _IONBF, 0);  // straight into the piece below
    char piece[1 << 14];
    size_t at = 0;
    bool same = true;
    while (same) {
        const size_t n = std::fread(piece, 1, sizeof piece, file);
        if (n == 0) break;
        // While the loop runs, at never exceeds the text's size, so the subtraction cannot wrap,
        // and the length test guards the memcmp. A text of 20000 bytes is compared as 16384 and
        // then 3616 bytes; a longer file fails on the piece that passes the end.
        same = n <= text.size() - at && std::memcmp(piece, text.data() + at, n) == 0;
        at += n;
    }
    // A read error also ends the loop with zero bytes, and a shorter file leaves at below the
    // size; both must answer false.
    same = same && !std::ferror(file) && at == text.size();
    std::fclose(file);
    return same;
}

// The document kept for `key` when the file still holds the text it was
// parsed from; null otherwise.
std::shared_ptr<const nlohmann::json> KeptIfUnchanged(bool scene, const std::string& key, const fs::path& file) {
    auto& kept = Kept();
    // Held while the file is read, because the comparison uses the text inside the entry, which
    // another thread could otherwise evict.
    std::lock_guard<std::mutex> lock(kept.mutex);
    auto& parsed = scene ? kept.scenes : kept.templates;
    auto it = std::find_if(parsed.begin(), parsed.end(),
                           [&](const auto& entry) { return entry.first == key; });
    if (it == parsed.end() || !FileHolds(file, it->second.text)) return nullptr;
    parsed.splice(parsed.begin(), parsed, it);
    return it->second.doc;
}
}  // namespace

// Documents already handed out live on with their holders; only the next load has to parse again.
void SceneLibrary::ForgetParsedDocuments() {
    auto& kept = Kept();
    std::lock_guard<std::mutex> lock(kept.mutex);
    kept.scenes.clear();
    kept.templates.clear();
}

// Gives the parsed document of a scene or template, or null after logging why. Any kind other than
// "scenes" uses the inline templates.
std::shared_ptr<const nlohmann::json> SceneLibrary::Document(const std::string& kind,
                                                             const std::string& name) const {
    const auto& inlines = kind == "scenes" ? inlineScenes_ : inlineTemplates_;
    std::optional<std::string> text;
    std::string key;
    auto it = inlines.find(name);
    if (it != inlines.end()) {
        text = it->second;
        // The prefix keeps inline text from sharing an entry with a file, whose key is its path.
        key = "inline " + kind + " " + name;
    } else {
        if (!SafeRelativePath(name)) {
            Log::Error("Refused the content path '" + name + "'");
            return nullptr;
        }
        const fs::path file = fs::path(root_) / kind / (name + ".json");
        key = file.string();
        if (g_loadFastPaths)
            if (auto doc = KeptIfUnchanged(&inlines == &inlineScenes_, key, file)) return doc;
        text = ReadFile(file);
    }
    if (!text) {
        Log::Error("Missing " + kind + " file: " + name);
        return nullptr;
    }
    std::string error;
    // Which inline map was chosen tells whether the document goes in the scenes' or the templates'
    // list.
    auto doc = Parse(&inlines == &inlineScenes_, key, std::move(*text), error);
    if (!doc) {
        Log::Error("Damaged " + kind + " file: " + name + ": " + error);
        return nullptr;
    }
    return doc;
}

bool SceneLibrary::Build(World& world, const std::string& name, std::vector<GameObject*>& roots) {
    auto doc = Document("scenes", name);
    // On failure roots is left untouched.
    if (!doc) return false;
    SceneLoader loader(world, *this, "scene " + name);
    roots = loader.Build(*doc, false);
    return true;
}

// Cached templates are raw pointers to objects built in one world, so they must not be handed to
// another. Alternating between two worlds empties both caches at each switch.
void SceneLibrary::ForWorld(World& world) {
    if (templatesWorld_ == &world) return;
    templates_.clear();
    assets_.clear();
    templatesWorld_ = &world;
}

// The reference is to the member map itself, which a call for another world empties.
std::map<std::string, std::shared_ptr<void>>& SceneLibrary::AssetCache(World& world) {
    ForWorld(world);
    return assets_;
}

GameObject* SceneLibrary::Template(World& world, const std::string& path) {
    ForWorld(world);
    auto it = templates_.find(path);
    if (it != templates_.end()) return it->second;
    auto doc = Document("templates", path);
    if (!doc) return nullptr;
    // Set before the build because the loader may ask for this path again; without the entry, that
    // would recurse without end.
    templates_[path] = nullptr;  // a template that includes itself finds none
    SceneLoader loader(world, *this, "template " + path);
    auto roots = loader.Build(*doc, true);
    // Only the first root stands for the template. A document with no roots is remembered as null
    // and not built again, while one that failed to load is tried anew on each call.
    GameObject* root = roots.empty() ? nullptr : roots[0];
    templates_[path] = root;
    return root;
}

std::optional<std::string> SceneLibrary::Text(const std::string& path) const {
    if (auto it = inlineTexts_.find(path); it != inlineTexts_.end()) return it->second;
    if (!SafeRelativePath(path)) {
        Log::Error("Refused the resource path '" + path + "'");
        return std::nullopt;
    }
    fs::path dir = fs::path(root_) / "resources";
    // The first hit wins: "maps/one" is tried as it stands, then as maps/one.txt, and so on, so a
    // .txt hides a .json of the same name. The empty ending lets a path carry its own extension.
    for (const char* ext : {"", ".txt", ".json", ".xml", ".tmx", ".csv"}) {
        auto text = ReadFile(dir / (path + ext));
        if (text) return text;
    }
    return std::nullopt;
}

std::optional<std::string> SceneLibrary::DataText(const std::string& path) const {
    if (auto it = inlineData_.find(path); it != inlineData_.end()) return it->second;
    if (!SafeRelativePath(path)) {
        Log::Error("Refused the data asset path '" + path + "'");
        return std::nullopt;
    }
    return ReadFile(fs::path(root_) / "data" / (path + ".json"));
}

// Lists paths without extensions, from inline content and files together, in the form that Text
// and DataText take.
std::vector<std::string> SceneLibrary::List(const std::string& kind, const std::string& folder) const {
    std::string prefix = folder;
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    if (!prefix.empty() && !SafeRelativePath(prefix)) {
        Log::Error("Refused the content folder '" + folder + "'");
        return {};
    }
    auto under = [&](const std::string& path) {
        // The character after the prefix must be a slash, so the folder "foe" takes "foe/a" but
        // not "foes/a".
        return prefix.empty() || (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
                                  path[prefix.size()] == '/');
    };
    std::vector<std::string> out;
    for (const auto& [path, text] : kind == "data" ? inlineData_ : inlineTexts_)
        if (under(path)) out.push_back(path);
    const fs::path base = fs::path(root_) / kind;
    std::error_code ec;
    const fs::path dir = prefix.empty() ? base : base / prefix;
    // A folder missing on disk is no error; the inline paths are still returned. The error codes
    // here keep the filesystem calls from throwing, and a failed step ends the walk with what was
    // found so far.
    if (fs::is_directory(dir, ec)) {
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            // Relative to the kind's folder rather than the one searched, so "foes" yields
            // "foes/a" and not "a".
            fs::path rel = fs::relative(it->path(), base, ec);
            if (ec) continue;
            const std::string ext = rel.extension().string();
            if (kind == "data" ? ext != ".json"
                               : !(ext.empty() || ext == ".txt" || ext == ".json" || ext == ".xml" ||
                                   ext == ".tmx" || ext == ".csv"))
                continue;
            // The generic form uses forward slashes on every platform, matching inline paths.
            out.push_back(rel.replace_extension().generic_string());
        }
    }
    std::sort(out.begin(), out.end());
    // Unique drops only neighbours, hence the sort first. Duplicates arise when a path is both
    // inline and on disk, or when a.txt and a.json both become "a".
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace engine
