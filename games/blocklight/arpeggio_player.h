#pragma once
// Plays the next arpeggio note each time a block lights, from the chord that
// matches the music's position. Made from the template
// "Singletons/ArpeggioPlayer" on first use; its counters live as long as the
// scene, so the melody runs on across levels.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "games/blocklight/arpeggio.h"

namespace blocklight {

class ArpeggioPlayer : public engine::Component {
    PA_TYPE(ArpeggioPlayer, engine::Component)
public:
    bool useChords = true;
    std::vector<Chord> chords;
    std::vector<std::string> notes;  // for play without chords

    static ArpeggioPlayer* Instance();
    // Called by a block each time it lights. The note goes through
    // PlaySound, so it is silent with sound off while the position advances.
    static void PlayKey();

    const ArpeggioCounters& counters() const { return counters_; }

    void Awake() override;
    void OnDestroy() override;

private:
    ArpeggioCounters counters_;
};

}  // namespace blocklight
