#pragma once
// The one door to full-screen ads and rewarded videos: paces interstitials
// by wall-clock time, keeps one requested in the background, lets the rate
// popup take two slots a run, falls back to the house interstitial, throttles
// video requests and routes each reward to the game that asked for it.
#include <cstdint>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/task.h"

namespace services {

class AdsAll : public engine::Component {
    PA_TYPE(AdsAll, engine::Component)
public:
    // Published at creation. Mini-games call through it; scenes without the
    // service object (tests) find it none.
    static engine::Handle<AdsAll> Instance;
    static inline float firstDelayBetweenInterstitial = 60;
    static inline float delayBetweenInterstitial = 35;

    bool _removeFullScreenIn1Section = false;
    float _timeRequestIntern = 0;
    float _maxTimeRequestIntern = 30;
    int _indexrequest = 0;
    double lastInterstitialTime = 0;  // UTC seconds
    int _countToShowMyAds = 0;
    float _timeRequestVideo = 100;
    float _MaxTimeRequestVideo = 7;

    // Stored flags ("FIRSTTIMETOPLAYZZZ", "AdsManager_FirstInterstitial8").
    static bool FirstimeToPlayGame();
    static void SetFirstimeToPlayGame(bool value);
    static bool FirstInterstitial();
    static void SetFirstInterstitial(bool value);

    void ShowInterstitial();
    void ShowInterstitialNOWXXXXXXXXXXXXXXXXXXXXXXXXXX();
    void ShowVideo();
    bool CheckVideoAvailable();
    void RequestVideo();
    void ReWardVideo();
    void ReWardVideoFail();
    engine::Task ReWardVideoDelay();
    engine::Task ReWardVideoFailDelay();
    void GoToStore();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The SDK interstitial when one is loaded, else the house one; true when
    // either was shown.
    bool ShowLoadedInterstitial();
    bool started_ = false;
};

}  // namespace services
