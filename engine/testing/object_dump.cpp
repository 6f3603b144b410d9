/*
 * Writes a GameObject subtree as text by walking it depth first: an object's own line, then its
 * component lines, then its children through recursion. Everything is appended to one caller-owned
 * string, so text already in it stays.
 */
#include "engine/testing/object_dump.h"

#include <cstdio>

#include "engine/core/transform.h"
#include "engine/core/type_info.h"

namespace engine::testing {

std::string FloatBits(float v) {
    char bits[32];
    // The buffer holds the longest hex form of a double, about 24 characters plus the terminator.
    std::snprintf(bits, sizeof bits, "%a", static_cast<double>(v));  // every bit, unlike %f
    return bits;
}

void DumpObject(const GameObject& g, std::string& out, int depth) {
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    out += indent + g.name() + " tag=" + g.tag() + " layer=" + std::to_string(g.layer()) +
           (g.activeSelf() ? " active" : " inactive");
    const Transform* t = g.transform();
    for (float v : {t->localPosition().x, t->localPosition().y, t->localPosition().z, t->localRotation().x,
                    t->localRotation().y, t->localRotation().z, t->localRotation().w, t->localScale().x,
                    t->localScale().y, t->localScale().z}) {
        out += " " + FloatBits(v);
    }
    out += "\n";
    for (const auto& c : g.components()) {
        out += indent + " " + c->Type().name + (c->enabled() ? "" : " disabled");
        for (const FieldInfo* f : c->Type().AllFields()) out += " " + f->name + "=" + f->write(*c).dump();
        out += "\n";
    }
    // Children follow in list order, so two worlds with the same siblings in a different order
    // give different text.
    for (const GameObject* child : g.children()) DumpObject(*child, out, depth + 1);
}

}  // namespace engine::testing
