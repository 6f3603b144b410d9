#include "games/blocklight/arpeggio.h"

#include <cmath>

namespace blocklight {

ArpeggioTable ArpeggioTable::Default() {
    ArpeggioTable t;
    // A minor, F major, C major, rising: a calm loop under the music.
    t.chords = {{440.00f, 523.25f, 659.25f, 880.00f},
                {349.23f, 440.00f, 523.25f, 698.46f},
                {523.25f, 659.25f, 783.99f, 1046.50f}};
    t.musicLength = 12;
    return t;
}

int ArpeggioTable::ChordAt(float musicTime) const {
    if (chords.empty()) return -1;
    if (!(musicLength > 0) || !std::isfinite(musicTime)) return 0;
    float f = std::fmod(std::fabs(musicTime), musicLength) / musicLength;
    int c = static_cast<int>(f * static_cast<float>(chords.size()));
    return c >= static_cast<int>(chords.size()) ? static_cast<int>(chords.size()) - 1 : c;
}

float ArpeggioCursor::Next(const ArpeggioTable& table, float musicTime) {
    int c = table.ChordAt(musicTime);
    if (c < 0) return 0;
    const auto& notes = table.chords[static_cast<size_t>(c)];
    if (notes.empty()) return 0;
    if (c != chord_) chord_ = c, note_ = 0;
    float hz = notes[static_cast<size_t>(note_ % static_cast<int>(notes.size()))];
    note_ = (note_ + 1) % static_cast<int>(notes.size());
    return hz;
}

}  // namespace blocklight
