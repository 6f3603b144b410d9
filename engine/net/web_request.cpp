/*
 * Takes one download from creation to its result. Send registers the request with the current
 * world's NetSystem, which later calls Complete to store the status and the bytes or texture. Fail
 * is the common way out for failures, and done_ ends the wait that Send returned.
 */
#include "engine/net/web_request.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/net/net_system.h"

namespace engine {

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>(std::move(url), Kind::Text);
}

std::shared_ptr<WebRequest> WebRequest::GetTexture(std::string url) {
    return std::make_shared<WebRequest>(std::move(url), Kind::Texture);
}

Wait::Awaitable WebRequest::Send() {
    // The wait holds this pointer, so the request outlives a caller that drops its own. The object
    // must already be owned by a shared_ptr.
    auto self = shared_from_this();
    if (!sent_) {
        sent_ = true;
        if (NetSystem* net = NetSystem::Of(World::CurrentOrNull())) {
            id_ = net->Begin(self);
        } else {
            Log::Error(Concat("Web requests are not installed; ", url_, " fails"));
            Fail("Web requests are not installed");
        }
    }
    return Wait::Until([self] { return self->isDone(); });
}

float WebRequest::progress() const {
    if (done_) return 1.0f;
    NetSystem* net = sent_ ? NetSystem::Of(World::CurrentOrNull()) : nullptr;
    return net ? net->Progress(id_) : 0.0f;
}

void WebRequest::Fail(std::string error) {
    done_ = true;
    networkError_ = true;
    responseCode_ = 0;
    error_ = std::move(error);
    bytes_.clear();
    texture_ = nullptr;
}

void WebRequest::Complete(WebResponse response, int64_t maxPixels) {
    if (done_) return;
    if (response.networkError) {
        Fail(response.error.empty() ? "Network error" : std::move(response.error));
        return;
    }
    done_ = true;
    responseCode_ = response.status;
    bytes_ = std::move(response.body);
    // The body of an HTTP error stays readable, but is not decoded as a texture.
    if (responseCode_ >= 400) {
        error_ = Concat("HTTP/1.1 ", responseCode_);
        return;
    }
    if (kind_ == Kind::Texture) {
        texture_ = Texture2D::Decode(bytes_, maxPixels);
        // A body that is no image must not pass for a downloaded texture.
        if (!texture_) Fail("The downloaded data is not an image that can be used");
    }
}

void WebRequest::Release() {
    if (sent_ && !done_) {
        if (NetSystem* net = NetSystem::Of(World::CurrentOrNull())) net->Cancel(id_);
        // Sets done_, so a task still waiting goes on and a late Complete is ignored.
        Fail("Request was released");
    }
    bytes_.clear();
    bytes_.shrink_to_fit();
    texture_ = nullptr;
}

}  // namespace engine
