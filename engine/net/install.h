#pragma once
namespace engine {
class World;
class FakeWebBackend;
// Adds web requests to the world over the real (libcurl) backend.
void InstallNet(World& world);
// The same with a scripted backend, for tests.
FakeWebBackend& InstallFakeNet(World& world);
}  // namespace engine
