/*
 * Turns the JSON of scene fields into clips, mixers and mixer groups, looked up in the AudioSystem
 * of the current world. JSON null gives a null pointer without a word; a value of the wrong type,
 * or a world without audio, gives null and a warning that names the place. Named assets come out
 * of the system's tables, so two fields with one name share one object.
 */
#include "engine/audio/audio_fields.h"

#include "engine/audio/audio_system.h"
#include "engine/core/field_traits.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// Both texts only feed the warning; callers must handle a null result, which leaves their field
// empty.
AudioSystem* System(const std::string& what, const std::string& where) {
    AudioSystem* s = AudioSystem::Of(World::CurrentOrNull());
    if (!s) Log::Warning(Concat("Audio is not installed; ", what, " at ", where, " left empty"));
    return s;
}
}  // namespace

AudioClipPtr ReadAudioClip(const nlohmann::json& j, const std::string& where) {
    if (j.is_null()) return nullptr;
    AudioSystem* s = System("clip", where);
    if (!s) return nullptr;
    if (j.is_string()) return s->LoadClip(j.get<std::string>());
    if (j.is_object()) {
        std::string name = "Tone";
        if (auto it = j.find("name"); it != j.end()) {
            if (it->is_string()) name = it->get<std::string>();
            else Log::Warning("Skipped a tone name that is not a string at " + where);
        }
        // A tone is short and audible; anything else is refused for the default.
        auto number = [&](const char* key, float fallback, float max) {
            // Zero is refused and max itself is accepted; NaN fails both comparisons and falls
            // back too. A "tone" of 30000 exceeds 24000, so it warns and gives 440, while a
            // missing key gives the fallback silently.
            auto it = j.find(key);
            if (it == j.end()) return fallback;
            auto v = NumberAs<float>(*it);
            if (v && *v > 0 && *v <= max) return *v;
            Log::Warning(Concat("Skipped a tone ", key, " that is not a number from 0 to ", max, " at ", where));
            return fallback;
        };
        return AudioClip::Tone(name, number("tone", 440.0f, 24000.0f), number("length", 0.25f, 60.0f));
    }
    Log::Warning("Expected a clip name or a tone at " + where);
    return nullptr;
}

AudioMixerPtr ReadAudioMixer(const nlohmann::json& j, const std::string& where) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) {
        Log::Warning("Expected a mixer name at " + where);
        return nullptr;
    }
    AudioSystem* s = System("mixer", where);
    return s ? s->Mixer(j.get<std::string>()) : nullptr;
}

AudioMixerGroupPtr ReadAudioMixerGroup(const nlohmann::json& j, const std::string& where) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) {
        Log::Warning("Expected a mixer group \"MIXER/GROUP\" at " + where);
        return nullptr;
    }
    AudioSystem* s = System("mixer group", where);
    if (!s) return nullptr;
    std::string text = j.get<std::string>();
    // Only the first slash splits: "Music/Sfx" is group "Sfx" of mixer "Music". Without a slash,
    // substr takes the whole text as the mixer name, and the mixer's master is the answer.
    size_t slash = text.find('/');
    AudioMixerPtr mixer = s->Mixer(text.substr(0, slash));
    return slash == std::string::npos ? mixer->master() : mixer->Group(text.substr(slash + 1));
}

}  // namespace engine
