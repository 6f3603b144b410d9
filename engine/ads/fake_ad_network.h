#pragma once
// The stand-in ad network of one world. SDK objects ask it to load and show;
// it answers after the latency set per unit (fill, no fill or error) and
// plays shown full-screen ads by script. Every answer is queued and
// delivered at the platform step. Tests and the program drive it: fill
// outcomes, Watch (to the end), Skip / Close (no reward). Defaults: fill
// after 0.25 s, reward then closed.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ad_call.h"
#include "engine/ads/ad_types.h"
#include "engine/ads/native_ad.h"
#include "engine/ads/reward_script.h"
#include "engine/core/frame_phase.h"

namespace engine {

class World;
class RewardedVideoAd;
class TestAdOverlay;

enum class ShowEvent { Opened, Started, Rewarded, Closed };
// Refused: another full-screen ad is up. Vanished: shown by a script that
// gives no callback at all.
enum class ShowResult { Refused, Shown, Vanished };

class FakeAdNetwork : public FrameSystem {
  public:
    explicit FakeAdNetwork(World& world);
    ~FakeAdNetwork() override;
    static FakeAdNetwork* Of(const World* world);
    static FakeAdNetwork* Current();

    // ---- controls ----
    void SetFill(AdKind kind, AdFill fill) { kindFill_[kind] = fill; }
    void SetUnitFill(const std::string& unit, AdFill fill) { unitFill_[unit] = fill; }
    void SetLatency(AdLatency latency) { latency_ = latency; }
    void SetUnitLatency(const std::string& unit, AdLatency latency) {
        unitLatency_[unit] = latency;
    }
    // Scripts for the next shows of the rewarded video, in order; after
    // them the default script.
    void QueueRewardScript(RewardScript script) { scripts_.push_back(script); }
    void SetDefaultRewardScript(RewardScript script) { defaultScript_ = script; }
    // Which fixture native loads give: 0 rated 4.5 with an image, 1 unrated
    // (-1) without one.
    void SetNativeFixture(int index) { nativeFixture_ = index; }
    static NativeAd NativeFixture(int index);

    // The shown full-screen ad: watched to the end (reward and close per
    // script), or closed without a reward.
    bool IsShowingFullScreen() const { return showing_.has_value(); }
    std::optional<AdKind> showingKind() const;
    void Watch();
    void Skip() { Close(); }
    void Close();
    // The video reached its end (the overlay's countdown); the close follows.
    void FinishVideo();
    bool videoFinished() const { return showing_ && showing_->watched; }
    // Unscaled time at which the shown ad opened.
    double shownSince() const { return showing_ ? showing_->openedAt : 0.0; }

    // In a window: draws the shown ad over everything and handles its taps.
    void EnableOverlay(bool enabled);
    TestAdOverlay* overlay() { return overlay_.get(); }

    const std::vector<AdCall>& calls() const { return calls_; }
    int CountCalls(const std::string& call, AdKind kind) const;
    void ClearCalls() { calls_.clear(); }
    bool testMode() const { return testMode_; }

    // ---- for the SDK objects ----
    void Record(const std::string& call, AdKind kind, const std::string& unit,
                const AdRequest& request = {});
    void SetTestMode(bool enabled);
    // Answers a load after the unit's latency.
    void RequestLoad(AdKind kind, const std::string& unit, const AdRequest& request,
                     std::function<void(AdFill, const NativeAd*)> answer);
    ShowResult BeginShow(AdKind kind, const std::string& unit,
                         std::function<void(ShowEvent, const Reward&)> sink);
    // Ends a show at once with no callback (its ad was destroyed).
    void AbandonShow(AdKind kind);
    // Queues a call for a later platform step.
    void Queue(int frames, float seconds, std::function<void()> call);
    RewardedVideoAd& rewardedVideo();

    void OnPlatformQueue() override;
    void OnUiEvents() override;

  private:
    struct Pending {
        int64_t frame;
        double time;
        uint64_t seq;
        std::function<void()> call;
    };
    struct Show {
        AdKind kind;
        std::function<void(ShowEvent, const Reward&)> sink;
        RewardScript script;
        bool watched = false;
        bool rewardSent = false;
        int64_t rewardFrame = 0;
        double openedAt = 0;
    };
    void Emit(const Show& show, ShowEvent event, int frames);

    World& world_;
    std::map<AdKind, AdFill> kindFill_;
    std::map<std::string, AdFill> unitFill_;
    AdLatency latency_;
    std::map<std::string, AdLatency> unitLatency_;
    std::deque<RewardScript> scripts_;
    RewardScript defaultScript_;
    int nativeFixture_ = 0;
    std::vector<AdCall> calls_;
    std::vector<Pending> pending_;
    uint64_t seq_ = 0;
    std::optional<Show> showing_;
    bool testMode_ = false;
    std::shared_ptr<RewardedVideoAd> rewarded_;
    std::unique_ptr<TestAdOverlay> overlay_;
};

}  // namespace engine
