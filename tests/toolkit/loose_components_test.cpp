// The loose scene components.
#include <gtest/gtest.h>

#include "engine/all/install_all.h"
#include "engine/core/transform.h"
#include "engine/platform/application.h"
#include "engine/testing/harness.h"
#include "toolkit/install.h"
#include "toolkit/loose_components.h"

namespace toolkit {
namespace {

TEST(LooseComponents, VersionTextWithAndWithoutABuild) {
    BuildData build{34};
    EXPECT_EQ(VersionText::Text("1.2", nullptr), "v 1.2");
    EXPECT_EQ(VersionText::Text("1.2", &build), "v 1.2 b34");
}

TEST(LooseComponents, TheSheetRunsLeftToRightFromTheTopRow) {
    // Time 0 shows cell 0 of a sheet with 4 columns and 2 rows. The vertical offset counts from
    // the bottom, so the top row sits at 0.5.
    engine::Vector2 first = SheetOffset(0, 30, 4, 2);
    EXPECT_FLOAT_EQ(first.x, 0);
    EXPECT_FLOAT_EQ(first.y, 0.5f);
    // 0.21 s at 30 frames a second is 6.3, cut to cell 6. That is column 2 of 4, so x is 0.5, and
    // the second row, so y is 0.
    engine::Vector2 later = SheetOffset(0.21f, 30, 4, 2);  // cell 6
    EXPECT_FLOAT_EQ(later.x, 0.5f);
    EXPECT_FLOAT_EQ(later.y, 0);
    // Zero columns must give an offset of 0 and not a division by zero.
    EXPECT_FLOAT_EQ(SheetOffset(1, 30, 0, 2).x, 0);
}

TEST(LooseComponents, HardcodedValuesStay) {
    HardcodedBoolValue v(true);
    v.SetValue(false);
    EXPECT_TRUE(v.Value());
}

TEST(LooseComponents, ProductionHidesDebugObjectsAndReplaceByKeepsThePlace) {
    engine::testing::Harness h;
    engine::InstallEngineModules(h.world());
    Install();
    h.AddScene("S", R"({"objects": [{"id": 1, "name": "Debug", "components": [{"type": "HideDebugOnProd"}]},
        {"id": 2, "name": "Parent", "children": [{"id": 3, "name": "A", "transform": {"position": [1, 2, 3]}},
                                                  {"id": 4, "name": "B"}]}]})");
    // The flag must be set before the load, because the debug object is already hidden when
    // LoadScene returns.
    engine::Application::SetDebugBuild(false);
    ASSERT_TRUE(h.LoadScene("S"));
    EXPECT_FALSE(h.world().Find("Parent")->children().empty());
    EXPECT_EQ(h.world().Find("Debug"), nullptr);  // inactive
    engine::GameObject* model = h.world().CreateObject("Model");
    // The model's scale differs from A's, so the check for 1 below shows that the replacement
    // takes A's scale along with its name, parent, position and sibling index.
    model->transform()->set_localScale({2, 2, 2});
    engine::GameObject* a = h.world().Find("A");
    engine::GameObject* r = ReplaceBy::ReplaceByUtility::ReplaceBy(a, model, false);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->name(), "A");
    EXPECT_EQ(r->parent(), h.world().Find("Parent"));
    EXPECT_FLOAT_EQ(r->transform()->localPosition().y, 2);
    EXPECT_FLOAT_EQ(r->transform()->localScale().x, 1);
    EXPECT_EQ(r->transform()->GetSiblingIndex(), 0);
    // A null object to replace is tolerated and gives null.
    EXPECT_EQ(ReplaceBy::ReplaceByUtility::ReplaceBy(nullptr, model, true), nullptr);
}

}  // namespace
}  // namespace toolkit
