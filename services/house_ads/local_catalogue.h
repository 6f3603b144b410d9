#pragma once
// Without an ad network (the window and the scenario runner), the house-ad
// catalogue and its icons come from the content folder named by the
// settings' "localCatalogue", served at their usual addresses through the
// scripted web backend.
namespace engine {
class FakeWebBackend;
class SceneLibrary;
}  // namespace engine

namespace services {

inline constexpr const char* kLocalCatalogueFile = "catalogue.txt";

// Scripts DataGame::url with the local catalogue and each record's icon
// address with the content file of the same name. False (and a log line)
// when there is no local catalogue.
bool ServeLocalCatalogue(engine::FakeWebBackend& web, const engine::SceneLibrary& content);

}  // namespace services
