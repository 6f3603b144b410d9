/*
 * Sets up, drives and tears down the engine that a test runs against. The constructor redirects
 * files, log, preferences and random numbers before it creates the world, so the world meets the
 * replacements from the start. Input calls only queue events, which take effect once Step advances
 * the world. Captured records collect in logs_ for the query methods to search.
 */
#include "engine/testing/harness.h"

#include <atomic>
#include <filesystem>
#include <unistd.h>

#include "engine/data/files.h"
#include "engine/math/random.h"
#include "engine/prefs/prefs.h"

namespace engine::testing {

namespace fs = std::filesystem;

Harness::Harness(int seed) {
    static std::atomic<int> counter{0};
    // The process id separates test processes running side by side, the counter harnesses within
    // one process.
    dataDir_ = (fs::temp_directory_path() /
                ("pa-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                   .string();
    fs::create_directories(dataDir_);
    // Save files written through engine::Files land in the temporary folder,
    // never in the real home folder. The path stays set afterwards, so that a
    // late write fails (logged) rather than reaching the home folder.
    Files::SetDataPath(dataDir_);
    // The sink holds this, so the destructor must remove it.
    sink_ = Log::AddCaptureSink([this](const LogRecord& r) { logs_.push_back(r); });
    Log::SetEnabled(false);  // tests read the capture, not the console
    Prefs::Install(std::make_unique<MemoryPrefsStore>());
    Random::InitState(seed);
    library_ = std::make_shared<SceneLibrary>(PA_TEST_CONTENT_DIR);
    world_ = std::make_unique<World>();
    world_->SetSceneLibrary(library_);
}

Harness::~Harness() {
    // The world goes first, while the sink and the folder it may still use exist.
    world_.reset();
    Log::RemoveCaptureSink(sink_);
    Log::SetEnabled(true);
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) world_->Step(dt);
}

void Harness::StepSeconds(float seconds) {
    // Rounds to the nearest frame: 0.03 s at 1/60 is 1.8 frames, so 2.
    int frames = static_cast<int>(seconds / dt + 0.5f);
    Step(frames < 1 ? 1 : frames);
}

void Harness::TouchDown(int finger, float x, float y) {
    world_->input().Queue({RawInputEvent::Kind::TouchDown, finger, {x, y}});
}
void Harness::TouchMove(int finger, float x, float y) {
    world_->input().Queue({RawInputEvent::Kind::TouchMove, finger, {x, y}});
}
void Harness::TouchUp(int finger, float x, float y) {
    world_->input().Queue({RawInputEvent::Kind::TouchUp, finger, {x, y}});
}
void Harness::KeyDown(KeyCode key) {
    RawInputEvent e{RawInputEvent::Kind::KeyDown};
    e.key = key;
    world_->input().Queue(e);
}
void Harness::KeyUp(KeyCode key) {
    RawInputEvent e{RawInputEvent::Kind::KeyUp};
    e.key = key;
    world_->input().Queue(e);
}

bool Harness::Logged(const std::string& text) const { return LogCount(text) > 0; }

int Harness::LogCount(const std::string& text) const {
    // Counts matching records, not occurrences within one message.
    int n = 0;
    for (auto& r : logs_)
        if (r.message.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine::testing
