// Tones are synthesised on their first read: every clip must report the
// length it will have and read the samples a tone made at once would hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"

using engine::AudioClip;
using engine::AudioClipPtr;

namespace {

// A tone made in full, the way a clip's samples have always been made.
std::vector<float> ToneMadeAtOnce(float hertz, float seconds, int frequency) {
    // A rate of zero or less falls back to the default before anything is derived from it, so the
    // division by frequency below never divides by zero.
    if (frequency <= 0) frequency = AudioClip::kDefaultFrequency;
    // Negated so that NaN, for which seconds > 0 is false, becomes 0 just as a negative length
    // does.
    if (!(seconds > 0)) seconds = 0;
    seconds = std::min(seconds, 600.0f);
    const size_t count = static_cast<size_t>(std::lround(static_cast<double>(seconds) * frequency));
    std::vector<float> samples(count);
    // The fade lasts a hundredth of a second but at most half the tone, so the two ramps never
    // overlap. At 8000 Hz it is 80 samples; at 80 Hz the integer division gives 0, and the checks
    // on fade below then skip the ramps and the division by it.
    const size_t fade = std::min(count / 2, static_cast<size_t>(frequency / 100));
    const double step = 2.0 * 3.14159265358979323846 * hertz / frequency;
    for (size_t i = 0; i < count; ++i) {
        double envelope = 1.0;
        if (fade > 0 && i < fade) envelope = static_cast<double>(i) / fade;
        // i stays below count, so this unsigned subtraction cannot wrap. The last sample gets
        // envelope 0, mirroring the first.
        if (fade > 0 && count - 1 - i < fade)
            envelope = std::min(envelope, static_cast<double>(count - 1 - i) / fade);
        samples[i] = static_cast<float>(0.25 * envelope * std::sin(step * static_cast<double>(i)));
    }
    return samples;
}

// Compares bits, not values: a NaN pitch fills the tone with NaN samples, which == would call
// unequal even to themselves. The empty check keeps memcmp from being handed the possibly null
// data() of an empty vector.
bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

struct ToneCase {
    const char* what;
    float hertz;
    float seconds;
    int frequency;
};

const ToneCase kTones[] = {
    {"a short sound effect", 660.0f, 0.2f, AudioClip::kDefaultFrequency},
    {"a music tone with a large phase", 330.0f, 2.0f, AudioClip::kDefaultFrequency},
    {"shorter than its fades", 440.0f, 0.001f, AudioClip::kDefaultFrequency},
    {"one sample", 440.0f, 1.0f / 44100.0f, AudioClip::kDefaultFrequency},
    {"no length", 440.0f, 0.0f, AudioClip::kDefaultFrequency},
    {"a negative length", 440.0f, -1.0f, AudioClip::kDefaultFrequency},
    {"a NaN length", 440.0f, std::numeric_limits<float>::quiet_NaN(), AudioClip::kDefaultFrequency},
    {"a NaN pitch", std::numeric_limits<float>::quiet_NaN(), 0.1f, AudioClip::kDefaultFrequency},
    {"a low rate without fades", 220.0f, 0.5f, 80},
    {"no rate given", 440.0f, 0.05f, 0},
    {"a long tone, not kept", 523.25f, 5.5f, 8000},
};

TEST(AudioToneSamples, EveryToneReadsTheSamplesOfOneMadeAtOnce) {
    for (const ToneCase& c : kTones) {
        SCOPED_TRACE(c.what);
        AudioClip::ForgetTones();
        const std::vector<float> expected = ToneMadeAtOnce(c.hertz, c.seconds, c.frequency);
        AudioClipPtr clip = AudioClip::Tone("t", c.hertz, c.seconds, c.frequency);
        const int rate = c.frequency > 0 ? c.frequency : AudioClip::kDefaultFrequency;
        // Known before the samples are read.
        EXPECT_EQ(clip->samples(), static_cast<int>(expected.size()));
        EXPECT_EQ(clip->frequency(), rate);
        // Built from the finished samples, this clip supplies the length that the lazily made one
        // has to report.
        const AudioClip madeAtOnce("t", expected, rate);
        EXPECT_EQ(clip->length(), madeAtOnce.length());
        EXPECT_TRUE(SameBits(clip->data(), expected));
        // A second clip of the same tone, read after the first, shares them.
        AudioClipPtr again = AudioClip::Tone("u", c.hertz, c.seconds, c.frequency);
        EXPECT_TRUE(SameBits(again->data(), expected));
        EXPECT_EQ(again->samples(), static_cast<int>(expected.size()));
    }
}

TEST(AudioToneSamples, FirstReadsFromSeveralThreadsMakeOneSetOfSamples) {
    AudioClip::ForgetTones();
    AudioClipPtr a = AudioClip::Tone("a", 392.0f, 0.75f);
    AudioClipPtr b = AudioClip::Tone("b", 392.0f, 0.75f);
    // Sized before the threads start, so each writes its own slot without a lock and nothing
    // reallocates under them.
    std::vector<const std::vector<float>*> seen(6, nullptr);
    std::vector<std::thread> readers;
    for (size_t i = 0; i < seen.size(); ++i)
        readers.emplace_back([&, i] { seen[i] = &(i % 2 ? a : b)->data(); });
    // Joining makes every slot safe to read here, and keeps the clips and the vector alive while
    // the threads use them.
    for (auto& t : readers) t.join();
    // Compares addresses, not contents: two equal copies would fail, so both clips must hand out
    // the same vector.
    for (const auto* s : seen) EXPECT_EQ(s, seen[0]);
    EXPECT_TRUE(SameBits(*seen[0], ToneMadeAtOnce(392.0f, 0.75f, AudioClip::kDefaultFrequency)));
}

}  // namespace
