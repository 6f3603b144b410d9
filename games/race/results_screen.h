/*
 * Presents the end of a race through one panel, which holds the leaderboard as a plain record and
 * the season bar as a handle to a separate component. UpdateFinishUi brings in the level and the
 * rank, and the exits are bound to a UserActionOnFinish, the same type the season logic waits for.
 * The season bar gets its two counts through public setters and knows nothing of the panel, so
 * another screen can drive one in the same way.
 */
#pragma once
// The results screen: the leaderboard of the race, the gold earned, the
// next-step buttons, and the season bar that also stands on the main menu.
#include <vector>

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/task.h"
#include "engine/math/quaternion.h"
#include "engine/anim/animation_curve.h"
#include "engine/anim/curve_json.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/sprite.h"
#include "games/race/level.h"
#include "games/race/race_rules.h"
#include "games/race/ui_manager.h"

namespace engine {
// Forward declarations are enough because the header names these types only in handles and
// pointers; code that calls into them has to include their own headers.
class Text;
class Image;
class Button;
class RectTransform;
class HorizontalLayoutGroup;
class VerticalLayoutGroup;
}  // namespace engine

namespace race {

class LeaderboardItem : public engine::Component {
    PA_TYPE(LeaderboardItem, engine::Component)
public:
    engine::Handle<engine::Text> rankText, playerNameText;
    engine::Handle<engine::GameObject> crownImage, skullImage;
    engine::Handle<engine::Image> strikeThrough;
    // Background and name colours form matching sets of three, so a change to one background needs
    // its name colour checked too: the last player's name is white on a strong red.
    engine::Color playerBgColor{0.99f, 0.8f, 0.3f, 1}, defaultBgColor{1, 1, 1, 1}, lastPlayerBgColor{0.9f, 0.35f, 0.35f, 1};
    engine::Color playerNameColor{0.2f, 0.1f, 0, 1}, defaultNameColor{0.15f, 0.15f, 0.2f, 1},
        lastPlayerNameColor{1, 1, 1, 1};
    void SetItem(int rank, const std::string& username, bool isMyPlayer);
    void Awake() override;

private:
    engine::Handle<engine::Image> _bgImage;
};

struct LeaderboardPanel {
    using IsRecord = void;
    engine::Handle<engine::RectTransform> leaderBoard;
    engine::Handle<engine::VerticalLayoutGroup> leaderBoardLayout;
    std::vector<engine::Handle<LeaderboardItem>> leaderBoardItems;
    // A visitor reaches just the fields named here, under these keys, so a field added to the
    // record stays unknown to it until it gets its own line.
    template <typename V>
    void Visit(V&& v) {
        v("leaderBoard", leaderBoard);
        v("leaderBoardLayout", leaderBoardLayout);
        v("leaderBoardItems", leaderBoardItems);
    }
    void LevelFinished();
};

class ProgressBarScript : public engine::Component {
    PA_TYPE(ProgressBarScript, engine::Component)
public:
    engine::Handle<engine::RectTransform> emptyBarParent, filledBarParent;
    engine::Handle<engine::Image> progressBarBg;
    engine::SpritePtr progressBarPartSprite;
    engine::Handle<engine::Text> currentLevelText, nextLevelText;
    float barFillSpeed = 1;
    // The default curve starts at 0 and ends at 1, so its output can serve directly as a fraction
    // of the fill.
    engine::AnimationCurve fillBarAnimationCurve{{{0, 0}, {1, 1}}};
    bool FillAnimRunning() const { return fillAnimRunning_; }
    engine::Vector2 GetCurrentBarPosition() const;
    void SetStageCountInSeason(int n);
    void SetCompletedLevelCount(int k);
    // Counts the filled parts that exist on the bar, which is held apart from _completedLevelCount
    // and need not equal it at every moment.
    int filledCount() const { return static_cast<int>(_activeBars.size()); }
    int stageCount() const { return _stageCountInSeason; }

    void Start() override;
    void OnDestroy() override;

private:
    void Reload();
    void Grow();
    void Failed();
    void ClearAllBars();
    engine::Image* NewPart(bool filled, float fill);
    void Texts();
    int _stageCountInSeason = 0;
    int _completedLevelCount = 0;
    float _totalBarWidth = 0, _barWidth = 0, _gapBetweenBars = 0;
    int leftPadding_ = 0;
    bool fillAnimRunning_ = false;
    std::vector<engine::Handle<engine::RectTransform>> _activeBars, _activeEmptyBars;
    std::vector<int> tokens_;
};

class LevelCompletedUi : public UiPanelBase {
    PA_TYPE(LevelCompletedUi, UiPanelBase)
public:
    engine::Handle<ProgressBarScript> progressBarScript;
    engine::Handle<engine::Button> tryAgainButton, tryAgainWithVideoButton, nextLevelButton, exitButton,
        completeSeasonButton;
    engine::Handle<engine::GameObject> triangle;
    LeaderboardPanel leaderboardPanel;
    engine::Handle<engine::GameObject> earnedGoldPanel;
    engine::Handle<engine::Text> earnedGoldText;
    engine::Handle<engine::GameObject> _NativeAds;
    void Init() override;
    void UpdateFinishUi(const Level& level, int rank);
    void SetNextLeaderBoardItem(int, const std::string&, bool) {}

private:
    void ProcessButtons();
    void BindExit(UserActionOnFinish action);
    bool initialised_ = false;
};

}  // namespace race
