#pragma once
// Sound data in memory: mono float samples at a sample rate. Clips are shared
// assets; a source keeps the clip it plays alive. The samples never change
// after a clip is made, so clips of one kept tone share them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    static constexpr int kDefaultFrequency = 44100;

    AudioClip(std::string name, std::vector<float> samples, int frequency);
    AudioClip(std::string name, std::shared_ptr<const std::vector<float>> samples, int frequency);

    const std::string& name() const { return name_; }
    float length() const { return length_; }  // seconds
    int frequency() const { return frequency_; }
    int samples() const { return static_cast<int>(count_); }
    // A tone's samples are synthesised here on the first read (from any
    // thread), so a scene that names tones it never plays makes none.
    const std::vector<float>& data() const { return tone_ ? ToneData() : *data_; }

    // A sine tone with short fades at both ends, so it does not click.
    static std::shared_ptr<AudioClip> Tone(std::string name, float hertz, float seconds,
                                           int frequency = kDefaultFrequency);
    // Forgets the short tones kept for later calls (a benchmark of first loads).
    static void ForgetTones();
    // Decodes WAV bytes to mono at the default rate; damaged data gives none
    // and a log line.
    static std::shared_ptr<AudioClip> DecodeWav(std::string name,
                                                const std::vector<uint8_t>& bytes);

    struct ToneSamples;  // a tone's samples, made on first read

  private:
    AudioClip(std::string name, std::shared_ptr<ToneSamples> tone, size_t count, int frequency);
    const std::vector<float>& ToneData() const;

    std::string name_;
    std::shared_ptr<const std::vector<float>> data_;  // when not a tone
    std::shared_ptr<ToneSamples> tone_;
    size_t count_;
    int frequency_;
    float length_;
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
