/*
 * Lets clips, mixers and mixer groups stand as component fields in scene data. Each FieldTraits
 * reads through the matching Read function, passing the load context's place for warnings, and
 * writes the asset back as its name, or JSON null for an empty pointer.
 */
#pragma once
// Scene forms of audio assets:
//   clip:  "NAME" (content/sounds/NAME.wav, or a tone when there is no file)
//          or {"name": "Beep", "tone": 440, "length": 0.25}
//   mixer: "MIXER"      group: "MIXER/GROUP" (just "MIXER" is its Master)
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/field_traits.h"

namespace engine {

AudioClipPtr ReadAudioClip(const nlohmann::json& j, const std::string& where);
AudioMixerPtr ReadAudioMixer(const nlohmann::json& j, const std::string& where);
AudioMixerGroupPtr ReadAudioMixerGroup(const nlohmann::json& j, const std::string& where);

template <>
struct FieldTraits<AudioClipPtr> {
    static void Read(const nlohmann::json& j, AudioClipPtr& out, LoadContext& ctx) {
        out = ReadAudioClip(j, ctx.where);
    }
    static nlohmann::json Write(const AudioClipPtr& v) {
        return v ? nlohmann::json(v->name()) : nlohmann::json();
    }
    // Nothing to remap when objects are copied: the pointer leads to a shared asset, so the copy
    // keeps using the same clip.
    static void Remap(AudioClipPtr&, const CopyContext&) {}
};

template <>
struct FieldTraits<AudioMixerPtr> {
    static void Read(const nlohmann::json& j, AudioMixerPtr& out, LoadContext& ctx) {
        out = ReadAudioMixer(j, ctx.where);
    }
    static nlohmann::json Write(const AudioMixerPtr& v) {
        return v ? nlohmann::json(v->name()) : nlohmann::json();
    }
    static void Remap(AudioMixerPtr&, const CopyContext&) {}
};

template <>
struct FieldTraits<AudioMixerGroupPtr> {
    static void Read(const nlohmann::json& j, AudioMixerGroupPtr& out, LoadContext& ctx) {
        out = ReadAudioMixerGroup(j, ctx.where);
    }
    // Writes the "MIXER/GROUP" form that ReadAudioMixerGroup splits again. The master of "Music"
    // becomes "Music/Master", and Group("Master") turns that back into the master.
    static nlohmann::json Write(const AudioMixerGroupPtr& v) {
        if (!v) return nlohmann::json();
        return nlohmann::json((v->audioMixer() ? v->audioMixer()->name() + "/" : std::string()) +
                              v->name());
    }
    static void Remap(AudioMixerGroupPtr&, const CopyContext&) {}
};

}  // namespace engine
