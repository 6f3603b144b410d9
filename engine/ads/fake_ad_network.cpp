/*
 * Stands in for an ad network inside one world: it records calls, answers loads and plays the
 * events of full-screen ads. Everything it reports goes through one queue, which OnPlatformQueue
 * empties as entries fall due, so no callback runs inside the call that caused it. BeginShow
 * occupies a single screen slot, FinishVideo marks the ad as watched, and Close frees the slot and
 * queues the last events in the scripted order. Ads and views find their network through a table
 * keyed by world.
 */
#include "engine/ads/fake_ad_network.h"

#include <algorithm>

#include "engine/ads/rewarded_video_ad.h"
#include "engine/ads/test_ad_overlay.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"

namespace engine {

namespace {
// Holds plain pointers and owns nothing; each network adds itself when constructed and removes
// itself when destroyed.
std::map<const World*, FakeAdNetwork*>& Systems() {
    static std::map<const World*, FakeAdNetwork*> systems;
    return systems;
}

TexturePtr Swatch(int size, Color32 colour) {
    auto t = std::make_shared<Texture2D>(size, size);
    for (auto& p : t->pixels()) p = colour;
    return t;
}
}  // namespace

FakeAdNetwork::FakeAdNetwork(World& world) : world_(world) { Systems()[&world] = this; }

FakeAdNetwork::~FakeAdNetwork() {
    // The overlay was built with a reference to this network, so it goes first, while the network
    // is still whole.
    overlay_.reset();
    auto it = Systems().find(&world_);
    // A later network for the same world replaces the entry, and destroying the older one must not
    // remove the newer.
    if (it != Systems().end() && it->second == this) Systems().erase(it);
}

FakeAdNetwork* FakeAdNetwork::Of(const World* world) {
    auto it = Systems().find(world);
    return it == Systems().end() ? nullptr : it->second;
}

FakeAdNetwork* FakeAdNetwork::Current() { return Of(World::CurrentOrNull()); }

// Even indexes give a full ad with rating, price, store and picture; the others lack those parts,
// with -1 as the rating, so callers can be tested on missing assets.
NativeAd FakeAdNetwork::NativeFixture(int index) {
    NativeAd ad;
    ad.adChoicesLogo = Swatch(16, Color32(255, 255, 255, 255));
    ad.icon = Swatch(64, Color32(40, 120, 220, 255));
    if (index % 2 == 0) {
        ad.headline = "Test native ad";
        ad.body = "A game you may like.";
        ad.callToAction = "Install";
        ad.store = "Store";
        ad.price = "Free";
        ad.advertiser = "Test advertiser";
        ad.starRating = 4.5;
        ad.images.push_back(Swatch(128, Color32(220, 90, 40, 255)));
    } else {
        ad.headline = "Test native ad without rating";
        ad.body = "Another game you may like.";
        ad.callToAction = "Open";
        ad.advertiser = "Test advertiser";
        ad.starRating = -1;
    }
    return ad;
}

std::optional<AdKind> FakeAdNetwork::showingKind() const {
    if (!showing_) return std::nullopt;
    return showing_->kind;
}

int FakeAdNetwork::CountCalls(const std::string& call, AdKind kind) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const AdCall& c) {
        return c.call == call && c.kind == kind;
    }));
}

void FakeAdNetwork::Record(const std::string& call, AdKind kind, const std::string& unit,
                           const AdRequest& request) {
    calls_.push_back(AdCall{call, kind, unit, request, world_.time().frameCount});
}

// The state goes in the unit text as "on" or "off". The kind is only a filler, but CountCalls
// compares it, so these calls are counted under Banner.
void FakeAdNetwork::SetTestMode(bool enabled) {
    testMode_ = enabled;
    Record("SetTestMode", AdKind::Banner, enabled ? "on" : "off");
}

// An entry needs both its frame and its time to be reached. Queued at frame 10 and time 2.0 with 0
// frames and 0.25 s, it is due from frame 11 and time 2.25. The minimum of one frame holds even
// for zero or negative input.
void FakeAdNetwork::Queue(int frames, float seconds, std::function<void()> call) {
    pending_.push_back(Pending{world_.time().frameCount + std::max(1, frames),
                               world_.time().unscaledTime + std::max(0.0f, seconds), ++seq_,
                               std::move(call)});
}

void FakeAdNetwork::RequestLoad(AdKind kind, const std::string& unit, const AdRequest& request,
                                std::function<void(AdFill, const NativeAd*)> answer) {
    Record("Load", kind, unit, request);
    // A result set for the unit wins over one set for the kind, and with neither the load fills.
    // It is chosen now, so changing the settings later does not affect loads already waiting.
    AdFill fill = AdFill::Fill;
    if (auto u = unitFill_.find(unit); u != unitFill_.end())
        fill = u->second;
    else if (auto k = kindFill_.find(kind); k != kindFill_.end())
        fill = k->second;
    AdLatency latency = latency_;
    if (auto u = unitLatency_.find(unit); u != unitLatency_.end()) latency = u->second;
    int fixture = nativeFixture_;
    Queue(latency.frames, latency.seconds, [answer = std::move(answer), fill, kind, fixture] {
        if (kind == AdKind::Native && fill == AdFill::Fill) {
            // The ad lives only for the duration of the answer call, so a receiver that wants to
            // keep it must copy it.
            NativeAd ad = NativeFixture(fixture);
            answer(fill, &ad);
        } else {
            answer(fill, nullptr);
        }
    });
}

