/*
 * Turns the playback position into a chord index, then steps a counter owned by the caller through
 * that chord's notes, so no state is kept here between calls.
 */
#include "games/blocklight/arpeggio.h"

#include <cmath>

namespace blocklight {

namespace {
// Four chords over 60 s give stretches of 15 s, so 31 s falls in chord 2. Zero, negative and
// non-finite positions give chord 0.
int ChordAt(int count, float length, float position) {
    if (!(length > 0) || !std::isfinite(position) || !(position > 0)) return 0;
    double stretch = static_cast<double>(length) / count;
    double index = std::floor(static_cast<double>(position) / stretch);
    return index >= count ? count - 1 : static_cast<int>(index);  // the track's very end
}

std::string Take(const std::vector<std::string>& list, int& counter) {
    if (list.empty()) return {};
    // A counter left over from a longer list, or standing just past the last note, restarts at 0
    // before the read.
    if (counter < 0 || counter >= static_cast<int>(list.size())) counter = 0;
    return list[static_cast<size_t>(counter++)];
}
}  // namespace

std::string NextArpeggioNote(bool useChords, const std::vector<Chord>& chords, const std::vector<std::string>& notes,
                             float length, float position, ArpeggioCounters& counters) {
    if (!useChords) return Take(notes, counters.arpegCounter);
    if (chords.empty()) return {};
    int c = ChordAt(static_cast<int>(chords.size()), length, position);
    counters.chordIndex = c;
    return Take(chords[static_cast<size_t>(c)].notes, counters.noteCounter);
}

}  // namespace blocklight
