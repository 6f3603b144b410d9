/*
 * Connects the tuning controls to the game's live settings. Awake and Start attach the listeners,
 * which write straight into static settings or into the managers' current instances, and Show
 * copies several of those settings back into the controls. Close returns to the previous panel and
 * builds the current level again. The colour controls work as a loop of their own: switching on a
 * toggle loads its material colour into the picker, and a change in the picker is written to the
 * toggle that is on. Three places share the order of those six toggles and must change together.
 */
#include "games/race/settings_panel.h"

#include "engine/core/type_builder.h"
#include "engine/platform/application.h"
#include "engine/math/random.h"
#include "engine/ui/button.h"
#include "engine/ui/color_picker.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/data/json.h"
#include "games/race/ai_controller.h"
#include "games/race/game_manager.h"
#include "games/race/gameplay_manager.h"
#include "games/race/level_catalogue.h"
#include "games/race/sound.h"
#include "games/race/tuning.h"

namespace race {

bool IsDevelopmentBuild() { return engine::Application::IsDebugBuild(); }

// The widgets are registered by name, while currentSelectedLevel and _levelText are left out, as
// they are plain running state of the panel.
PA_DEFINE_TYPE(SettingsPanel, "SettingsPanel", "race.SettingsPanel") {
    b.Field("openSettingsPanel", &SettingsPanel::openSettingsPanel);
    b.Field("closeSettingsPanel", &SettingsPanel::closeSettingsPanel);
    b.Field("closeSettings2Panel", &SettingsPanel::closeSettings2Panel);
    b.Field("globalSpeedMultiplier", &SettingsPanel::globalSpeedMultiplier);
    b.Field("globalSpeedMultiplierValue", &SettingsPanel::globalSpeedMultiplierValue);
    b.Field("stageSlider", &SettingsPanel::stageSlider);
    b.Field("stageValue", &SettingsPanel::stageValue);
    b.Field("opponentCountSlider", &SettingsPanel::opponentCountSlider);
    b.Field("opponentCountText", &SettingsPanel::opponentCountText);
    b.Field("colorPicker", &SettingsPanel::colorPicker);
    b.Field("hueSlider", &SettingsPanel::hueSlider);
    b.Field("huePlate", &SettingsPanel::huePlate);
    b.Field("skyBoxTop", &SettingsPanel::skyBoxTop);
    b.Field("skyBoxMid", &SettingsPanel::skyBoxMid);
    b.Field("skyBoxBottom", &SettingsPanel::skyBoxBottom);
    b.Field("cloudTop", &SettingsPanel::cloudTop);
    b.Field("waterFar", &SettingsPanel::waterFar);
    b.Field("waterMain", &SettingsPanel::waterMain);
    b.Field("levelDataInputField", &SettingsPanel::levelDataInputField);
    b.Field("createLevelButton", &SettingsPanel::createLevelButton);
    b.Field("useCustomLevelToggle", &SettingsPanel::useCustomLevelToggle);
    b.Field("levelText", &SettingsPanel::levelText);
    b.Field("nextButton", &SettingsPanel::nextButton);
    b.Field("prevButton", &SettingsPanel::prevButton);
    b.Field("aiInfo", &SettingsPanel::aiInfo);
    b.Field("aiSlider", &SettingsPanel::aiSlider);
    b.Field("isFormerAi", &SettingsPanel::isFormerAi);
    b.Field("defaultAiMistakeRate", &SettingsPanel::defaultAiMistakeRate);
    b.Field("minAiMistakeRate", &SettingsPanel::minAiMistakeRate);
    b.Field("mathPowerofAIpower", &SettingsPanel::mathPowerofAIpower);
}

namespace {

// Reads the text as a JSON value, so 0.5 and 1e-2 are accepted, while a quoted number is not. An
// empty result makes the callers keep the old setting, so a typing mistake never turns into a
// zero.
std::optional<float> ParseFloat(const std::string& text) {
    auto v = engine::json::Parse(text);
    if (!v || !v->is_number()) return std::nullopt;
    return v->get<float>();
}

void SetText(engine::Text* t, const std::string& s) {
    if (t) t->set_text(s);
}

}  // namespace

void SettingsPanel::Awake() {
    // The listeners capture a handle instead of the raw pointer, so each can test whether the
    // panel still exists before touching it.
    engine::Handle<SettingsPanel> self(this);
    if (engine::Button* b = openSettingsPanel.Get()) {
        // The listener is added in every build; hiding the button is what keeps the panel out of
        // reach outside a development build.
        b->gameObject()->SetActive(IsDevelopmentBuild());
        b->onClick.AddListener([] {
            if (UiManager* ui = UiManager::Instance.Get()) ui->ShowPanel(UiPanelType::Settings);
        });
    }
    for (auto& b : {closeSettingsPanel, closeSettings2Panel})
        if (b) b->onClick.AddListener([self] {
            if (self) self->Close();
        });
    if (engine::Slider* s = globalSpeedMultiplier.Get())
        s->onValueChanged.AddListener([self](float v) {
            // The setting is written before the handle is tested, since it is static and doesn't
            // depend on the panel. Only the label needs a living panel.
            GamePlayManager::GlobalSpeedMultiplier = v;
            if (self) SetText(self->globalSpeedMultiplierValue.Get(), engine::json::FormatFloat(v));
        });
    if (engine::Slider* s = stageSlider.Get())
        s->onValueChanged.AddListener([self](float v) {
            // The cast drops the fraction, so 2.9 counts as stage 2. The label uses the same cast
            // and therefore shows the value really stored.
            GamePlayManager::StartStageFrom = static_cast<int>(v);
            if (self) SetText(self->stageValue.Get(), std::to_string(static_cast<int>(v)));
        });
    if (engine::Slider* s = opponentCountSlider.Get())
        s->onValueChanged.AddListener([self](float v) {
            GamePlayManager::OpponentCount = static_cast<int>(v);
            if (self) SetText(self->opponentCountText.Get(), std::to_string(static_cast<int>(v)));
        });
    if (engine::Slider* s = aiSlider.Get())
        s->onValueChanged.AddListener([self](float v) {
            GamePlayManager::SetAiPower(static_cast<int>(v));
            if (self) SetText(self->aiInfo.Get(), "Current AI Level: " + std::to_string(static_cast<int>(v)));
        });
    if (engine::Button* b = createLevelButton.Get())
        b->onClick.AddListener([self] {
            // The input text is read at the moment of the click, so edits need no listener of
            // their own.
            if (self && self->levelDataInputField) self->CreateTypedLevel(self->levelDataInputField->text());
        });
}

void SettingsPanel::Start() {
    engine::Handle<SettingsPanel> self(this);
    SetText(levelText.Get(), "Level 1");
    if (engine::Button* b = nextButton.Get()) b->onClick.AddListener([self] { if (self) self->StepLevel(1); });
    if (engine::Button* b = prevButton.Get()) b->onClick.AddListener([self] { if (self) self->StepLevel(-1); });
    if (engine::Toggle* t = useCustomLevelToggle.Get())
        t->onValueChanged.AddListener([](bool on) {
            // The manager is looked up on each change and not captured, so the toggle acts on
            // whichever instance is current, and does nothing when there is none.
            if (GamePlayManager* gm = GamePlayManager::Instance.Get()) gm->isUseCustomLevel = on;
        });
    if (engine::Toggle* t = isFormerAi.Get())
        t->onValueChanged.AddListener([](bool on) { FirebaseController::UseFormerAiSystem = on; });
    if (engine::InputField* f = defaultAiMistakeRate.Get())
        f->onEndEdit.AddListener([](std::string s) {
            if (auto v = ParseFloat(s)) AIController::DefaultAiMistakeRate = *v;
        });
    if (engine::InputField* f = minAiMistakeRate.Get())
        f->onEndEdit.AddListener([](std::string s) {
            if (auto v = ParseFloat(s)) AIController::MinAiMistakeRate = *v;
        });
    if (engine::InputField* f = mathPowerofAIpower.Get())
        f->onEndEdit.AddListener([](std::string s) {
            if (auto v = ParseFloat(s)) FirebaseController::MathpowerOfAiPower = *v;
        });
    // The position in this array is the slot number passed to LoadColor, so the order has to match
    // the property table there and the switch in ApplyColor.
    const engine::Handle<engine::Toggle> toggles[] = {skyBoxTop, skyBoxMid, skyBoxBottom, cloudTop, waterFar, waterMain};
    for (int i = 0; i < 6; ++i)
        if (engine::Toggle* t = toggles[i].Get())
            t->onValueChanged.AddListener([self, i](bool on) {
                // Only switching on loads a colour. When the choice moves from one toggle to
                // another, the one going off must not overwrite the picker.
                if (self && on) self->LoadColor(i);
            });
    if (engine::ColorPicker* p = colorPicker.Get())
        p->onColorChanged.AddListener([self](engine::Color c) {
            if (self) self->ApplyColor(c);
        });
    if (engine::Slider* s = hueSlider.Get())
        s->onValueChanged.AddListener([self](float h) {
            if (self) self->SetHue(h);
        });
    // Called directly so that the plate and the picker agree with the slider from the start,
    // without waiting for the first change. With no slider the hue begins at 0, which is red.
    SetHue(hueSlider ? hueSlider->value() : 0);
}

void SettingsPanel::SetHue(float hue) {
    // Full saturation and value give the pure hue, over which the picker's shading lies.
    if (engine::Image* plate = huePlate.Get()) plate->color = engine::Color::HSVToRGB(hue, 1, 1);
    if (engine::ColorPicker* p = colorPicker.Get()) p->SetHue(hue);
}

// The refresh runs on hiding as well as on showing. It covers the AI power, the global speed, the
// mistake rates, the math power and the AI system toggle; the stage and opponent sliders keep
// their own positions.
void SettingsPanel::Show(bool show) {
    UiPanelBase::Show(show);
    const int power = GamePlayManager::AiPower();
    SetText(aiInfo.Get(), "Current AI Level: " + std::to_string(power));
    if (engine::Slider* s = aiSlider.Get()) s->set_value(static_cast<float>(power));
    if (engine::Slider* s = globalSpeedMultiplier.Get()) s->set_value(GamePlayManager::GlobalSpeedMultiplier);
    if (engine::InputField* f = defaultAiMistakeRate.Get()) f->set_text(engine::json::FormatFloat(AIController::DefaultAiMistakeRate));
    if (engine::InputField* f = minAiMistakeRate.Get()) f->set_text(engine::json::FormatFloat(AIController::MinAiMistakeRate));
    if (engine::InputField* f = mathPowerofAIpower.Get()) f->set_text(engine::json::FormatFloat(FirebaseController::MathpowerOfAiPower));
    if (engine::Toggle* t = isFormerAi.Get()) t->set_isOn(FirebaseController::UseFormerAiSystem);
}

void SettingsPanel::Close() {
    // The panel is left before the managers are checked, so closing works even where there is no
    // game to rebuild.
    if (UiManager* ui = UiManager::Instance.Get()) ui->ShowPanel(UiPanelType::Previous);
    GameManager* root = GameManager::Instance.Get();
    GamePlayManager* gm = GamePlayManager::Instance.Get();
    if (!root || !gm) return;
    // The level is built again so that settings read during its setup can take effect; with no
    // current level data nothing is rebuilt.
    if (auto level = root->GetCurrentLevelData()) gm->InitializeLevel(0, *level);
}

void SettingsPanel::StepLevel(int delta) {
    GameManager* root = GameManager::Instance.Get();
    const int last = root ? static_cast<int>(root->catalogue.allLevels.size()) - 1 : 0;
    // The index counts from 0 and stops at both ends instead of wrapping: with 10 levels, a step
    // of 1 from index 9 stays at 9 and shows "Level 10". An empty catalogue makes last -1, and the
    // inner max lifts it to 0, because std::clamp requires a lower bound no greater than the upper
    // one.
    currentSelectedLevel = std::clamp(currentSelectedLevel + delta, 0, std::max(0, last));
    if (GamePlayManager* gm = GamePlayManager::Instance.Get()) gm->currentLevelForSettingsPanel = currentSelectedLevel;
    SetText(levelText.Get(), "Level " + std::to_string(currentSelectedLevel + 1));
}

// Builds a level from the ids in the order typed, so "3,7,12" gives the obstacles 3, 7 and 12. The
// result tells whether the text could be read: it is true even when there is no GamePlayManager to
// build the level.
bool SettingsPanel::CreateTypedLevel(const std::string& text) {
    Level level;
    for (const std::string& piece : Split(text, ',')) {
        auto id = ParseInt(piece);
        if (!id) {
            engine::Log::Warning("Typed level: '" + piece + "' is not a stage id");
            // Leaving here drops the ids gathered so far, so a bad piece near the end can't start
            // a shortened level.
            return false;
        }
        level.obstacleIds.push_back(*id);
    }
    // A fresh negative id is drawn for each typed level, so two in a row will usually differ.
    level.levelId = engine::Random::Range(-1000, -500);
    if (GamePlayManager* gm = GamePlayManager::Instance.Get()) gm->InitializeLevel(0, level);
    return true;
}

// Slots run from 0 to 5 and the index is used unchecked, so a caller must stay in that range.
void SettingsPanel::LoadColor(int slot) {
    ThemeManager* theme = ThemeManager::Instance.Get();
    engine::ColorPicker* picker = colorPicker.Get();
    if (!theme || !picker) return;
    static const char* const props[] = {"_SkyColor", "_EquatorColor", "_GroundColor", "_CloudsLightColor", "_Color", "_DeepColor"};
    // Slots 0 to 3 are sky properties and 4 and 5 are water properties; slot 4, for example, reads
    // "_Color" from the water material.
    const engine::MaterialPtr& m = slot < 4 ? theme->skyBoxMaterial : theme->waterMaterial;
    if (!m) return;
    const engine::Color c = m->GetColor(props[slot]);
    picker->set_CurrentColor(c);
    // The hue slider follows, so the picker's plate shows the loaded hue.
    float h, s, v;
    engine::Color::RGBToHSV(c, h, s, v);
    if (engine::Image* plate = huePlate.Get()) plate->color = engine::Color::HSVToRGB(h, 1, 1);
    // The slider is moved without notice, because its listener would run SetHue and push the hue
    // back into the picker that was just loaded. A grey has saturation 0 and no real hue, so the
    // slider then stays where it was.
    if (engine::Slider* slider = hueSlider.Get(); slider && s > 0) slider->SetValueWithoutNotify(h);
}

// Writes to the first toggle found on and stops, so a picker change recolours at most one part
// even if several toggles are on. With none on, the colour is dropped.
void SettingsPanel::ApplyColor(engine::Color c) {
    ThemeManager* theme = ThemeManager::Instance.Get();
    if (!theme) return;
    const engine::Handle<engine::Toggle> toggles[] = {skyBoxTop, skyBoxMid, skyBoxBottom, cloudTop, waterFar, waterMain};
    for (int i = 0; i < 6; ++i) {
        if (!toggles[i] || !toggles[i]->isOn()) continue;
        // This is the writing side of LoadColor's table: each updater sets the property which that
        // slot reads, so choosing the toggle again brings back the colour applied here.
        switch (i) {
            case 0: theme->UpdateSkyBoxTopColor(c); break;
            case 1: theme->UpdateSkyBoxMidColor(c); break;
            case 2: theme->UpdateSkyBoxBottompColor(c); break;
            case 3: theme->UpdateCloudTopColor(c); break;
            case 4: theme->UpdateWaterFarColor(c); break;
            case 5: theme->UpdateWaterMainColor(c); break;
        }
        return;
    }
}

}  // namespace race
