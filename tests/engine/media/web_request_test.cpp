/*
 * Sends web requests through the net system and checks when and how their results come back. Most
 * tests script answers on a fake backend, send a request and step the world, because a result is
 * handed over during a frame and not by the call to Send. A task awaiting a request resumes in the
 * task phase of that same frame. Failures take the same route as successes and are told apart by
 * the network and HTTP error flags. The last test uses the curl backend, whose answers come from
 * another thread, so it polls instead of counting frames.
 */
#include "engine/net/web_request.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/net/curl_web_backend.h"
#include "engine/net/fake_web_backend.h"
#include "engine/net/install.h"
#include "engine/net/net_system.h"
#include "engine/platform/network.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

// Holds the request where both the task and the test can reach it, and records when the task
// resumed. A resumedFrame of -1 means that it has not.
class Downloader : public Component {
    PA_TYPE(Downloader, Component)
  public:
    WebRequestPtr request;
    int64_t resumedFrame = -1;
    bool resumedInTasks = false;
};
PA_DEFINE_TYPE(Downloader, "MediaDownloader", "mediatest.Downloader") {}

// The smallest PNG: one opaque red pixel.
const std::vector<uint8_t> kRedPixelPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00,
    0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00, 0x0c, 0x49, 0x44, 0x41, 0x54, 0x08,
    0xd7, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0x18, 0xdd, 0x8d,
    0xb0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

class WebRequestTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterType<Downloader>(); }
    // Reachability is set through static calls and outlives the fixture, so it is reset here to
    // keep one test from affecting the next.
    void TearDown() override { Network::Reset(); }
    // Declaration order matters: members are initialised from top to bottom, and both references
    // below are obtained from this harness's world. The fake net has to be installed before the
    // system is looked up.
    engine::testing::Harness h;
    FakeWebBackend& web = InstallFakeNet(h.world());
    NetSystem& net = *NetSystem::Of(&h.world());
    int64_t frame() { return h.world().time().frameCount; }
};

TEST_F(WebRequestTest, CompletionResumesTheWaitingTaskInTheNextFrame) {
    web.Script("https://example.test/catalogue.txt", {200, "*head*a,b,c"});
    auto* host = h.world().CreateObject("Host")->AddComponent<Downloader>();
    h.Step();
    int64_t sentIn = frame();
    // The lambda captures nothing and receives the host as a parameter, which the coroutine keeps
    // in its own frame. A captured pointer would be lost with the temporary lambda before the task
    // resumes.
    h.world().StartTask(host, [](Downloader* self) -> Task {
        self->request = WebRequest::Get("https://example.test/catalogue.txt");
        co_await self->request->Send();
        self->resumedFrame = World::Current().time().frameCount;
        self->resumedInTasks = World::Current().phase() == FramePhase::Tasks;
    }(host));
    EXPECT_FALSE(host->request->isDone());
    // The result is handed over at the platform step, before the tasks run.
    bool doneAtPlatformEnd = false;
    // Samples isDone as the platform phase ends, which separates a result delivered there from one
    // that only shows up later in the frame.
    h.OnPhase([&](FramePhase p, bool begin) {
        if (p == FramePhase::Platform && !begin) doneAtPlatformEnd = host->request->isDone();
    });
    h.Step();
    EXPECT_TRUE(doneAtPlatformEnd);
    EXPECT_EQ(host->resumedFrame, sentIn + 1);
    EXPECT_TRUE(host->resumedInTasks);
    EXPECT_EQ(host->request->text(), "*head*a,b,c");
    EXPECT_EQ(host->request->responseCode(), 200);
    EXPECT_FALSE(host->request->isNetworkError() || host->request->isHttpError());
    EXPECT_FLOAT_EQ(host->request->progress(), 1.0f);
    ASSERT_EQ(web.requests().size(), 1u);
    EXPECT_EQ(web.requests()[0].url, "https://example.test/catalogue.txt");
}

TEST_F(WebRequestTest, FailuresAreReportedAsNetworkOrHttpErrors) {
    ScriptedResponse down;
    down.networkError = true;
    down.error = "Cannot connect to destination host";
    web.Script("https://a.test/down", down);
    web.Script("https://a.test/missing", {404, "not here"});
    web.Script("https://a.test/broken", {500, ""});
    web.Script("https://a.test/huge", {200, std::string(64, 'x')});
    // The 64-byte body exceeds this limit, so its scripted status of 200 never reaches the caller:
    // the request ends as a network error with code 0.
    net.maxBodyBytes = 32;
    struct Case {
        const char* url;
        bool network;
        bool http;
        long code;
    } cases[] = {{"https://a.test/down", true, false, 0},
                 {"https://a.test/missing", false, true, 404},
                 {"https://a.test/broken", false, true, 500},
                 {"https://a.test/huge", true, false, 0},
                 {"https://a.test/unscripted", true, false, 0}};
    // Network errors carry code 0, while HTTP errors keep the server's status. Each failure needs
    // an error text, even the 500 whose body is empty.
    for (const Case& c : cases) {
        auto r = WebRequest::Get(c.url);
        r->Send();
        h.Step();
        ASSERT_TRUE(r->isDone()) << c.url;
        EXPECT_EQ(r->isNetworkError(), c.network) << c.url;
        EXPECT_EQ(r->isHttpError(), c.http) << c.url;
        EXPECT_EQ(r->responseCode(), c.code) << c.url;
        EXPECT_FALSE(r->error().empty()) << c.url;
    }
}

