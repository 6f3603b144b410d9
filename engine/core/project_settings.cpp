/*
 * Converts the parsed project.json into a ProjectSettings value, section by section. A section or
 * entry rejected by the shape checks is logged and skipped, and the remaining ones are still read.
 * Layers are read before physics because collision pairs may name layers, and those names are
 * looked up in the list just read, not in the LayerMask table. Nothing is applied to the engine
 * here; the caller receives plain data.
 */
#include "engine/core/project_settings.h"

#include <algorithm>

#include "engine/log/log.h"

namespace engine {

namespace {
// Layers keep their places: a bad entry leaves its layer unnamed.
std::vector<std::string> Names(const nlohmann::json& project, const char* key, bool keepPlaces) {
    // With keepPlaces, ["Ground", 5, "Wall"] becomes "Ground", "", "Wall", so "Wall" keeps index
    // 2. Without it the bad entry vanishes and "Wall" moves to index 1, which is harmless for tags
    // because IsTag ignores position.
    std::vector<std::string> out;
    auto it = project.find(key);
    if (it == project.end()) return out;
    if (!it->is_array()) {
        Log::Warning(std::string("project.json: \"") + key + "\" must be a list of names");
        return out;
    }
    for (const auto& n : *it) {
        if (n.is_string()) out.push_back(n.get<std::string>());
        else {
            Log::Warning(std::string("project.json: skipped a \"") + key + "\" entry that is not a name");
            if (keepPlaces) out.emplace_back();
        }
    }
    return out;
}

// Resolves a layer given by index or by name; -1 means it cannot be used.
int LayerOf(const nlohmann::json& j, const std::vector<std::string>& layers) {
    if (j.is_number_integer()) {
        int layer = j.get<int>();
        return layer >= 0 && layer < 32 ? layer : -1;
    }
    // An empty string would otherwise match the first unnamed layer in the list.
    if (!j.is_string() || j.get<std::string>().empty()) return -1;
    auto it = std::find(layers.begin(), layers.end(), j.get<std::string>());
    // "Default" works as layer 0 even when the project's list does not contain it, for instance
    // when "layers" is absent. A listed "Default" is found first and gives its own index.
    if (it == layers.end()) return j.get<std::string>() == "Default" ? 0 : -1;
    int index = static_cast<int>(it - layers.begin());
    return index < 32 ? index : -1;
}

ProjectSettings::Physics ReadPhysics(const nlohmann::json& project, const char* key, int dims,
                                     const std::vector<std::string>& layers) {
    ProjectSettings::Physics out;
    auto it = project.find(key);
    if (it == project.end()) return out;
    const std::string where = std::string("project.json: \"") + key + "\"";
    if (!it->is_object()) {
        Log::Warning(where + " must be an object");
        return out;
    }
    if (auto g = it->find("gravity"); g != it->end()) {
        // The count must match exactly: [0, -9.81] passes for 2D and is refused for 3D.
        bool ok = g->is_array() && static_cast<int>(g->size()) == dims;
        if (ok)
            for (const auto& v : *g) ok = ok && v.is_number();
        if (ok) {
            // The third element is read just for 3D, since a 2D array has no index 2. Gravity is
            // assigned only after all elements passed, so a bad list leaves the default untouched.
            Vector3 v((*g)[0].get<float>(), (*g)[1].get<float>(), dims == 3 ? (*g)[2].get<float>() : 0.0f);
            out.gravity = v;
        } else {
            Log::Warning(Concat(where, ".gravity must be ", dims, " numbers"));
        }
    }
    if (auto pairs = it->find("ignoreCollisions"); pairs != it->end()) {
        if (!pairs->is_array()) {
            Log::Warning(where + ".ignoreCollisions must be a list of layer pairs");
        } else {
            for (const auto& p : *pairs) {
                // An entry that is not a two-element array gives -1 for both sides, so the single
                // test below covers wrong shapes and unknown layers alike. ["Default", 3] yields
                // the pair (0, 3).
                int a = p.is_array() && p.size() == 2 ? LayerOf(p[0], layers) : -1;
                int b = p.is_array() && p.size() == 2 ? LayerOf(p[1], layers) : -1;
                if (a < 0 || b < 0) Log::Warning(where + ".ignoreCollisions: skipped the pair " + p.dump());
                else out.ignoredLayers.emplace_back(a, b);
            }
        }
    }
    return out;
}
std::vector<InputAxis> ReadAxes(const nlohmann::json& project) {
    std::vector<InputAxis> out;
    auto input = project.find("input");
    if (input == project.end()) return out;
    auto axes = input->is_object() ? input->find("axes") : input->end();
    // The order of the tests matters: axes may be dereferenced only once it is known not to be the
    // end iterator.
    if (!input->is_object() || axes == input->end() || !axes->is_array()) {
        Log::Warning("project.json: \"input\" must be {\"axes\": [...]}");
        return out;
    }
    for (const auto& j : *axes) {
        auto name = j.is_object() ? j.find("name") : j.end();
        // Relies on short-circuiting in the same way: name is dereferenced only after the end
        // check.
        if (!j.is_object() || name == j.end() || !name->is_string() || name->get<std::string>().empty()) {
            Log::Warning("project.json: skipped an input axis without a name");
            continue;
        }
        InputAxis a;
        a.name = name->get<std::string>();
        // An axis without a "source" is a key axis.
        const std::string source = j.value("source", std::string("keys"));
        static const std::pair<const char*, InputAxis::Source> sources[] = {
            {"keys", InputAxis::Source::Keys}, {"mouseX", InputAxis::Source::MouseX},
            {"mouseY", InputAxis::Source::MouseY}, {"wheel", InputAxis::Source::Wheel},
            {"device", InputAxis::Source::Device}};
        bool known = false;
        for (auto& [n, s] : sources)
            if (source == n) a.source = s, known = true;
        if (!known) {
            Log::Warning("project.json: input axis " + a.name + " has the unknown source \"" + source + "\"");
            // An unknown source drops the whole axis rather than falling back to keys.
            continue;
        }
        // These three helpers overwrite a field only when the key exists with the right type.
        // Otherwise the default stays, without a warning.
        auto text = [&](const char* key, std::string& out) {
            if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
        };
        auto number = [&](const char* key, float& out) {
            // Negative numbers are ignored too.
            if (auto it = j.find(key); it != j.end() && it->is_number() && it->get<double>() >= 0) out = it->get<float>();
        };
        auto flag = [&](const char* key, bool& out) {
            if (auto it = j.find(key); it != j.end() && it->is_boolean()) out = it->get<bool>();
        };
        // Defaults that depend on the source must be set before the fields are read, so that
        // explicit values win. A mouseX axis with no numbers ends with sensitivity 0.1 and gravity
        // 0; adding "sensitivity": 0.5 changes the first alone. A device axis gets sensitivity 1
        // and keeps gravity 0.
        if (a.source != InputAxis::Source::Keys) a.sensitivity = 0.1f, a.gravity = 0;
        if (a.source == InputAxis::Source::Device) a.sensitivity = 1;
        text("negative", a.negative);
        text("positive", a.positive);
        text("altNegative", a.altNegative);
        text("altPositive", a.altPositive);
        text("device", a.device);
        number("gravity", a.gravity);
        number("sensitivity", a.sensitivity);
        number("dead", a.dead);
        flag("snap", a.snap);
        flag("invert", a.invert);
        out.push_back(std::move(a));
    }
    return out;
}
}  // namespace

ProjectSettings ProjectSettings::Read(const nlohmann::json& project) {
    ProjectSettings s;
    if (!project.is_object()) return s;
    if (project.contains("tags")) {
        s.tags = Names(project, "tags", false);
        // "Untagged" is the tag a new GameObject starts with, so it is put in front when the
        // project leaves it out. Without a "tags" key the list keeps its initial value.
        if (std::find(s.tags.begin(), s.tags.end(), "Untagged") == s.tags.end()) s.tags.insert(s.tags.begin(), "Untagged");
    }
    s.layers = Names(project, "layers", true);
    if (s.layers.size() > 32) {
        Log::Warning("project.json: only 32 layers exist; the extra names are ignored");
        // Trimmed before physics is read, so a collision pair cannot resolve to a name past layer
        // 31.
        s.layers.resize(32);
    }
    s.physics2d = ReadPhysics(project, "physics2d", 2, s.layers);
    s.physics3d = ReadPhysics(project, "physics3d", 3, s.layers);
    s.inputAxes = ReadAxes(project);
    if (auto t = project.find("time"); t != project.end()) {
        auto f = t->is_object() ? t->find("fixedDeltaTime") : t->end();
        // Zero is excluded and 1 is allowed: 0.02 is taken, while 0 or 1.5 logs the warning and
        // keeps the default step.
        if (t->is_object() && f != t->end() && f->is_number() && f->get<double>() > 0 && f->get<double>() <= 1)
            s.fixedDeltaTime = f->get<float>();
        else
            Log::Warning("project.json: \"time\" must be {\"fixedDeltaTime\": seconds (0 to 1)}");
    }
    return s;
}

bool ProjectSettings::IsTag(const std::string& tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace engine
