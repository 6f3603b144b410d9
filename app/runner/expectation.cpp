/*
 * Turns one parsed expectation into a Verdict by looking at the world, the preferences, the
 * session's logs and events, the opened addresses or the toasts. Evaluate chooses by kind: short
 * forms are answered in place, and the object, field, text, event and toast forms go to helpers,
 * some of which serve several related kinds. Arguments are read by fixed position without a size
 * check, so whoever builds the Expectation must supply as many as its kind needs.
 */
#include "app/runner/expectation.h"

#include <cmath>

#include "app/runner/field_text.h"
#include "app/runner/object_path.h"
#include "app/runner/session.h"
#include "engine/core/world.h"
#include "engine/data/text_format.h"
#include "engine/platform/application.h"
#include "engine/prefs/prefs.h"
#include "services/toast/my_tip_view.h"

namespace app {

namespace {

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// Puts the stored type in front, so that int 1 and string '1' can be told apart in a failure line.
std::string PrefText(const engine::PrefValue& v) {
    if (auto* i = std::get_if<int32_t>(&v)) return "int " + engine::text::ToText(*i);
    if (auto* f = std::get_if<float>(&v)) return "float " + engine::text::ToText(*f);
    return "string " + Quoted(std::get<std::string>(v));
}

// The stored type decides how the expected text is read. A stored int 5 matches "5", and text that
// does not parse as a number matches no int or float. Floats are compared exactly, strings
// character by character.
bool PrefEquals(const engine::PrefValue& v, const std::string& expected) {
    if (auto* i = std::get_if<int32_t>(&v)) {
        auto e = engine::text::ParseInt(expected);
        return e && *e == *i;
    }
    if (auto* f = std::get_if<float>(&v)) {
        auto e = engine::text::ParseFloat(expected);
        return e && *e == *f;
    }
    return std::get<std::string>(v) == expected;
}

// Fills in the found text even when the verdict holds, since it is meant to be read only on
// failure.
Verdict ObjectState(const Expectation& e, Session& session) {
    const std::string& path = e.args[0];
    engine::GameObject* g = FindByPath(session.world(), path);
    switch (e.kind) {
        case ExpectKind::Exists:
            return {g != nullptr, "no object at " + path};
        case ExpectKind::Missing:
            return {g == nullptr, "an object at " + path};
        case ExpectKind::Active:
            if (!g) return {false, "no object at " + path};
            // An object can be switched on itself and still be off because of an ancestor; the
            // message tells the two cases apart.
            return {g->activeInHierarchy(),
                    g->activeSelf() ? "it inactive through a parent" : "it inactive"};
        // Evaluate sends only Inactive here. A missing object fails it too: inactive means present
        // but off, which is not the same as Missing.
        default:
            if (!g) return {false, "no object at " + path};
            return {!g->activeInHierarchy(), "it active"};
    }
}

// Checks the type and field names before the object, so a misspelt name is reported as such even
// when the path is wrong too. The value is compared in the JSON form that the field's writer
// gives.
Verdict Field(const Expectation& e, Session& session) {
    const std::string& path = e.args[0];
    const engine::TypeInfo* type = engine::TypeRegistry::Find(e.args[1]);
    const engine::FieldInfo* field = type ? type->FindField(e.args[2]) : nullptr;
    if (!field) return {false, "no field " + e.args[2] + " on " + e.args[1]};
    engine::Component* c = FindComponentAt(session.world(), path, *type);
    if (!c) {
        // A path of "*" names no single object that could be missing, so this more exact message
        // is for real paths only.
        if (path != "*" && !FindByPath(session.world(), path))
            return {false, "no object at " + path};
        return {false, "no live " + e.args[1] + (path == "*" ? std::string() : " on " + path)};
    }
    nlohmann::json value = field->write(*c);
    return {FieldMatches(value, e.args[3]), FieldText(value)};
}

// The text an object shows: the first of its components with a text field.
Verdict ShownText(const Expectation& e, Session& session) {
    engine::GameObject* g = FindByPath(session.world(), e.args[0]);
    if (!g) return {false, "no object at " + e.args[0]};
    for (const auto& c : g->components()) {
        // A destroyed component can still be in the list and must not answer for the object.
        if (c->destroyed()) continue;
        const engine::FieldInfo* field = c->Type().FindField("text");
        if (!field) continue;
        nlohmann::json value = field->write(*c);
        // A field called text that does not hold a string is passed over, and the search goes on
        // with the next component.
        if (!value.is_string()) continue;
        std::string text = value.get<std::string>();
        return {text == e.args[1], Quoted(text)};
    }
    return {false, "no text component on " + e.args[0]};
}

// One count serves three kinds; name, parameter and value must all be equal for an event to count.
// With 2 matches among 5 events, Event holds, NoEvent fails and EventCount holds only for 2.
Verdict Events(const Expectation& e, Session& session) {
    int count = 0, total = 0;
    for (const auto& ev : session.analyticsEvents()) {
        ++total;
        if (ev.name == e.args[0] && ev.parameter == e.args[1] && ev.value == e.args[2]) ++count;
    }
    std::string found = engine::Concat(count, " such of ", total, " events");
    switch (e.kind) {
        case ExpectKind::Event:
            return {count > 0, found};
        case ExpectKind::NoEvent:
            return {count == 0, found};
        default:
            // A count that does not parse becomes -1, which the number of matches can never equal,
            // so the form fails.
            return {count == engine::text::ParseInt(e.args[3]).value_or(-1), found};
    }
}

// Toast accepts an exact match with any text in the list, not just the latest; NoToast needs the
// list to be empty.
Verdict Toasts(const Expectation& e) {
    const auto& shown = services::MyTipView::ShownTexts();
    // The emptiness test also guards back(), which must not be called on an empty list.
    if (e.kind == ExpectKind::NoToast)
        return {shown.empty(), shown.empty() ? "" : "toast " + Quoted(shown.back())};
    for (const auto& t : shown)
        if (t == e.args[0]) return {true, ""};
    if (shown.empty()) return {false, "no toast"};
    return {false, "only " + engine::text::Join(shown, ", ")};
}

}  // namespace

Verdict Evaluate(const Expectation& e, Session& session) {
    engine::World& world = session.world();
    switch (e.kind) {
        case ExpectKind::Scene: {
            const std::string& name = world.activeScene().name;
            return {name == e.args[0], "scene " + Quoted(name)};
        }
        case ExpectKind::Active:
        case ExpectKind::Inactive:
        case ExpectKind::Exists:
        case ExpectKind::Missing:
            return ObjectState(e, session);
        case ExpectKind::Pref:
        case ExpectKind::NoPref: {
            auto value = engine::Prefs::Store().Get(e.args[0]);
            // Only an absent key satisfies NoPref; a stored 0 or empty string is still a value.
            if (e.kind == ExpectKind::NoPref) return {!value, value ? PrefText(*value) : ""};
            if (!value) return {false, "no value"};
            return {PrefEquals(*value, e.args[1]), PrefText(*value)};
        }
        case ExpectKind::Log: {
            // One message that contains the text anywhere is enough.
            for (const auto& r : session.logs())
                if (r.message.find(e.args[0]) != std::string::npos) return {true, ""};
            return {false,
                    "no log line containing it among " + std::to_string(session.logs().size())};
        }
        case ExpectKind::Url: {
            const auto& urls = engine::Application::OpenedUrls();
            for (const auto& u : urls)
                if (u.find(e.args[0]) != std::string::npos) return {true, ""};
            if (urls.empty()) return {false, "no address opened"};
            return {false, "only " + engine::text::Join(urls, ", ")};
        }
        case ExpectKind::Timescale: {
            // Text that is not a number becomes -1, which no time scale of 0 or more can match.
            float want = engine::text::ParseFloat(e.args[0]).value_or(-1.0f);
            float have = world.time().timeScale;
            // The tolerance absorbs rounding: 0.5 and 0.5000005 count as equal, 0.5 and 0.50001 do
            // not.
            return {std::fabs(have - want) <= 1e-6f, engine::text::ToText(have)};
        }
        case ExpectKind::Field:
            return Field(e, session);
        case ExpectKind::Text:
            return ShownText(e, session);
        case ExpectKind::Event:
        case ExpectKind::NoEvent:
        case ExpectKind::EventCount:
            return Events(e, session);
        case ExpectKind::Toast:
        case ExpectKind::NoToast:
            return Toasts(e);
    }
    // The switch has no default case, so a compiler that checks enum switches can warn when a new
    // kind has no answer.
    return {false, "an unknown form"};
}

}  // namespace app
