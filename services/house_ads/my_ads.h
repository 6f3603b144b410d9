#pragma once
// House ads: the catalogue download, icons, install checks, and up to four
// slots over every scene that rotate through the promoted applications.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/render/sprite.h"
#include "services/house_ads/class_my_ads.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace services {

class MyAds : public engine::Component {
    PA_TYPE(MyAds, engine::Component)
  public:
    static engine::Handle<MyAds> instance;
    static MyAds* GetInstance();

    static constexpr int _SHOW_TOP_RIGHT = 0, _SHOW_MIDLE_RIGHT = 1, _SHOW_MIDLE_MAIN = 2,
                         _SHOW_Banner = 3;
    // Icons are untrusted downloads: larger ones are refused.
    static constexpr size_t kMaxIconBytes = 256u * 1024u;
    static constexpr int64_t kMaxIconPixels = 512 * 512;

    // The one timer of the update loop (scaled seconds).
    static inline float _timeRefesh = 0;

    int _numberAds = 0;
    std::vector<ClassMyAds> MyAdsClass;
    std::vector<bool> isAppInstall;
    int _numAdsLoaded = 0;
    int _indexAds = 0;
    int idadsbanner = 0;
    bool IsFinishInitAdsFirstinit = false;

    std::string Parse;                    // the downloaded text
    std::vector<std::string> StringGame;  // the text cut at '*'
    std::vector<engine::SpritePtr> _SpriteAdsGame;
    std::vector<bool> isAppInstall__Check;

    // Scene references: the slots (image child first, text child second),
    // the list panel, the video offer and the network warning.
    std::vector<engine::Handle<engine::GameObject>> _WERE_APP_APPEAR;
    std::vector<engine::Handle<engine::Image>> _APP_APPEAR_Image;
    std::vector<engine::Handle<engine::Text>> _APP_APPEAR_Text;
    engine::Handle<engine::GameObject> _ListGame;
    engine::Handle<engine::GameObject> ObjectVideoAds;
    engine::Handle<engine::GameObject> _warning;

    // Whether record i has its icon yet.
    bool HasIcon(int record) const;
    engine::SpritePtr Icon(int record) const;
    // Record i, or none when i is out of range.
    const ClassMyAds* Record(int record) const;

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
    // The list panel (the parent of `_ListGame`): opened from the hub with
    // every record's icon and name in its entries; its close icon hides it.
    void ShowListGame();
    void CloseListGame();
    bool ListGameShown() const;
    void AppearWarningNetwork(bool show);
    void InitAds();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Task LoadCatalogue();
    engine::Task LoadIcon(int record, uint64_t generation);
    engine::Task ReloadIcons(uint64_t generation);
    void ReadRecord(int record);
    void PutIntoSlot(int slot, int record);
    void SetSlotActive(int slot, bool active);
    void OpenRecordLink(int record, const char* parameter);
    int CountIcons() const;
    void LaunchFromList(int record);

    engine::TaskHandle loadTask_;
    // Bumped by each catalogue load: icon tasks of an older load stop.
    uint64_t generation_ = 0;
};

}  // namespace services
