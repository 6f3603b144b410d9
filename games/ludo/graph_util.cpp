/*
 * Downloads pictures in a coroutine, and builds and reads the small pieces of text and JSON that
 * go with them. LoadImgFromURL only starts the task, so it returns before the image is there and
 * the callback runs later. The JSON readers test each level before stepping into it, so an
 * unexpected shape gives none or 0 and not an exception.
 */
#include "games/ludo/graph_util.h"

#include "engine/log/log.h"
#include "engine/net/web_request.h"
#include "games/ludo/task_carrier.h"

namespace ludo {
namespace {

// Both parameters are taken by value: the coroutine outlives the call that started it, and a
// reference could dangle after the wait.
engine::Task DownloadImage(std::string url, std::function<void(engine::TexturePtr)> callback) {
    auto request = engine::WebRequest::GetTexture(url);
    co_await request->Send();
    engine::TexturePtr texture;
    if (request->isNetworkError() || request->isHttpError()) {
        engine::Log::Warning(engine::Concat("Image download failed: ", url, ": ", request->error()));
    } else {
        // The texture is taken before the request is released below.
        texture = request->texture();
    }
    request->Release();
    if (callback) callback(texture);
}

}  // namespace

void GraphUtil::LoadImgFromURL(const std::string& url,
                               std::function<void(engine::TexturePtr)> callback) {
    TaskCarrier::StartTask(DownloadImage(url, std::move(callback)));
}

std::string GraphUtil::GetPictureQuery(const std::string& id, std::optional<int> width,
                                       std::optional<int> height, std::optional<std::string> type,
                                       bool onlyURL) {
    std::string query = "/" + id + "/picture";
    if (!width && !height && !type && !onlyURL) return query;
    // The bare "?g" lets each option start with "&": id "me" with width 100 gives
    // "/me/picture?g&width=100".
    query += "?g";
    if (width) query += "&width=" + std::to_string(*width);
    if (height) query += "&height=" + std::to_string(*height);
    if (type) query += "&type=" + *type;
    if (onlyURL) query += "&redirect=false";
    return query;
}

std::optional<std::string> GraphUtil::DeserializePictureURL(const engine::json::Value& result) {
    if (!result.is_object() || !result.contains("picture")) return std::nullopt;
    const auto& picture = result["picture"];
    if (!picture.is_object() || !picture.contains("data")) return std::nullopt;
    const auto& data = picture["data"];
    if (!data.is_object() || !data.contains("url") || !data["url"].is_string()) return std::nullopt;
    return data["url"].get<std::string>();
}

int GraphUtil::GetScoreFromEntry(const engine::json::Value& entry) {
    if (!entry.is_object() || !entry.contains("score")) return 0;
    const auto& score = entry["score"];
    if (score.is_number_integer()) return static_cast<int>(score.get<int64_t>());
    // A fractional score loses its fraction, so 12.9 becomes 12.
    if (score.is_number()) return static_cast<int>(score.get<double>());
    if (score.is_string()) {
        try {
            // Leading digits are enough for stoi, so "12abc" gives 12; text without a number, or
            // one too large for int, throws and counts as 0.
            return std::stoi(score.get<std::string>());
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

}  // namespace ludo
