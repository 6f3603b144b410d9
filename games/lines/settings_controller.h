#pragma once
// `SettingsController`: the settings singleton of the menu scene. The first
// instance keeps its object across scene loads; the hub's way back clears
// `instance` and destroys the object named "SettingsController".
#include <memory>
#include <optional>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "games/lines/lines_settings.h"

namespace lines {

class SettingsController : public engine::Component {
    PA_TYPE(SettingsController, engine::Component)
  public:
    static engine::Handle<SettingsController> instance;

    bool IsFirstOpen() const { return _isFirstOpen; }
    LinesSettingsStore& Store() { return *store_; }
    // Shared so the game controller's rules never outlive the store.
    const std::shared_ptr<LinesSettingsStore>& SharedStore() const { return store_; }
    engine::json::Value& settings() { return store_->settings; }

    void Load() { store_->Load(); }
    void Set() { store_->Set(); }
    void Save() { store_->Save(); }
    bool IsHaveLastSave() const { return store_->IsHaveLastSave(); }
    void SetLastSave(const std::string& lastSave) { store_->SetLastSave(lastSave); }
    std::optional<std::string> GetLastSave() const { return store_->GetLastSave(); }
    std::optional<std::string> GetUndoSave() { return store_->GetUndoSave(); }
    void DelLastSave() { store_->DelLastSave(); }
    void DelUndoSave() { store_->DelUndoSave(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<LinesSettingsStore> store_ = std::make_shared<LinesSettingsStore>();
    bool _isFirstOpen = true;
};

}  // namespace lines
