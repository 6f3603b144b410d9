/*
 * Turns asset paths into shared sprites, textures, materials and meshes read from JSON or PNG
 * content files. The public loaders hand a lambda to one caching helper, which runs it on a miss,
 * turns a standard exception into a logged null, and records both the result and the path it came
 * from. Loaders can nest: a material gets its textures through the texture loader, which may in
 * turn borrow a sprite's picture. The per-type caches and the address-to-path table are static
 * state and must be emptied together.
 */
#include "engine/render/render_assets.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/field_traits_math.h"
#include "engine/data/json.h"
#include "engine/log/log.h"
#include "engine/render/content_root.h"
#include "engine/render/sprite_shape.h"

namespace engine {

namespace {

// One map per asset type, so the same path can name a sprite and a texture without clashing. The
// entries share ownership, which keeps a loaded asset alive until the cache is cleared.
template <typename T>
std::map<std::string, std::shared_ptr<T>>& Cache() {
    static std::map<std::string, std::shared_ptr<T>> cache;
    return cache;
}
// Keyed by raw address without owning anything. This is sound only while the cache keeps the asset
// alive, since a freed address could be given to another object.
std::map<const void*, std::string>& Names() {
    static std::map<const void*, std::string> names;
    return names;
}

// Loads once per (content folder, path); a failure is cached too, so it is logged once.
template <typename T, typename Load>
std::shared_ptr<T> Cached(const std::string& path, Load load) {
    // The newline keeps folder and path apart: folder "ab" with path "c" and folder "a" with path
    // "bc" would otherwise share a key.
    std::string key = RenderContentRoot() + "\n" + path;
    auto& cache = Cache<T>();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<T> asset;
    // JSON access and decoding can throw; catching here makes a bad file a null asset instead of
    // unwinding into the caller that asked for it.
    try {
        asset = load();
    } catch (const std::exception& e) {
        Log::Error(Concat("Asset ", path, " is damaged: ", e.what()));
        asset = nullptr;
    }
    cache[key] = asset;
    // If two paths yield the same object, the later load replaces the earlier name.
    if (asset) Names()[asset.get()] = path;
    return asset;
}

// Three outcomes: nullopt when the file gave no bytes (not logged), a null JSON value when it did
// not parse (already logged), or the parsed value. Callers need the difference to avoid reporting
// a damaged file as not found as well.
std::optional<nlohmann::json> ReadJson(const std::string& file) {
    auto bytes = ReadContentBytes(file);
    if (!bytes) return std::nullopt;
    std::string error;
    auto j = json::ParseContent(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &error);
    if (!j) {
        Log::Error("Asset " + file + " is not valid JSON: " + error);
        return nlohmann::json();  // null: damaged, reported
    }
    return j;
}

// Null means missing or undecodable, but only the second is logged, so the caller has to report a
// missing file. The name set here includes folder and extension; the sprite loaders overwrite it
// with the plain asset path.
TexturePtr DecodeFile(const std::string& file) {
    auto bytes = ReadContentBytes(file);
    if (!bytes) return nullptr;
    auto tex = Texture2D::Decode(*bytes);
    if (!tex)
        Log::Error("Image " + file + " could not be decoded");
    else
        tex->name = file;
    return tex;
}

// A missing key succeeds and leaves the caller's default in mode. A value that is not a string
// equals neither name and ends in the error branch.
bool ReadFilter(const nlohmann::json& j, FilterMode& mode, const std::string& where) {
    auto it = j.find("filterMode");
    if (it == j.end()) return true;
    if (*it == "Point")
        mode = FilterMode::Point;
    else if (*it == "Bilinear")
        mode = FilterMode::Bilinear;
    else {
        Log::Error("Sprite " + where + ": filterMode must be \"Point\" or \"Bilinear\"");
        return false;
    }
    return true;
}

// False means malformed, not absent: without the key, out keeps the caller's default. It is
// written only once both numbers have been read.
bool ReadVec2(const nlohmann::json& j, const char* key, Vector2& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    static const char* const names[] = {"x", "y"};
    float f[2];
    if (!ReadFloats(*it, f, 2, names)) return false;
    out = {f[0], f[1]};
    return true;
}

// The filter is read first because a shape's texture is requested with it, and the border last
// because it is checked against the texture's size. Any failure returns null, so no
// half-configured sprite gets out.
SpritePtr SpriteFromJson(const nlohmann::json& j, const std::string& path) {
    std::string where = "sprites/" + path + ".json";
    if (!j.is_object()) {
        Log::Error("Sprite " + where + ": not an object");
        return nullptr;
    }
    TexturePtr tex;
    FilterMode filter = FilterMode::Bilinear;
    if (!ReadFilter(j, filter, where)) return nullptr;
    if (auto img = j.find("image"); img != j.end()) {
        if (!img->is_string()) {
            Log::Error("Sprite " + where + ": \"image\" must be a file name");
            return nullptr;
        }
        // The image name is relative to sprites/, not to the JSON file: "ui/button" with image
        // "b.png" reads sprites/b.png.
        tex = DecodeFile("sprites/" + img->get<std::string>());
        if (!tex) {
            Log::Error("Sprite " + where + ": image missing or damaged");
            return nullptr;
        }
        tex->name = path;
    } else {
        auto shape = ParseSpriteShape(j, where);
        if (!shape) return nullptr;
        tex = ShapeTexture(*shape, filter);  // drawn when first shown
        if (tex->name.empty()) tex->name = path;  // a shared one keeps its first name
    }
    Vector2 pivot{0.5f, 0.5f};
    float ppu = 100.0f;
    Vector4 border;
    if (!ReadVec2(j, "pivot", pivot)) {
        Log::Error("Sprite " + where + ": bad pivot");
        return nullptr;
    }
    if (auto it = j.find("pixelsPerUnit"); it != j.end()) {
        // The type test must come first, as get<float> throws on a non-number.
        if (!it->is_number() || !(it->get<float>() > 0)) {
            Log::Error("Sprite " + where + ": pixelsPerUnit must be a positive number");
            return nullptr;
        }
        ppu = it->get<float>();
    }
    if (auto it = j.find("border"); it != j.end()) {
        static const char* const names[] = {"x", "y", "z", "w"};
        float f[4];
        // Left plus right must fit the width and bottom plus top the height; touching is allowed.
        // On a 64x32 texture [10,4,10,4] passes (20 and 8), while [40,0,30,0] fails because 70
        // exceeds 64. ReadFloats runs first so that f is filled before it is compared.
        if (!ReadFloats(*it, f, 4, names) || f[0] < 0 || f[1] < 0 || f[2] < 0 || f[3] < 0 ||
            f[0] + f[2] > tex->width() || f[1] + f[3] > tex->height()) {
            Log::Error("Sprite " + where +
                       ": border must be [left, bottom, right, top] inside the size");
            return nullptr;
        }
        border = {f[0], f[1], f[2], f[3]};
    }
    tex->filterMode = filter;
    auto sprite = Sprite::Create(
        tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())), pivot,
        ppu);
    sprite->name = path;
    sprite->border = border;
    return sprite;
}

