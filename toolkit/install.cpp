#include "toolkit/install.h"

#include "engine/core/type_builder.h"
#include "toolkit/audio_player.h"
#include "toolkit/loom.h"
#include "toolkit/maze_generator.h"
#include "toolkit/scene_time_manager.h"
#include "toolkit/sound_on_click.h"
#include "toolkit/swipe_recognizer.h"
#include "toolkit/u_toggle_button.h"

namespace toolkit {

void Install() {
    engine::RegisterType<AudioPlayer>();
    engine::RegisterType<AudioPlayerTask>();
    engine::RegisterType<USoundManager>();
    engine::RegisterType<USoundOnClick>();
    engine::RegisterType<SwipeRecognizer>();
    engine::RegisterType<UToggleButton>();
    engine::RegisterType<MazeGenerator>();
    engine::RegisterType<Loom>();
    engine::RegisterType<SceneTimeManager>();
}

}  // namespace toolkit
