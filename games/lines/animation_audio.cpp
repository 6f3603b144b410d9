/*
 * Plays a randomly drawn clip from a numbered slot through the shared audio manager. The PlaySound
 * methods are thin entries registered by name; they all end in PlaySlot, which finds the slot's
 * list, draws a clip and passes it on with its volume and solo flag.
 */
#include "games/lines/animation_audio.h"

#include "engine/audio/audio_fields.h"
#include "engine/core/type_builder.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "games/lines/lines_audio_manager.h"

namespace lines {

PA_DEFINE_TYPE(AnimationAudio, "lines.AnimationAudio", "lines.AnimationAudio") {
    // Only slots 1 to 4 have a volume field and a solo argument. Slots 5 to 10 play at a fixed
    // volume of 1 and without solo.
    b.Field("volumeParam1", &AnimationAudio::volumeParam1);
    b.Field("volumeParam2", &AnimationAudio::volumeParam2);
    b.Field("volumeParam3", &AnimationAudio::volumeParam3);
    b.Field("volumeParam4", &AnimationAudio::volumeParam4);
    b.Field("sound1Name", &AnimationAudio::sound1Name);
    b.Field("sound1", &AnimationAudio::sound1);
    b.Field("sound2Name", &AnimationAudio::sound2Name);
    b.Field("sound2", &AnimationAudio::sound2);
    b.Field("sound3Name", &AnimationAudio::sound3Name);
    b.Field("sound3", &AnimationAudio::sound3);
    b.Field("sound4Name", &AnimationAudio::sound4Name);
    b.Field("sound4", &AnimationAudio::sound4);
    b.Field("sound5Name", &AnimationAudio::sound5Name);
    b.Field("sound5", &AnimationAudio::sound5);
    b.Field("sound6Name", &AnimationAudio::sound6Name);
    b.Field("sound6", &AnimationAudio::sound6);
    b.Field("sound7Name", &AnimationAudio::sound7Name);
    b.Field("sound7", &AnimationAudio::sound7);
    b.Field("sound8Name", &AnimationAudio::sound8Name);
    b.Field("sound8", &AnimationAudio::sound8);
    b.Field("sound9Name", &AnimationAudio::sound9Name);
    b.Field("sound9", &AnimationAudio::sound9);
    b.Field("sound10Name", &AnimationAudio::sound10Name);
    b.Field("sound10", &AnimationAudio::sound10);
    b.Method("PlaySound1", &AnimationAudio::PlaySound1);
    b.Method("PlaySound2", &AnimationAudio::PlaySound2);
    b.Method("PlaySound3", &AnimationAudio::PlaySound3);
    b.Method("PlaySound4", &AnimationAudio::PlaySound4);
    b.Method("PlaySound5", &AnimationAudio::PlaySound5);
    b.Method("PlaySound6", &AnimationAudio::PlaySound6);
    b.Method("PlaySound7", &AnimationAudio::PlaySound7);
    b.Method("PlaySound8", &AnimationAudio::PlaySound8);
    b.Method("PlaySound9", &AnimationAudio::PlaySound9);
    b.Method("PlaySound10", &AnimationAudio::PlaySound10);
}

PA_DEFINE_TYPE(MenuBall, "lines.MenuBall", "lines.MenuBall") {
    b.Field("animationAudio", &MenuBall::animationAudio);
    b.Method("Boom", &MenuBall::Boom);
}

// Slot 1 is the one slot that may be left empty without an error: it passes false for
// emptyIsError, so the log gets a plain information line. MenuBall::Boom plays this slot.
void AnimationAudio::PlaySound1(bool solo) { PlaySlot(1, volumeParam1, solo, false); }
void AnimationAudio::PlaySound2(bool solo) { PlaySlot(2, volumeParam2, solo, true); }
void AnimationAudio::PlaySound3(bool solo) { PlaySlot(3, volumeParam3, solo, true); }
void AnimationAudio::PlaySound4(bool solo) { PlaySlot(4, volumeParam4, solo, true); }

std::vector<engine::AudioClipPtr>& AnimationAudio::Slot(int slot) {
    switch (slot) {
        case 2: return sound2;
        case 3: return sound3;
        case 4: return sound4;
        case 5: return sound5;
        case 6: return sound6;
        case 7: return sound7;
        case 8: return sound8;
        case 9: return sound9;
        case 10: return sound10;
        // Slot 1 and any number outside 1 to 10 end here, so a reference to a real list is
        // returned in every case; Slot(0) and Slot(11) both give sound1.
        default: return sound1;
    }
}

void AnimationAudio::PlaySlot(int slot, float volumeParam, bool solo, bool emptyIsError) {
    const auto& clips = Slot(slot);
    // This return must come before the draw, since an empty list has no index to pick.
    if (clips.empty()) {
        if (emptyIsError) engine::Log::Error("Audio Clip Array Empty");
        else engine::Log::Info("Audio Clip Array Empty");
        return;
    }
    // The index relies on Range leaving out its upper bound: with three clips, Range(0, 3) has to
    // give 0, 1 or 2.
    const int pick = engine::Random::Range(0, static_cast<int>(clips.size()));
    // With no audio manager present the sound is dropped without a log line.
    if (auto* ring = Linetk2dUIAudioManager::Instance())
        ring->Play(clips[static_cast<size_t>(pick)], volumeParam, solo, false);
}

}  // namespace lines
