#pragma once
// House ads: the catalogue download, icons, install checks, and up to four
// slots over every scene that rotate through the promoted applications.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "services/house_ads/class_my_ads.h"

namespace services {

class MyAds : public engine::Component {
    PA_TYPE(MyAds, engine::Component)
public:
    static engine::Handle<MyAds> instance;
    static MyAds* GetInstance();

    static constexpr int _SHOW_TOP_RIGHT = 0, _SHOW_MIDLE_RIGHT = 1, _SHOW_MIDLE_MAIN = 2, _SHOW_Banner = 3;

    int _numberAds = 0;
    std::vector<ClassMyAds> MyAdsClass;
    std::vector<bool> isAppInstall;
    int _numAdsLoaded = 0;
    int _indexAds = 0;
    int idadsbanner = 0;
    bool IsFinishInitAdsFirstinit = false;

    // Whether record i has its icon yet.
    bool HasIcon(int record) const;

    void Show(int slot);
    void Hide(int slot);
    void HideAll();
    void ShowBanner();
    void HideBanner();
    engine::Task ShowDelayIE(int slot);
    void ShowDelay(int slot);
    void ShowFirstAdsAfterCheckAppIsInstallAtFirstFInishLoaddAllAds();
    int IndexShowAdsAfterCheckInstall(int start) const;
    void ClickMyads();
    void ClickMyadsBanner();
    void checkObject(engine::GameObject* touched);
    void AppearWarningNetwork(bool show);
    void InitAds();
};

}  // namespace services