// N may be at most 4, the size of f. A missing key succeeds with out unchanged; on failure out
// keeps the elements read so far, so the caller must discard it.
template <typename V, int N>
bool ReadList(const nlohmann::json& j, const char* key, std::vector<V>& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array()) return false;
    static const char* const names[] = {"x", "y", "z", "w"};
    for (auto& e : *it) {
        float f[4] = {};
        if (!ReadFloats(e, f, N, names)) return false;
        V v;
        for (int k = 0; k < N; ++k) v[k] = f[k];
        out.push_back(v);
    }
    return true;
}

// Vertices come first because their count is what normals, uv and colors are checked against.
// Triangles are the one list that must be present.
MeshPtr MeshFromJson(const nlohmann::json& j, const std::string& path) {
    auto fail = [&](const char* why) -> MeshPtr {
        Log::Error("Mesh meshes/" + path + ".json: " + why);
        return nullptr;
    };
    if (!j.is_object()) return fail("not an object");
    auto m = std::make_shared<Mesh>();
    m->name = path;
    if (!ReadList<Vector3, 3>(j, "vertices", m->vertices) ||
        !ReadList<Vector3, 3>(j, "normals", m->normals) || !ReadList<Vector2, 2>(j, "uv", m->uv))
        return fail("bad vertex data");
    auto n = m->vertices.size();
    // Normals and uv may be left out, but a non-empty list needs one entry per vertex: 4 vertices
    // with 3 uv fail.
    if ((!m->normals.empty() && m->normals.size() != n) || (!m->uv.empty() && m->uv.size() != n))
        return fail("normals and uv must match the vertices");
    if (auto it = j.find("colors"); it != j.end()) {
        // Stricter than normals and uv: once the key is there, an empty list fails too unless the
        // mesh has no vertices.
        if (!it->is_array() || it->size() != n) return fail("colors must match the vertices");
        for (auto& c : *it) {
            Color col;
            if (!ReadColor(c, col)) return fail("bad colour");
            m->colors32.push_back(Color32(col));
        }
    }
    auto t = j.find("triangles");
    if (t == j.end() || !t->is_array()) return fail("no triangles");
    std::vector<int> tris;
    for (auto& i : *t) {
        if (!i.is_number_integer()) return fail("triangles must be integers");
        tris.push_back(i.get<int>());
    }
    m->set_triangles(tris);
    // The call above returns no verdict, so a differing count is how a refused list is noticed.
    if (m->triangles().size() != tris.size()) return fail("bad triangles");
    // Has to follow set_triangles, since normals are worked out from the faces.
    if (m->normals.empty()) m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

// The match is exact and case-sensitive, and out is untouched when nothing matches.
bool ShaderFromName(const std::string& name, ShaderKind& out) {
    static const std::pair<const char*, ShaderKind> kinds[] = {
        {"UnlitSprite", ShaderKind::UnlitSprite},
        {"UnlitTexture", ShaderKind::UnlitTexture},
        {"LitFog", ShaderKind::LitFog},
        {"Particle", ShaderKind::Particle},
        {"UI", ShaderKind::UI},
    };
    for (auto& [n, k] : kinds)
        if (name == n) {
            out = k;
            return true;
        }
    return false;
}

// One bad entry fails the whole material. The optional sections are applied only when they are
// objects, and a missing shader key means UnlitSprite.
MaterialPtr MaterialFromJson(const nlohmann::json& j, const std::string& path) {
    auto fail = [&](const std::string& why) -> MaterialPtr {
        Log::Error("Material materials/" + path + ".json: " + why);
        return nullptr;
    };
    if (!j.is_object()) return fail("not an object");
    ShaderKind shader = ShaderKind::UnlitSprite;
    if (auto it = j.find("shader"); it != j.end())
        if (!it->is_string() || !ShaderFromName(it->get<std::string>(), shader))
            return fail("unknown shader");
    auto m = std::make_shared<Material>(shader);
    m->name = path;
    if (auto it = j.find("renderQueue"); it != j.end()) {
        if (!it->is_number_integer()) return fail("renderQueue must be an integer");
        m->set_renderQueue(it->get<int>());
    }
    if (auto it = j.find("colors"); it != j.end() && it->is_object())
        for (auto& [k, v] : it->items()) {
            Color c;
            if (!ReadColor(v, c)) return fail("bad colour " + k);
            m->SetColor(k, c);
        }
    if (auto it = j.find("floats"); it != j.end() && it->is_object())
        for (auto& [k, v] : it->items()) {
            if (!v.is_number()) return fail("bad float " + k);
            m->SetFloat(k, v.get<float>());
        }
    if (auto it = j.find("textures"); it != j.end() && it->is_object())
        for (auto& [k, v] : it->items()) {
            if (!v.is_string()) return fail("bad texture " + k);
            // Goes through the texture cache, so materials naming the same path share one texture
            // object. A failed texture fails the material, and both failures stay cached.
            TexturePtr tex = LoadTexture(v.get<std::string>());
            if (!tex) return fail("missing texture " + v.get<std::string>());
            m->SetTexture(k, tex);
        }
    return m;
}

}  // namespace

