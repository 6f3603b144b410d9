#pragma once
// One download: text, or an image decoded to a texture. Send() starts it and
// returns what a task awaits:
//
//   auto request = WebRequest::Get(url);
//   co_await request->Send();
//   if (request->isNetworkError() || request->isHttpError()) ...
//
// Results arrive at the platform step of a later frame, on the main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/task.h"
#include "engine/net/web_response.h"
#include "engine/render/texture.h"

namespace engine {

class WebRequest : public std::enable_shared_from_this<WebRequest> {
  public:
    enum class Kind { Text, Texture };

    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> GetTexture(std::string url);

    // Starts the request once; later calls only give the wait again.
    Wait::Awaitable Send();

    const std::string& url() const { return url_; }
    Kind kind() const { return kind_; }
    bool isDone() const { return done_; }
    float progress() const;
    bool isNetworkError() const { return networkError_; }
    bool isHttpError() const { return !networkError_ && responseCode_ >= 400; }
    long responseCode() const { return responseCode_; }
    const std::string& error() const { return error_; }
    std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    // The decoded image of a texture request; none otherwise or on failure.
    const TexturePtr& texture() const { return texture_; }
    // Stops a request in flight (it then counts as a network error) and
    // frees the downloaded data.
    void Release();

    // For the web system.
    void Complete(WebResponse response, int64_t maxPixels);
    uint64_t id() const { return id_; }

    WebRequest(std::string url, Kind kind) : url_(std::move(url)), kind_(kind) {}

  private:
    void Fail(std::string error);
    std::string url_;
    Kind kind_;
    uint64_t id_ = 0;
    bool sent_ = false;
    bool done_ = false;
    bool networkError_ = false;
    long responseCode_ = 0;
    std::string error_;
    std::vector<uint8_t> bytes_;
    TexturePtr texture_;
};
using WebRequestPtr = std::shared_ptr<WebRequest>;

}  // namespace engine
