#pragma once
// The race's runner of delayed and per-frame work. Every wait runs as a task
// on this component, so all of them stop with the race scene.
#include <functional>

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/task.h"
#include "engine/math/quaternion.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/task.h"

namespace race {

class BasicCoroutineHandler : public engine::Component {
    PA_TYPE(BasicCoroutineHandler, engine::Component)
public:
    using CustomWaitDelegate = std::function<bool()>;
    using CustomUpdateDelegate = std::function<bool(float)>;

    static engine::Handle<BasicCoroutineHandler> Instance;

    engine::TaskHandle WaitForSeconds(float time, std::function<void()> callback);
    engine::TaskHandle WaitForEndOfFrame(std::function<void()> callback);
    engine::TaskHandle WaitForFixedUpdate(std::function<void()> callback);
    engine::TaskHandle UpdateWhile(CustomUpdateDelegate callback, std::function<void()> onCompleted);
    // Waits while `callback` is true; the condition is first read next frame.
    engine::TaskHandle WaitUntil(CustomWaitDelegate callback, std::function<void()> onCompleted);
    engine::TaskHandle UpdateForSeconds(float sec, std::function<void(float)> callback,
                                        std::function<void()> onCompleted);

    // The same waits hosted on another component, so they stop with it.
    static engine::TaskHandle WaitForSecondsOn(engine::Component* host, float time,
                                               std::function<void()> callback);
    static engine::TaskHandle UpdateForSecondsOn(engine::Component* host, float sec,
                                                 std::function<void(float)> callback,
                                                 std::function<void()> onCompleted);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace race
