#pragma once
// The toast: one line of text over the current scene for some seconds.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/task.h"

namespace services {

class MyTipView : public engine::Component {
    PA_TYPE(MyTipView, engine::Component)
public:
    engine::Handle<engine::Component> lblText;  // the text element

    static void ShowTips(const std::string& text, float seconds);
    // Every text shown this run, in order (the scenario runner checks them).
    static const std::vector<std::string>& ShownTexts();
    static void ClearShownTexts();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task HideAfter(float seconds);
};

}  // namespace services