TEST_F(WebRequestTest, OfflineOrUnreachableFailsEveryRequestAsANetworkError) {
    web.Script("https://a.test/ok", {200, "fine"});
    // Each round turns off one thing only: first the system is offline while the network is
    // reachable, then it is online but unreachable.
    for (int mode = 0; mode < 2; ++mode) {
        net.SetOffline(mode == 0);
        Network::SetReachability(mode == 1 ? NetworkReachability::NotReachable
                                           : NetworkReachability::ViaLocalArea);
        auto r = WebRequest::Get("https://a.test/ok");
        r->Send();
        EXPECT_FALSE(r->isDone());  // failures still arrive asynchronously
        h.Step();
        EXPECT_TRUE(r->isDone());
        EXPECT_TRUE(r->isNetworkError());
        EXPECT_EQ(r->text(), "");
    }
    // The address has a good answer scripted, so an empty list shows that the requests were
    // stopped before they got to the backend.
    EXPECT_TRUE(web.requests().empty());
}

TEST_F(WebRequestTest, DelaysInFramesAndSecondsAndTextures) {
    // The 2 is a delay in frames: the icon is still pending after two steps and done after the
    // third. The slow answer below waits 0 frames but 1.0 second instead.
    web.Script("https://a.test/icon.png", {200, "", kRedPixelPng, 2});
    web.Script("https://a.test/slow", {200, "late", {}, 0, 1.0f});
    web.Script("https://a.test/not-an-image", {200, "<html>"});
    auto icon = WebRequest::GetTexture("https://a.test/icon.png");
    auto slow = WebRequest::Get("https://a.test/slow");
    auto junk = WebRequest::GetTexture("https://a.test/not-an-image");
    icon->Send();
    slow->Send();
    junk->Send();
    h.Step(2);
    EXPECT_FALSE(icon->isDone());
    h.Step();
    ASSERT_TRUE(icon->isDone());
    ASSERT_TRUE(icon->texture());
    EXPECT_EQ(icon->texture()->width(), 1);
    EXPECT_EQ(icon->texture()->GetPixel(0, 0), (Color32(255, 0, 0, 255)));
    // An undecodable body does not pass for a texture.
    EXPECT_TRUE(junk->isDone());
    EXPECT_FALSE(junk->texture());
    // The status was 200, yet a body that yields no texture is reported as a network error.
    EXPECT_TRUE(junk->isNetworkError());
    EXPECT_FALSE(slow->isDone());
    h.StepSeconds(1.0f);
    EXPECT_TRUE(slow->isDone());
}

TEST_F(WebRequestTest, ReleasingARequestInFlightEndsItsWait) {
    // A delay of 100 frames cannot run out in the two steps below, so only the release can finish
    // this request.
    web.Script("https://a.test/slow", {200, "late", {}, 100});
    auto* host = h.world().CreateObject("Host")->AddComponent<Downloader>();
    host->request = WebRequest::Get("https://a.test/slow");
    h.world().StartTask(host, [](Downloader* self) -> Task {
        co_await self->request->Send();
        self->resumedFrame = World::Current().time().frameCount;
    }(host));
    h.Step();
    host->request->Release();
    h.Step();
    EXPECT_TRUE(host->request->isDone());
    EXPECT_TRUE(host->request->isNetworkError());
    // The waiting task must have resumed, as resumedFrame would otherwise still be -1. A released
    // request that never completed would leave its task suspended.
    EXPECT_GE(host->resumedFrame, 0);
    EXPECT_TRUE(web.requests()[0].cancelled);
    // Release also has to remove the request from the system's count, besides cancelling it at the
    // backend.
    EXPECT_EQ(net.InFlight(), 0u);
}

TEST(CurlWebBackendTest, ARefusedConnectionAndAForbiddenSchemeAreNetworkErrors) {
    engine::testing::Harness h;
    InstallNet(h.world());
    // Relies on nothing listening at this loopback port, so that the connection is refused.
    auto refused = WebRequest::Get("http://127.0.0.1:9/");
    auto file = WebRequest::Get("file:///etc/hostname");
    refused->Send();
    file->Send();
    // The worker answers on its own thread; step until both are handed over.
    for (int i = 0; i < 200000 && !(refused->isDone() && file->isDone()); ++i) {
        h.Step();
        std::this_thread::yield();
    }
    ASSERT_TRUE(refused->isDone());
    ASSERT_TRUE(file->isDone());
    EXPECT_TRUE(refused->isNetworkError());
    EXPECT_TRUE(file->isNetworkError());
    // An empty text shows that nothing from the local file was passed on along with the error.
    EXPECT_EQ(file->text(), "");
}

}  // namespace