ShowResult FakeAdNetwork::BeginShow(AdKind kind, const std::string&,
                                    std::function<void(ShowEvent, const Reward&)> sink) {
    // Tested before a script is taken, so a refused show does not use up the next scripted result.
    if (showing_) {
        Log::Warning(
            Concat("Ads: a ", ToString(showing_->kind), " is already on screen; show ignored"));
        return ShowResult::Refused;
    }
    RewardScript script = defaultScript_;
    if (kind == AdKind::RewardedVideo && !scripts_.empty()) {
        script = scripts_.front();
        scripts_.pop_front();
    }
    // The script is used up but the slot stays free: the caller gets no events, and the next show
    // is not refused.
    if (kind == AdKind::RewardedVideo && script.noCallback) return ShowResult::Vanished;
    showing_ = Show{kind, std::move(sink), script};
    showing_->openedAt = world_.time().unscaledTime;
    // Opened and Started fall due on the same frame and keep this order because their sequence
    // numbers rise.
    Emit(*showing_, ShowEvent::Opened, 1);
    if (kind == AdKind::RewardedVideo) Emit(*showing_, ShowEvent::Started, 1);
    return ShowResult::Shown;
}

// Frees the slot without a Closed event. Events already queued still arrive, since each holds its
// own copy of the sink.
void FakeAdNetwork::AbandonShow(AdKind kind) {
    if (showing_ && showing_->kind == kind) showing_.reset();
}

void FakeAdNetwork::Emit(const Show& show, ShowEvent event, int frames) {
    Queue(frames, 0.0f,
          [sink = show.sink, event, payout = show.script.payout] { sink(event, payout); });
}

// Counts once per show; repeated calls do nothing, so a reward cannot be queued twice.
void FakeAdNetwork::FinishVideo() {
    if (!showing_ || showing_->watched) return;
    showing_->watched = true;
    const RewardScript& s = showing_->script;
    // Under the window's overlay the game goes on running, where a device
    // would pause it under the ad: the reward then waits for the close, so
    // the game acts on it only once the player sees the game again.
    if (overlay_) return;
    if (showing_->kind == AdKind::RewardedVideo && s.reward &&
        s.order == RewardOrder::RewardThenClosed) {
        Emit(*showing_, ShowEvent::Rewarded, 1);
        // Tells Close that the reward is already queued, and for which frame, so it can time
        // Closed from there.
        showing_->rewardSent = true;
        showing_->rewardFrame = world_.time().frameCount + 1;
    }
}

void FakeAdNetwork::Close() {
    if (!showing_) return;
    // Moved out and cleared first, so the slot is free at once, before the Closed event is
    // delivered.
    Show show = std::move(*showing_);
    showing_.reset();
    const RewardScript& s = show.script;
    bool paid = show.kind == AdKind::RewardedVideo && show.watched && s.reward;
    // The reward follows Closed by framesBetween frames; with 0 both arrive on the same frame,
    // Closed first.
    if (paid && s.order == RewardOrder::ClosedThenReward) {
        Emit(show, ShowEvent::Closed, 1);
        Emit(show, ShowEvent::Rewarded, 1 + s.framesBetween);
    } else if (paid && !show.rewardSent) {
        // Reached when the reward was held back because of the overlay: it is sent now and Closed
        // follows it.
        Emit(show, ShowEvent::Rewarded, 1);
        Emit(show, ShowEvent::Closed, 1 + s.framesBetween);
    } else if (paid && show.rewardSent) {
        // Keeps the gap measured from the reward. If the video ended at frame 10 and framesBetween
        // is 3, the reward is due at 11 and Closed at 14, so closing at 12 waits 2 frames. Closing
        // at 20 is past that and waits the minimum of 1.
        int64_t due = show.rewardFrame + s.framesBetween;
        Emit(show, ShowEvent::Closed,
             static_cast<int>(std::max<int64_t>(1, due - world_.time().frameCount)));
    } else {
        // Not watched to the end, not a rewarded video, or scripted without a reward: only Closed
        // is sent.
        Emit(show, ShowEvent::Closed, 1);
    }
}

void FakeAdNetwork::Watch() {
    if (!showing_) return;
    FinishVideo();
    Close();
}

// Enabling twice keeps the existing overlay. Disabling removes it but leaves a show open, which
// then needs Close, Watch or AbandonShow.
void FakeAdNetwork::EnableOverlay(bool enabled) {
    if (enabled && !overlay_) overlay_ = std::make_unique<TestAdOverlay>(*this);
    if (!enabled) overlay_.reset();
}

// Made on first use and then shared by all callers; the network keeps it alive.
RewardedVideoAd& FakeAdNetwork::rewardedVideo() {
    if (!rewarded_) rewarded_ = std::make_shared<RewardedVideoAd>(&world_);
    return *rewarded_;
}

void FakeAdNetwork::OnPlatformQueue() {
    // Set for the whole frame, so the tap that closes the ad reaches nothing below.
    world_.input().pointerCaptured = overlay_ && showing_.has_value();
    const int64_t frame = world_.time().frameCount;
    const double now = world_.time().unscaledTime;
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (auto& p : pending_)
        (p.frame <= frame && p.time <= now ? due : later).push_back(std::move(p));
    // Swapped before any callback runs, so a callback may queue more work without disturbing the
    // loop; new entries wait for at least the next frame.
    pending_.swap(later);
    // Due entries run in the order they were queued, not by due time, so a late frame that
    // releases several keeps their order.
    std::sort(due.begin(), due.end(),
              [](const Pending& a, const Pending& b) { return a.seq < b.seq; });
    for (auto& p : due) World::Guard(nullptr, "ad callback", p.call);
}

// Only the overlay acts on a show here; without it, a show stays open until code ends it.
void FakeAdNetwork::OnUiEvents() {
    if (overlay_) overlay_->Update(world_);
}

}  // namespace engine
