/*
 * Gives each frame phase a printable name. The strings are literals, so the pointer stays valid
 * for the whole run and must not be freed.
 */
#include "engine/core/frame_phase.h"

namespace engine {

const char* ToString(FramePhase phase) {
    // There is no default case, so a compiler that checks switches over enums can point out a
    // phase added without a name. A value outside the enum falls through to "?".
    switch (phase) {
        case FramePhase::Idle: return "Idle";
        case FramePhase::Begin: return "Begin";
        case FramePhase::Input: return "Input";
        case FramePhase::Platform: return "Platform";
        case FramePhase::StartPass1: return "StartPass1";
        case FramePhase::FixedStep: return "FixedStep";
        case FramePhase::UiEvents: return "UiEvents";
        case FramePhase::StartPass2: return "StartPass2";
        case FramePhase::Update: return "Update";
        case FramePhase::Tasks: return "Tasks";
        case FramePhase::DelayedCalls: return "DelayedCalls";
        case FramePhase::Tweens: return "Tweens";
        case FramePhase::Animation: return "Animation";
        case FramePhase::LateUpdate: return "LateUpdate";
        case FramePhase::Render: return "Render";
        case FramePhase::EndOfFrame: return "EndOfFrame";
        case FramePhase::DestroyFlush: return "DestroyFlush";
        case FramePhase::SceneLoad: return "SceneLoad";
    }
    return "?";
}

}  // namespace engine
