#include "services/house_ads/next_record.h"

namespace services {

int IndexShowAdsAfterCheckInstall(int start, const std::vector<bool>& installed) {
    int n = static_cast<int>(installed.size());
    if (start >= n || start < 0) start = 0;
    if (n > 0 && start == n - 1 && installed[start]) start = 0;
    for (int i = start; i < n; ++i)
        if (!installed[i]) return i;
    // Nothing free before the end: record 0, even when it is installed.
    return 0;
}

}  // namespace services
