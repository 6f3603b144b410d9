#pragma once
// The notes that lighting blocks plays: the track is cut into one equal
// stretch per chord, and each lit block plays the next note of the chord
// heard at that moment. The note position carries over a chord change, so
// the melody runs on from chord to chord and from level to level.
#include <string>
#include <vector>

#include "engine/core/field_traits.h"

namespace blocklight {

struct Chord {
    using IsRecord = void;
    std::string name;
    std::vector<std::string> notes;  // effect names of the note clips
    template <typename V>
    void Visit(V&& v) {
        v("name", name);
        v("notes", notes);
    }
};

struct ArpeggioCounters {
    int chordIndex = 0;    // the chord of the last note
    int noteCounter = 0;   // position inside the chord
    int arpegCounter = 0;  // position in the plain note list
};

// The next note to play: from the chord at `position` seconds of a track
// `length` seconds long, or from `notes` when `useChords` is off. No track
// (length 0) counts as position 0, the first chord. An empty table or chord
// answers "" and leaves the counters alone.
std::string NextArpeggioNote(bool useChords, const std::vector<Chord>& chords, const std::vector<std::string>& notes,
                             float length, float position, ArpeggioCounters& counters);

}  // namespace blocklight