// JSON wins over PNG, and a damaged JSON file ends the search instead of falling back to the
// picture. A bare PNG becomes a sprite covering the whole image with a centred pivot.
SpritePtr LoadSprite(const std::string& path) {
    return Cached<Sprite>(path, [&]() -> SpritePtr {
        if (auto j = ReadJson("sprites/" + path + ".json"))
            return j->is_null() ? nullptr : SpriteFromJson(*j, path);
        if (ContentFileExists("sprites/" + path + ".png")) {
            auto tex = DecodeFile("sprites/" + path + ".png");
            if (!tex) return nullptr;
            tex->name = path;
            auto s = Sprite::Create(
                tex,
                Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())),
                {0.5f, 0.5f});
            s->name = path;
            return s;
        }
        Log::Error("Sprite not found: " + path);
        return nullptr;
    });
}

// The result may be the very texture object a sprite draws with, so changing its filter changes
// that sprite too. Existence is tested before LoadSprite so that a plain miss is logged once, as a
// texture.
TexturePtr LoadTexture(const std::string& path) {
    return Cached<Texture2D>(path, [&]() -> TexturePtr {
        if (ContentFileExists("textures/" + path + ".png"))
            return DecodeFile("textures/" + path + ".png");
        // A sprite's picture serves as a texture too.
        if (ContentFileExists("sprites/" + path + ".json") ||
            ContentFileExists("sprites/" + path + ".png"))
            if (SpritePtr s = LoadSprite(path)) return s->texture;
        Log::Error("Texture not found: " + path);
        return nullptr;
    });
}

MaterialPtr LoadMaterial(const std::string& path) {
    return Cached<Material>(path, [&]() -> MaterialPtr {
        auto j = ReadJson("materials/" + path + ".json");
        if (!j) Log::Error("Material not found: " + path);
        // A null JSON value was already reported by ReadJson, so it gives no asset without a
        // second message.
        return j && !j->is_null() ? MaterialFromJson(*j, path) : nullptr;
    });
}

MeshPtr LoadMesh(const std::string& path) {
    return Cached<Mesh>(path, [&]() -> MeshPtr {
        // Built-in names are tested before any file is read, so a content file cannot replace
        // them.
        if (path == "builtin/Cube") return Mesh::CreateCube();
        if (path == "builtin/Quad") return Mesh::CreateQuad();
        auto j = ReadJson("meshes/" + path + ".json");
        if (!j) Log::Error("Mesh not found: " + path);
        return j && !j->is_null() ? MeshFromJson(*j, path) : nullptr;
    });
}

// Gives an empty string for null and for objects that did not come from these loaders.
std::string AssetPathOf(const void* asset) {
    auto it = Names().find(asset);
    return it == Names().end() ? std::string() : it->second;
}

// Assets still held elsewhere survive but lose their path, and the next load of that path makes a
// new object. Names go too, because addresses released here can be reused.
void ClearRenderAssetCache() {
    Cache<Sprite>().clear();
    Cache<Texture2D>().clear();
    Cache<Material>().clear();
    Cache<Mesh>().clear();
    Names().clear();
}

}  // namespace engine
