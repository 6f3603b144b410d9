#pragma once
// The notes that lighting blocks plays: the chord follows the music's
// position, and each lit block plays the next note of that chord.
#include <vector>

namespace blocklight {

struct ArpeggioTable {
    // chords[c][n]: note n of chord c, in Hz.
    std::vector<std::vector<float>> chords;
    float musicLength = 0;  // seconds; 0 when there is no music clip

    static ArpeggioTable Default();  // 3 chords of 4 notes
    // The chord for a playback position; with no music the first chord.
    int ChordAt(float musicTime) const;
};

class ArpeggioCursor {
public:
    // The next note of the chord at that position; none (0) when the table
    // holds no chord or the chord no note.
    float Next(const ArpeggioTable& table, float musicTime);

private:
    int note_ = 0;
    int chord_ = -1;
};

}  // namespace blocklight
