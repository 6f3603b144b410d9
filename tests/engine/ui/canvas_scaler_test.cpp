// A scaler keeps its last answer; any setting or screen that differs is
// computed afresh, as a scaler that never answered computes it.
#include <gtest/gtest.h>

#include "engine/ui/canvas_scaler.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::uitest {
namespace {

// Changes one scaler step by step and compares each answer with that of a new scaler given the
// same settings, which has no earlier answer to fall back on. The steps build on each other, as a
// change stays in force for those after it.
class CanvasScalerTest : public UiFixture {};

TEST_F(CanvasScalerTest, AKeptAnswerFollowsEverySettingAndScreen) {
    auto* kept = MakeCanvas("Kept")->AddComponent<CanvasScaler>();
    kept->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    kept->referenceResolution = {1080, 1920};
    struct Step {
        const char* what;
        void (*change)(CanvasScaler&);
        Vector2 screen;
    };
    // The order matters: match and reference are changed while the mode scales with the screen,
    // and the factor only once the mode is constant. At 600 by 960 the width and height ratios to
    // 1080 by 1920 differ (0.556 and 0.5), so the match can show.
    const Step steps[] = {
        {"first", [](CanvasScaler&) {}, {540, 960}},
        {"same again", [](CanvasScaler&) {}, {540, 960}},
        {"screen", [](CanvasScaler&) {}, {600, 960}},
        {"match", [](CanvasScaler& s) { s.matchWidthOrHeight = 1; }, {600, 960}},
        {"reference", [](CanvasScaler& s) { s.referenceResolution = {720, 1280}; }, {600, 960}},
        {"mode", [](CanvasScaler& s) { s.uiScaleMode = ScaleMode::ConstantPixelSize; }, {600, 960}},
        {"factor", [](CanvasScaler& s) { s.scaleFactor = 2; }, {600, 960}},
        {"bad factor", [](CanvasScaler& s) { s.scaleFactor = -1; }, {600, 960}},
        {"bad again", [](CanvasScaler&) {}, {600, 960}},
        {"good again", [](CanvasScaler& s) { s.scaleFactor = 2; }, {600, 960}},
    };
    int warnings = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(*kept);
        auto* fresh = MakeCanvas("Fresh")->AddComponent<CanvasScaler>();
        // A step that changes some other setting needs that setting copied here too, or the two
        // scalers would differ.
        fresh->uiScaleMode = kept->uiScaleMode;
        fresh->scaleFactor = kept->scaleFactor;
        fresh->referenceResolution = kept->referenceResolution;
        fresh->matchWidthOrHeight = kept->matchWidthOrHeight;
        EXPECT_EQ(kept->ScaleFor(step.screen), fresh->ScaleFor(step.screen));
        // Bad settings warn at every call, kept or not.
        const int now = harness.LogCount("scale factor must be positive");
        // Two warnings, one from each scaler.
        EXPECT_EQ(now - warnings, kept->scaleFactor < 0 ? 2 : 0);
        warnings = now;
    }
}

}  // namespace
}  // namespace engine::uitest
