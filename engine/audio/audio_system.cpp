/*
 * Runs the audio of a world. Sources join and leave through Add and Remove, and those that begin
 * to play enter a second, shorter list through NoteAudible. Each frame OnPlatformQueue advances
 * that list and drops what has ended, then OnEndOfFrame gathers the voices, applies the listener
 * volume and submits them to the output. Clips and mixers are cached by name for the life of the
 * system, and a static table lets Of find the system of a world.
 */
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
    // Sources may outlive the system; clearing their pointer keeps a later NoteAudible from
    // calling into a destroyed object.
    for (auto& h : sources_)
        if (AudioSource* s = h.Get(); s && s->system_ == this) s->system_ = nullptr;
    auto it = Systems().find(&world_);
    // Erases the entry only if it is still this system's, as a later system for the same world
    // replaces it.
    if (it != Systems().end() && it->second == this) Systems().erase(it);
}

AudioSystem* AudioSystem::Of(const World* world) {
    auto it = Systems().find(world);
    return it == Systems().end() ? nullptr : it->second;
}

// Adding a listed source again changes nothing and keeps its order. A new one gets the next
// number, so both lists can stay sorted by age; handles of destroyed sources are cleared out on
// the way.
void AudioSystem::Add(AudioSource* source) {
    for (auto& h : sources_)
        if (h.Get() == source) return;
    std::erase_if(sources_, [](const Handle<AudioSource>& h) { return !h; });
    sources_.emplace_back(source);
    source->system_ = this;
    source->order_ = ++nextOrder_;
    // A source that was already playing made its NoteAudible call before it had this system, so it
    // is listed here.
    if (!source->silent()) NoteAudible(source);
}

// Leaves both lists at once. A source added again later gets a fresh number and goes to the end.
void AudioSystem::Remove(AudioSource* source) {
    std::erase_if(sources_,
                  [source](const Handle<AudioSource>& h) { return !h || h.Get() == source; });
    std::erase_if(audible_, [source](const Audible& a) { return !a.source || a.source.Get() == source; });
    if (source->system_ == this) source->system_ = nullptr;
}

void AudioSystem::NoteAudible(AudioSource* source) {
    if (source->system_ != this) return;
    // Binary search keeps the list sorted by order: with 1, 4 and 7 listed, a source of order 5
    // goes before 7.
    auto at = std::lower_bound(audible_.begin(), audible_.end(), source->order_,
                               [](const Audible& a, uint64_t order) { return a.order < order; });
    // A source stopped and restarted between two platform steps still has its old entry, and a
    // second one would advance it twice a frame.
    if (at != audible_.end() && at->order == source->order_) return;  // still listed
    audible_.insert(at, Audible{source->order_, Handle<AudioSource>(source)});
}

AudioClipPtr AudioSystem::LoadClip(const std::string& name) {
    auto cached = clips_.find(name);
    if (cached != clips_.end()) return cached->second;
    AudioClipPtr clip;
    std::string relative = "sounds/" + name + ".wav";
    // Checked before the path is joined to the content root, so a refused name never opens a file;
    // it gets the fallback tone instead.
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
    // The fallback tone is cached as well, so a missing file is looked for once, and a file added
    // later is not picked up by this system.
    clips_[name] = clip;
    return clip;
}

AudioMixerPtr AudioSystem::Mixer(const std::string& name) {
    auto& mixer = mixers_[name];
    if (!mixer) mixer = std::make_shared<AudioMixer>(name);
    return mixer;
}

void AudioSystem::set_listenerVolume(float value) {
    // NaN becomes full volume, since clamp would pass it through.
    listenerVolume_ = std::isnan(value) ? 1.0f : std::clamp(value, 0.0f, 1.0f);
}

bool AudioSystem::UseDeviceOutput() {
    auto device = SdlAudioOutput::Open();
    // On failure the current output stays in place.
    if (!device) return false;
    output_ = std::move(device);
    return true;
}

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
    // Null brings back the headless output, so output_ is never null and OnEndOfFrame can use it
    // unchecked.
    output_ = output ? std::move(output) : std::make_unique<HeadlessAudioOutput>();
}

void AudioSystem::OnPlatformQueue() {
    // With every source silent nothing moves.
    if (!AudioSource::anyAudible()) return;
    double dt = world_.time().unscaledDeltaTime;
    // One pass over the audible sources, in the order they were added: the
    // ones gone or silent drop out, the others advance (advancing calls no
    // game code, so it cannot end or start a source).
    size_t kept = 0;
    for (size_t i = 0; i < audible_.size(); ++i) {
        AudioSource* s = audible_[i].source.Get();
        if (!s || s->silent()) continue;
        s->Advance(dt);
        // Asked again because Advance may just have reached the end. Survivors close the gap: if
        // the second of three ends, the third moves to slot 1 and the list shrinks to two.
        if (s->silent()) continue;
        if (kept != i) audible_[kept] = audible_[i];
        ++kept;
    }
    audible_.resize(kept);
}

void AudioSystem::OnEndOfFrame() {
    // One list reused every frame; emptied after the output took it, so no
    // clip is held longer than before. A silent source has no voice to give.
    std::vector<AudioSource::Voice>& voices = voices_;
    voices.clear();
    if (AudioSource::anyAudible()) {
        for (const Audible& a : audible_)
            if (AudioSource* s = a.source.Get(); s && !s->silent()) s->CollectVoices(voices);
    }
    for (auto& v : voices) v.gain *= listenerVolume_;
    // Submitted even when empty, so the output also learns that nothing plays any more.
    output_->Submit(voices);
    voices.clear();
}

}  // namespace engine
