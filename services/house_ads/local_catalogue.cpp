/*
 * Feeds the house-ad loader from content files by scripting the web backend with the catalogue and
 * its icons. A missing catalogue makes the call fail, while a missing icon costs just that icon.
 */
#include "services/house_ads/local_catalogue.h"

#include <string>

#include "engine/core/scene_library.h"
#include "engine/log/log.h"
#include "engine/net/fake_web_backend.h"
#include "services/house_ads/catalogue_parser.h"
#include "services/settings/data_game.h"

namespace services {

bool ServeLocalCatalogue(engine::FakeWebBackend& web, const engine::SceneLibrary& content) {
    const std::string folder = DataGame::localCatalogue;
    auto text = folder.empty() ? std::nullopt : content.Text(folder + "/" + kLocalCatalogueFile);
    if (!text) {
        engine::Log::Warning(engine::Concat("House ads: no local catalogue in '", folder, "'"));
        return false;
    }
    engine::ScriptedResponse catalogue;
    catalogue.body = *text;
    web.Script(DataGame::url, catalogue);
    std::vector<std::string> parts = SplitCatalogueRecords(*text);
    for (size_t i = 0; i < parts.size(); ++i) {
        // Parsed by the same function MyAds uses, so the address scripted below is the one it will
        // request, including the "=s144" to "=s256" change. An icon file must therefore carry the
        // changed name.
        ClassMyAds record = ParseCatalogueRecord(parts[i], static_cast<int>(i));
        // The file name is what follows the last slash: "a/b/icon.png" gives "icon.png". Without a
        // slash the whole address is used.
        size_t slash = record._LinkImage.rfind('/');
        std::string file =
            slash == std::string::npos ? record._LinkImage : record._LinkImage.substr(slash + 1);
        auto bytes = file.empty() ? std::nullopt : content.Text(folder + "/" + file);
        if (!bytes) {
            engine::Log::Warning(engine::Concat("House ads: no local icon for record ", i));
            continue;
        }
        engine::ScriptedResponse icon;
        icon.bytes.assign(bytes->begin(), bytes->end());
        web.Script(record._LinkImage, icon);
    }
    return true;
}

}  // namespace services
