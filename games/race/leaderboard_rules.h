#pragma once
// The finishing order, the rows of the results leaderboard and the layout
// of the season bar.
#include <string>
#include <vector>

namespace race {

struct RacerProgress {
    int index = 0;            // position in the active list
    float completedLength = 0;
    bool finished = false;
};

// The finished racers keep their order; the others follow by completed path
// length, longest first, ties in active-list order. `playerIndex` is marked
// finished and joins with the others if it had not finished yet.
std::vector<int> FinishOrder(const std::vector<int>& finished, const std::vector<RacerProgress>& active);

enum class RowColours { Default, Player, Last };
struct LeaderboardRow {
    int rank = 0;
    std::string name;
    bool isMyPlayer = false;
    bool showRank = true;
    bool showSkull = false;
    RowColours colours = RowColours::Default;
};
LeaderboardRow MakeRow(int rank, const std::string& name, bool isMyPlayer, int activeCount);

struct SeasonBarLayout {
    float barWidth = 0;
    float gap = 0;
    int leftPadding = 0;
};
SeasonBarLayout LayoutSeasonBar(float totalWidth, int stageCount);

}  // namespace race
