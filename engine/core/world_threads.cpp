/*
 * Builds the three shared pieces of a world's threading and takes them down in a fixed order: pool
 * first, so the clear also catches what the last jobs posted.
 */
#include "engine/core/world_threads.h"

#include "engine/log/log.h"

namespace engine {

WorldThreads::WorldThreads()
    : workers_(std::make_shared<WorkerPool>()),
      queue_(std::make_shared<MainThreadQueue>()),
      clock_(std::make_shared<PublishedTime>()) {}

WorldThreads::~WorldThreads() { Shutdown(); }

void WorldThreads::Shutdown() {
    workers_->Shutdown();  // running jobs finish and may still post
    queue_->Clear();
}

void WorldThreads::ReportFailure(const std::string& message) { Log::Error("background work: " + message); }

}  // namespace engine
