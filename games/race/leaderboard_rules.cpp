/*
 * Works out results as plain values: the order of the racers, the look of a leaderboard row and
 * the measures of the season bar. The functions share no state and change none of their inputs, so
 * they can be called in any order.
 */
#include "games/race/leaderboard_rules.h"

#include <algorithm>

namespace race {

std::vector<int> FinishOrder(const std::vector<int>& finished, const std::vector<RacerProgress>& active) {
    std::vector<int> order = finished;
    std::vector<RacerProgress> rest;
    // Racers already in the finished list are left out here, so no index from it appears twice.
    // With finished {2} and lengths 50 for racer 0 and 80 for racer 1, the result is {2, 1, 0}.
    for (const RacerProgress& r : active)
        if (std::find(order.begin(), order.end(), r.index) == order.end()) rest.push_back(r);
    std::stable_sort(rest.begin(), rest.end(), [](const RacerProgress& a, const RacerProgress& b) {
        return a.completedLength > b.completedLength;
    });
    for (const RacerProgress& r : rest) order.push_back(r.index);
    return order;
}

LeaderboardRow MakeRow(int rank, const std::string& name, bool isMyPlayer, int activeCount) {
    LeaderboardRow row;
    row.rank = rank;
    row.name = name;
    row.isMyPlayer = isMyPlayer;
    // Ranks count from 1, so the last row is the one whose rank equals the number of racers. Last
    // place wins over the player's own colours.
    const bool last = rank == activeCount;
    row.showSkull = last;
    row.showRank = !last;
    row.colours = last ? RowColours::Last : isMyPlayer ? RowColours::Player : RowColours::Default;
    return row;
}

SeasonBarLayout LayoutSeasonBar(float totalWidth, int stageCount) {
    SeasonBarLayout l;
    // A count of zero or less is treated as one, which keeps the division defined.
    const int n = std::max(1, stageCount);
    const float unit = totalWidth / static_cast<float>(n);
    l.gap = 0.15f * unit;
    l.barWidth = (0.025f * static_cast<float>(n) + 0.75f) * unit;
    // Each bar is counted with a gap after it, so one gap is added back before centring. Width 400
    // with 4 stages gives gap 15, bar 85 and padding 7.5, cut to 7.
    l.leftPadding = static_cast<int>((l.gap + totalWidth - (l.barWidth + l.gap) * static_cast<float>(n)) * 0.5f);
    return l;
}

}  // namespace race
