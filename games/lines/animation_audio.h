#pragma once
// `AnimationAudio`: up to ten slots of interchangeable clips for one object;
// each play draws one clip of the slot at random. `MenuBall` plays slot 1 from
// an animation event of the menu's decorative balls.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace lines {

class AnimationAudio : public engine::Component {
    PA_TYPE(AnimationAudio, engine::Component)
  public:
    // The name fields label the slots for the scene editor; nothing reads them.
    std::string sound1Name;
    std::string sound2Name;
    std::string sound3Name;
    std::string sound4Name;
    std::string sound5Name;
    std::string sound6Name;
    std::string sound7Name;
    std::string sound8Name;
    std::string sound9Name;
    std::string sound10Name;
    float volumeParam1 = 1, volumeParam2 = 1, volumeParam3 = 1, volumeParam4 = 1;
    std::vector<engine::AudioClipPtr> sound1;
    std::vector<engine::AudioClipPtr> sound2;
    std::vector<engine::AudioClipPtr> sound3;
    std::vector<engine::AudioClipPtr> sound4;
    std::vector<engine::AudioClipPtr> sound5;
    std::vector<engine::AudioClipPtr> sound6;
    std::vector<engine::AudioClipPtr> sound7;
    std::vector<engine::AudioClipPtr> sound8;
    std::vector<engine::AudioClipPtr> sound9;
    std::vector<engine::AudioClipPtr> sound10;

    // Slot 1..10.
    std::vector<engine::AudioClipPtr>& Slot(int slot);

    void PlaySound1(bool solo);
    void PlaySound2(bool solo);
    void PlaySound3(bool solo);
    void PlaySound4(bool solo);
    void PlaySound5() { PlaySlot(5, 1, false, true); }
    void PlaySound6() { PlaySlot(6, 1, false, true); }
    void PlaySound7() { PlaySlot(7, 1, false, true); }
    void PlaySound8() { PlaySlot(8, 1, false, true); }
    void PlaySound9() { PlaySlot(9, 1, false, true); }
    void PlaySound10() { PlaySlot(10, 1, false, true); }

  private:
    // slot 1..10; an empty slot logs (as an error when asked) and plays nothing.
    void PlaySlot(int slot, float volumeParam, bool solo, bool emptyIsError);
};

class MenuBall : public engine::Component {
    PA_TYPE(MenuBall, engine::Component)
  public:
    engine::Handle<AnimationAudio> animationAudio;
    void Boom() {
        if (animationAudio) animationAudio->PlaySound1(false);
    }
};

}  // namespace lines
