#pragma once
// Picture helpers of the cross-promotion panel: an image download handed to a
// callback, and the social-profile picture and score utilities.
#include <functional>
#include <optional>
#include <string>

#include "engine/data/json.h"
#include "engine/render/texture.h"

namespace ludo {

class GraphUtil {
  public:
    // Downloads an image on a task carrier; the callback receives the decoded
    // texture, or none on any failure (the web module's size caps apply).
    static void LoadImgFromURL(const std::string& url,
                               std::function<void(engine::TexturePtr)> callback);

    // "/" + id + "/picture", then "?g" and each given option in the order
    // width, height, type, and "&redirect=false" for only the address.
    static std::string GetPictureQuery(const std::string& id, std::optional<int> width = {},
                                       std::optional<int> height = {},
                                       std::optional<std::string> type = {},
                                       bool onlyURL = false);
    // The "url" text under "picture" / "data", or none.
    static std::optional<std::string> DeserializePictureURL(const engine::json::Value& result);
    // The entry's "score" as an int (0 when it holds none).
    static int GetScoreFromEntry(const engine::json::Value& entry);
};

}  // namespace ludo
