#pragma once
// Which catalogue record the slots and the house interstitial show next:
// the first not installed from `start`, wrapping only in the stated ways.
#include <vector>

namespace services {

int IndexShowAdsAfterCheckInstall(int start, const std::vector<bool>& installed);

}  // namespace services
