// Copies of UI elements made at a world pose keep that pose through the
// rect layout: active or switched on later, from a scene or built in code.
#include <gmock/gmock.h>

#include "engine/core/type_builder.h"
#include "engine/ui/layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::uitest {
namespace {

// Notes where its object stands when it is enabled (after the rect woke).
class EnablePose : public Component {
    PA_TYPE(EnablePose, Component)
  public:
    Vector3 enabledAt;
    int enables = 0;
    void OnEnable() override {
        enabledAt = transform()->position();
        ++enables;
    }
};
PA_DEFINE_TYPE(EnablePose, "EnablePose", "enginetest.EnablePose") {}

// A panel of 200 x 100 whose centre is at screen (320, 380); the templates
// are anchored to its top-left corner, so their anchored position is not
// their local position. Each scene template has a child in its centre.
const char* kScene = R"({"objects": [
  {"id": 1, "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
   "children": [
     {"id": 2, "name": "Panel", "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [50, -100], "sizeDelta": [200, 100]}}],
      "children": [
        {"id": 3, "name": "SceneCoin", "active": false, "components": [
           {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1],
                                                "anchoredPosition": [30, -20], "sizeDelta": [40, 40]}},
           {"type": "EnablePose"}],
         "children": [{"name": "Shine", "components": [
           {"type": "RectTransform", "fields": {"anchoredPosition": [5, 6], "sizeDelta": [10, 10]}}]}]},
        {"id": 4, "name": "SceneBadge", "components": [
           {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1],
                                                "anchoredPosition": [30, -20], "sizeDelta": [40, 40]}},
           {"type": "EnablePose"}],
         "children": [{"name": "Shine", "components": [
           {"type": "RectTransform", "fields": {"anchoredPosition": [5, 6], "sizeDelta": [10, 10]}}]}]}]},
     {"id": 5, "name": "Column", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [100, 300]}},
        {"type": "VerticalLayoutGroup", "fields": {"childControlWidth": false, "childControlHeight": false,
                                                   "childForceExpandWidth": false,
                                                   "childForceExpandHeight": false}}]}]}
]})";

const Vector3 kPose{400, 300, 0};

struct PosedCase {
    const char* name;
    const char* templateName;  // SceneCoin, SceneBadge, CodeCoin or CodeBadge
    const char* parentName;    // nullptr: a root copy
    bool activateLater;        // the copy is switched on a few frames after it is made
};

const PosedCase kCases[] = {
    {"inactive scene template under the panel", "SceneCoin", "Panel", true},
    {"active scene template under the panel", "SceneBadge", "Panel", false},
    {"inactive scene template under the canvas", "SceneCoin", "Canvas", true},
    {"inactive scene template as a root", "SceneCoin", nullptr, true},
    {"active scene template as a root", "SceneBadge", nullptr, false},
    {"inactive template built in code under the panel", "CodeCoin", "Panel", true},
    {"active template built in code under the panel", "CodeBadge", "Panel", false},
};

class PosedCopyTest : public UiFixture {
  protected:
    PosedCopyTest() {
        RegisterType<EnablePose>();
        RegisterType<VerticalLayoutGroup>();
        harness.AddScene("Posed", kScene);
        EXPECT_TRUE(harness.LoadScene("Posed"));
        harness.Step();
        GameObject* panel = world().Find("Panel");
        for (const char* name : {"CodeCoin", "CodeBadge"}) {
            GameObject* go = MakeElement(name, panel, {30, -20}, {40, 40});
            auto* rt = go->GetComponent<RectTransform>();
            rt->set_anchorMin({0, 1});
            rt->set_anchorMax({0, 1});
            go->AddComponent<EnablePose>();
        }
        Get("CodeCoin")->SetActive(false);
        harness.Step();
    }

    // The templates, inactive ones too, and the parents.
    GameObject* Get(const char* name) {
        if (Transform* t = world().Find("Panel")->transform()->Find(name)) return t->gameObject();
        return world().Find(name);
    }

    static void ExpectAt(Vector3 actual, Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    }
};

TEST_F(PosedCopyTest, TheCopyKeepsTheGivenWorldPose) {
    for (const PosedCase& c : kCases) {
        SCOPED_TRACE(c.name);
        GameObject* original = Get(c.templateName);
        ASSERT_NE(original, nullptr);
        GameObject* parent = c.parentName ? Get(c.parentName) : nullptr;
        GameObject* copy = Instantiate(original, kPose, Quaternion::identity, parent);
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(copy->activeSelf(), !c.activateLater);
        auto* rt = copy->GetComponent<RectTransform>();
        auto* probe = copy->GetComponent<EnablePose>();
        ExpectAt(copy->transform()->position(), kPose);
        if (c.activateLater) {
            harness.Step(2);
            ExpectAt(copy->transform()->position(), kPose);
            copy->SetActive(true);
        }
        EXPECT_EQ(probe->enables, 1);
        ExpectAt(probe->enabledAt, kPose);
        harness.Step(2);  // the layout passes
        ExpectAt(copy->transform()->position(), kPose);
        // A scene template's child keeps its place in the copy's rect.
        if (Transform* shine = copy->transform()->Find("Shine")) ExpectAt(shine->position(), kPose + Vector3{5, 6, 0});

        // The anchored position follows from the pose: the panel's top-left
        // corner is at screen (220, 430), the canvas's at (0, 960); a root's
        // anchored position is its position.
        Vector2 expected{kPose.x, kPose.y};
        if (parent == world().Find("Panel")) expected = {kPose.x - 220, kPose.y - 430};
        if (parent == world().Find("Canvas")) expected = {kPose.x, kPose.y - 960};
        EXPECT_NEAR(rt->anchoredPosition().x, expected.x, 1e-3f);
        EXPECT_NEAR(rt->anchoredPosition().y, expected.y, 1e-3f);
        // The template is untouched.
        EXPECT_EQ(original->GetComponent<RectTransform>()->anchoredPosition(), Vector2(30, -20));
        world().Destroy(copy);
    }
}

TEST_F(PosedCopyTest, ALayoutGroupStillPlacesTheCopy) {
    GameObject* column = world().Find("Column");
    GameObject* copy = Instantiate(Get("SceneCoin"), kPose, Quaternion::identity, column);
    ASSERT_NE(copy, nullptr);
    copy->SetActive(true);
    harness.Step();
    // The column of 100 x 300 centred on the screen puts its first child at
    // its top-left corner: the child's centre 20 in and 20 down.
    ExpectAt(copy->transform()->position(), {270 - 50 + 20, 480 + 150 - 20, 0});
}

}  // namespace
}  // namespace engine::uitest
