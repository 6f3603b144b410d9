#pragma once
// The downloaded house-ad catalogue: parts cut at '*' (the first ignored),
// fields cut at ','. Records keep their positions even when damaged, because
// records 0 and 1 also carry the remote settings.
#include <string>
#include <vector>

#include "services/house_ads/class_my_ads.h"

namespace services {

struct CatalogueFieldPositions {
    static constexpr int _DBNAME = 1;
    static constexpr int _NAME = 2;
    static constexpr int _LINK = 3;
    static constexpr int _PACK = 4;
    static constexpr int _BONUS = 5;
    static constexpr int _LINKIMAGE = 6;
    static constexpr int _DES = 7;
};

// Bounds of a downloaded catalogue, checked before it is parsed: a real one is
// a few kilobytes of a few dozen records.
inline constexpr size_t kMaxCatalogueBytes = 64 * 1024;
inline constexpr size_t kMaxCatalogueRecords = 100;
inline constexpr size_t kMaxCatalogueFieldLength = 2048;

// Empty when the text is within the bounds; else what is over them.
std::string CatalogueOverBounds(const std::string& text);

// The record parts of the text, in order (the part before the first '*'
// dropped). An empty or '*'-less text gives none.
std::vector<std::string> SplitCatalogueRecords(const std::string& text);

// One record part. Missing fields read as empty and a bonus that is not an
// integer leaves bonusValid false; both are logged once for the record.
ClassMyAds ParseCatalogueRecord(const std::string& part, int index);

// What the bonus fields of records 0 and 1 set.
struct RemoteAdSettings {
    bool hasFirstDelay = false;
    float firstDelayBetweenInterstitial = 0;
    bool activateNative = false;  // record 0's bonus mod 10 is 1 (never clears)
    bool hasDelay = false;
    float delayBetweenInterstitial = 0;
    bool hasLockAll = false;
    bool lockAllGame = false;  // record 1's bonus mod 10 is 2
};
void ApplyRemoteSettings(const ClassMyAds& record, int index, RemoteAdSettings& out);

}  // namespace services
