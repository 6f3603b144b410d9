/*
 * Decides each frame whether a world has to be drawn, then passes the picture to queued
 * screenshots and to the frame callback. Each system enters itself in a static map keyed by world
 * address, which is how the free functions find it.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"

namespace engine {

namespace {
std::map<const World*, RenderSystem*>& Installed() {
    static std::map<const World*, RenderSystem*> systems;
    return systems;
}
}  // namespace

// A second system for the same world takes over the map entry.
RenderSystem::RenderSystem(World& world) : world_(world) { Installed()[&world] = this; }

RenderSystem::~RenderSystem() {
    auto it = Installed().find(&world_);
    // Only its own entry is removed, so destroying a replaced system leaves its successor
    // installed.
    if (it != Installed().end() && it->second == this) Installed().erase(it);
}

RenderSystem* RenderSystem::Of(const World& world) {
    auto it = Installed().find(&world);
    return it == Installed().end() ? nullptr : it->second;
}

void RenderSystem::SaveScreenshot(const std::string& path) { screenshots_.push_back(path); }

const Texture2D& RenderSystem::Render(int width, int height) {
    const Texture2D& image = renderer_.Render(world_, width, height);
    ++framesDrawn_;
    return image;
}

const FrameDrawList& RenderSystem::CollectFrame(int width, int height) {
    // The qualifier is needed: inside the class the member of the same name hides the free
    // function.
    engine::CollectFrame(world_, width, height, collected_);
    ++framesDrawn_;
    return collected_;
}

// Needs a CollectFrame call first, which has already counted the frame, so the counter is not
// raised here.
const Texture2D& RenderSystem::DrawCollected() { return renderer_.Draw(collected_); }

void RenderSystem::OnLayoutAndRender() {
    if (!presenting && !frameRequested_ && screenshots_.empty()) return;
    // Cleared before drawing, so a request made from onFrame counts for the next frame.
    frameRequested_ = false;
    // Samples pay off over a run of frames; a one-off frame (a screenshot of
    // a headless run) keeps none, which saves their memory, not its picture.
    static const bool sampleCacheOff = [] {
        const char* v = std::getenv("PA_RENDER_SAMPLE_CACHE");
        return v && std::string(v) == "0";
    }();
    if (!sampleCacheOff) renderer_.sampleCache().set_enabled(presenting);
    const ScreenInfo& screen = world_.input().screen;
    const Texture2D& image = Render(screen.width, screen.height);
    std::vector<std::string> shots;
    // Emptying the queue first means a path is tried once, and one added from onFrame waits for
    // the next picture.
    shots.swap(screenshots_);
    for (const auto& path : shots)
        if (!image.SavePng(path)) Log::Error("Screenshot could not be written: " + path);
    if (onFrame) World::Guard(nullptr, "frame presentation", [&] { onFrame(image); });
}

const Texture2D& RenderFrame(World& world, int width, int height) {
    if (RenderSystem* s = RenderSystem::Of(world)) return s->Render(width, height);
    // Not installed: still draw, with a renderer kept for this purpose.
    static SoftwareRenderer fallback;
    return fallback.Render(world, width, height);
}

// True means queued, not written; a failed write shows up only in the log.
bool SaveScreenshot(const std::string& path) {
    World* w = World::CurrentOrNull();
    RenderSystem* s = w ? RenderSystem::Of(*w) : nullptr;
    if (!s) {
        Log::Error("SaveScreenshot: no render system in the current world");
        return false;
    }
    s->SaveScreenshot(path);
    return true;
}

}  // namespace engine
