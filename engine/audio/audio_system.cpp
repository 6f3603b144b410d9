#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/audio/audio_source.h"
#include "engine/audio/sdl_audio_output.h"
#include "engine/core/scene_library.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

namespace {
std::map<const World*, AudioSystem*>& Systems() {
    static std::map<const World*, AudioSystem*> systems;
    return systems;
}
constexpr float kFallbackClipSeconds = 0.25f;
}  // namespace

AudioSystem::AudioSystem(World& world)
    : world_(world), output_(std::make_unique<HeadlessAudioOutput>()) {
    Systems()[&world] = this;
}

AudioSystem::~AudioSystem() {
    auto it = Systems().find(&world_);
    if (it != Systems().end() && it->second == this) Systems().erase(it);
}

AudioSystem* AudioSystem::Of(const World* world) {
    auto it = Systems().find(world);
    return it == Systems().end() ? nullptr : it->second;
}

void AudioSystem::Add(AudioSource* source) {
    for (auto& h : sources_)
        if (h.Get() == source) return;
    sources_.emplace_back(source);
}

void AudioSystem::Remove(AudioSource* source) {
    std::erase_if(sources_,
                  [source](const Handle<AudioSource>& h) { return !h || h.Get() == source; });
}

AudioClipPtr AudioSystem::LoadClip(const std::string& name) {
    auto cached = clips_.find(name);
    if (cached != clips_.end()) return cached->second;
    AudioClipPtr clip;
    std::string relative = "sounds/" + name + ".wav";
    if (!SceneLibrary::SafeRelativePath(relative)) {
        Log::Warning(Concat("Audio clip name refused: ", name));
    } else if (SceneLibrary* library = world_.sceneLibrary()) {
        std::ifstream in(library->contentRoot() + "/" + relative, std::ios::binary);
        if (in) {
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
            clip = AudioClip::DecodeWav(name, bytes);
        }
    }
    if (!clip) clip = AudioClip::Tone(name, 440.0f, kFallbackClipSeconds);
    clips_[name] = clip;
    return clip;
}

AudioMixerPtr AudioSystem::Mixer(const std::string& name) {
    auto& mixer = mixers_[name];
    if (!mixer) mixer = std::make_shared<AudioMixer>(name);
    return mixer;
}

void AudioSystem::set_listenerVolume(float value) {
    listenerVolume_ = std::isnan(value) ? 1.0f : std::clamp(value, 0.0f, 1.0f);
}

bool AudioSystem::UseDeviceOutput() {
    auto device = SdlAudioOutput::Open();
    if (!device) return false;
    output_ = std::move(device);
    return true;
}

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
    output_ = output ? std::move(output) : std::make_unique<HeadlessAudioOutput>();
}

void AudioSystem::OnPlatformQueue() {
    // With every source silent nothing moves; the gone ones drop out later.
    if (!AudioSource::anyAudible()) return;
    double dt = world_.time().unscaledDeltaTime;
    // One pass: the sources that are gone drop out, the others advance in
    // order (advancing calls no game code, so it cannot end a source).
    size_t kept = 0;
    for (size_t i = 0; i < sources_.size(); ++i) {
        AudioSource* s = sources_[i].Get();
        if (!s) continue;
        if (kept != i) sources_[kept] = sources_[i];
        ++kept;
        if (!s->silent()) s->Advance(dt);
    }
    sources_.resize(kept);
}

void AudioSystem::OnEndOfFrame() {
    // One list reused every frame; emptied after the output took it, so no
    // clip is held longer than before.
    std::vector<AudioSource::Voice>& voices = voices_;
    voices.clear();
    // A silent source has no voice to give.
    if (AudioSource::anyAudible()) {
        for (auto& h : sources_)
            if (AudioSource* s = h.Get(); s && !s->silent()) s->CollectVoices(voices);
    }
    for (auto& v : voices) v.gain *= listenerVolume_;
    output_->Submit(voices);
    voices.clear();
}

}  // namespace engine
