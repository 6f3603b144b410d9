#pragma once
// Measures the average frame rate from the end of loading to the end of
// the first opponent search.
#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/task.h"
#include "engine/math/quaternion.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace race {

// Frames over the window; 0 for a window of no length.
int AverageFps(int frames, float startTime, float stopTime);

class FpsCalculator : public engine::Component {
    PA_TYPE(FpsCalculator, engine::Component)
public:
    static engine::Handle<FpsCalculator> instance;
    int _frameCountAvg = 0;
    bool isCalculate = false;
    float startTime = 0, stopTime = 0;
    void StartFPSCalculator();
    void StopFPSCalculator();
    int GetAverageFPS();
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};

}  // namespace race
