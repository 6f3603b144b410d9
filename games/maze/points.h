/*
 * Splits scoring into a store, a rule and its displays. GamePointsManager holds the link to the
 * saved totals, ScoreHit is a plain function with no state, and ComboManager carries the arrow
 * count from one hit to the next. The views keep no score of their own; they react to the two
 * events or, for the level labels, read the world once.
 */
#pragma once
// The dormant scoring layer: points by kind, arrow combos and fever hits,
// and the views that show them. Nothing in the game calls its entry points.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "toolkit/scene_singleton.h"
#include "toolkit/template_event.h"

namespace maze {

class GameConfig;
class PlayerAccount;
class WorldManager;

// The first three kinds each select a floating-text template; None marks a reset, which has no
// text.
enum class EGamePointsType : int32_t { Simple = 0, Combo = 1, Fever = 2, None = 3 };

class GamePointsManager : public toolkit::SceneSingleton<GamePointsManager> {
    PA_TYPE(GamePointsManager, engine::Component)
  public:
    // Carries the amount just added and its kind, not the new total; a reset sends 0 and None.
    toolkit::TemplateEvent<int, EGamePointsType> OnGamePointsChangedEvent;
    void AddPoints(int points, EGamePointsType type);
    int Points() const;

  protected:
    void OnAwake() override;

  private:
    void OnLevelEnd(bool victory);
    engine::Handle<PlayerAccount> _playerAccount;
};

// What one hit is worth: its kind and its points before the level factor.
struct ComboHit {
    int worth;
    EGamePointsType type;
    // The arrow count the caller must store for the next hit; 0 ends the run.
    int arrowsAfter;
};
ComboHit ScoreHit(int arrows, bool isFire, bool wasFeverHit);

class ComboManager : public toolkit::SceneSingleton<ComboManager> {
    PA_TYPE(ComboManager, engine::Component)
  public:
    engine::AudioClipPtr comboArrowClip;
    float pitchStep = 0.3f;
    toolkit::TemplateEvent<int> arrowComboEvent;

    void OnGoodHit(bool isFire, bool wasFeverHit);
    // Fever closes the current run, so its arrows are announced now instead of being carried into
    // the fever.
    void OnFeverFire() { PerformCombo(); }
    void PerformCombo();
    // Counts only the arrows that make a combo: 2 arrows give 0, 3 give 1 and 5 give 3.
    int ComboArrowsNum() const { return std::max(0, _comboArrows - 2); }
    // Time since the last good hit, or since awake if there was none.
    float Delay() const;
    int arrows() const { return _comboArrows; }

  protected:
    void OnAwake() override;

  private:
    engine::Handle<WorldManager> _worldManager;
    engine::Handle<GamePointsManager> _gamePointsManager;
    int _comboArrows = 0;
    // Kept as double so that the subtraction in Delay() happens at full precision, before the
    // result is narrowed to float.
    double _lastCircleRemovedTime = 0;
};

class UGamePoints : public engine::Component {
    PA_TYPE(UGamePoints, engine::Component)
  public:
    engine::Handle<engine::GameObject> feverAnimatedTextTemplate;
    engine::Handle<engine::GameObject> comboAnimatedTextTemplate;
    engine::Handle<engine::GameObject> simpleAnimatedTextTemplate;
    engine::Handle<engine::GameObject> pointsSpawnAnchor;
    engine::Handle<engine::Text> targetText;
    void Start() override;
    void OnPointsChanged(int points, EGamePointsType type);
};

class UPerfect : public engine::Component {
    PA_TYPE(UPerfect, engine::Component)
  public:
    engine::Handle<engine::Text> messageText;
    // Position 0 belongs to a run of 3 arrows, so adding a text at the end extends the range by
    // one run length.
    std::vector<std::string> Messages{"COOL!", "GREAT!", "WOW!", "NICE!", "AMAZING!", "FANTASTIC!"};
    std::string OutOfRangeMessage = "OMG!";
    engine::AudioClipPtr comboPerformedSound;
    void OnArrowEvent(int count) { OnPerfect(count); }
    void OnPerfect(int count);
    // The text for a combo of `count` arrows (from 3).
    std::string MessageFor(int count) const;
    void Start() override;
};

class UScore : public engine::Component {
    PA_TYPE(UScore, engine::Component)
  public:
    engine::Handle<engine::Text> levelCurrent;
    engine::Handle<engine::Text> levelNext;
    engine::Handle<engine::Image> progressImage;
    void Start() override;
};

class FlashCanvas : public engine::Component {
    PA_TYPE(FlashCanvas, engine::Component)
  public:
    float StartAlpha = 0.5f;
    float fadeTime = 1;
    // The group whose own alpha value is faded; without it the flash is skipped.
    engine::Handle<engine::CanvasGroup> alpha;
    void OnFeverFire();
};

}  // namespace maze
