/*
 * Claims the shared instance on Awake and releases it on OnDestroy, so that other code can reach
 * the current head through Instance().
 */
#include "games/snake/body/ball_manager.h"

#include "engine/core/transform.h"
#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "games/snake/lifecycle/game_behaviour.h"

namespace snake {

engine::Handle<BallManager> BallManager::instance;

PA_DEFINE_TYPE(BallManager, "snake.BallManager", "snake.BallManager") {}

void BallManager::Awake() { ClaimInstance(instance, this); }
void BallManager::OnDestroy() { ReleaseInstance(instance, this); }

}  // namespace snake
