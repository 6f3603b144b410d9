/*
 * Checks how data assets, texts and templates are found by path, and how missing, damaged or
 * wrongly typed ones come back as null with a log line. The fixture adds small assets to the
 * harness's scene library, and the tests read them through the static Resources functions, or
 * through asset members and component fields that name them by path. Repeated loads of a path give
 * the same object, so many checks compare pointers instead of contents.
 */
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/core/type_builder.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace {

struct Ramp : DataAsset {
    // The initialisers matter: a member missing from the file keeps its value from here.
    float angle = 30;
    int count = 2;
    std::string label;
    int loads = 0;
    // Counts the reads, so a value still at 1 after a second load shows that the file was not read
    // again.
    void OnLoaded() override { ++loads; }
    // Lists the members a file may set, by key. The loads counter is left out because only
    // OnLoaded changes it.
    template <typename V>
    void Visit(V&& v) {
        v("angle", angle);
        v("count", count);
        v("label", label);
    }
};

// Has one member for each kind of reference: a list of texts, another data asset, an asset of its
// own type and a template.
struct Catalogue : DataAsset {
    std::vector<TextAssetPtr> levels;
    std::shared_ptr<Ramp> ramp;
    std::shared_ptr<Catalogue> next;
    Handle<GameObject> pool;
    template <typename V>
    void Visit(V&& v) {
        v("levels", levels);
        v("ramp", ramp);
        v("next", next);
        v("pool", pool);
    }
};

class RampUser : public Component {
    PA_TYPE(RampUser, Component)
public:
    std::shared_ptr<Ramp> ramp;
    TextAssetPtr text;
};
// Component fields are registered here by name, while data assets list theirs in Visit.
PA_DEFINE_TYPE(RampUser, "RampUser", "enginetest.RampUser") {
    b.Field("ramp", &RampUser::ramp);
    b.Field("text", &RampUser::text);
}

class Resource : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterType<RampUser>();
        // The key "colour" matches no member of Ramp and is there to bring up the unknown-member
        // message.
        h.scenes().AddData("Ramps/Steep", R"({"angle": 60, "label": "steep", "colour": 3})");
        h.scenes().AddData("Ramps/Flat", R"({"angle": 0})");
        // Cut off after the key; adding it is accepted, and the damage shows when it is loaded.
        h.scenes().AddData("Ramps/Broken", R"({"angle": )");
        h.scenes().AddText("Levels/b", "level b");
        // Added in the order b, a, so a sorted result can't be mistaken for the order of adding.
        h.scenes().AddText("Levels/a", "level a");
        h.scenes().AddText("Levels/extra/c", "level c");
        // Begins with the same letters as the folder "Levels" but lies outside it, which a plain
        // prefix match would miss.
        h.scenes().AddText("Levelsmore/d", "not under Levels");
        h.scenes().AddTemplate("Singletons/Pool", R"({"objects": [{"name": "Pool"}]})");
    }
    engine::testing::Harness h;
};

TEST_F(Resource, ADataAssetIsReadOnceAndSharedByEveryLoad) {
    auto steep = Resources::Load<Ramp>("Ramps/Steep");
    ASSERT_NE(steep, nullptr);
    EXPECT_FLOAT_EQ(steep->angle, 60);
    EXPECT_EQ(steep->count, 2);  // absent: the type's default
    EXPECT_EQ(steep->label, "steep");
    EXPECT_EQ(steep->name(), "Steep");
    EXPECT_EQ(steep->path(), "Ramps/Steep");
    EXPECT_EQ(steep->loads, 1);
    EXPECT_TRUE(h.Logged("Unknown member data Ramps/Steep.colour"));
    steep->count = 7;  // a change is seen by every user: never cloned
    auto again = Resources::Load<Ramp>("Ramps/Steep");
    EXPECT_EQ(again, steep);
    EXPECT_EQ(again->count, 7);
    EXPECT_EQ(again->loads, 1);
}

TEST_F(Resource, MissingDamagedAndRefusedAssetsAreNullWithAWarning) {
    struct Case { const char* path; const char* log; };
    for (const Case& c : {Case{"Ramps/None", "No data asset at 'Ramps/None'"},
                          Case{"Ramps/Broken", "The data asset 'Ramps/Broken' is damaged"},
                          Case{"../secret", "Refused the data asset path"}}) {
        // Cleared for each case, so a message from the case before can't satisfy the check.
        h.ClearLogs();
        EXPECT_EQ(Resources::Load<Ramp>(c.path), nullptr) << c.path;
        EXPECT_TRUE(h.Logged(c.log)) << c.path;
    }
    EXPECT_EQ(Resources::LoadText("Levels/none"), nullptr);
    EXPECT_TRUE(h.Logged("No text asset at 'Levels/none'"));
}

TEST_F(Resource, LoadAllTakesEverythingUnderTheFolderSortedByPath) {
    std::vector<std::string> paths, texts;
    // The trailing slash makes no difference: the call further down leaves it out and finds the
    // same texts.
    for (const auto& t : Resources::LoadAll<TextAsset>("Levels/")) {
        paths.push_back(t->path());
        texts.push_back(t->text());
    }
    // Subfolders are included, so the text in "Levels/extra" is listed as well.
    EXPECT_EQ(paths, (std::vector<std::string>{"Levels/a", "Levels/b", "Levels/extra/c"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"level a", "level b", "level c"}));
    // The same text objects as a single load, so lists of them compare by identity.
    EXPECT_EQ(Resources::LoadAllText("Levels")[1], Resources::LoadText("Levels/b"));
    EXPECT_EQ(Resources::LoadText("Levels/b")->name(), "b");

    // Files under the content folder are listed too; pictures are not text.
    auto house = Resources::LoadAllText("house_ads");
    // Depends on the real content folder: another text file added under house_ads makes this fail.
    ASSERT_EQ(house.size(), 1u);
    EXPECT_EQ(house[0]->path(), "house_ads/catalogue");
    // A path that leaves the folder gives an empty list here, not an error.
    EXPECT_EQ(Resources::LoadAllText("../scenes").size(), 0u);

    auto ramps = Resources::LoadAll<Ramp>("Ramps");  // the damaged one is left out
    ASSERT_EQ(ramps.size(), 2u);
    EXPECT_EQ(ramps[0]->name(), "Flat");
    EXPECT_EQ(ramps[1], Resources::Load<Ramp>("Ramps/Steep"));
}

TEST_F(Resource, MembersNameTextAssetsDataAssetsAndTemplates) {
    // The member's type decides what a path means: a text for levels, a data asset for ramp and
    // next. The template is named in an object with an "asset" key.
    h.scenes().AddData("Catalogue", R"({"levels": ["Levels/a", "Levels/b"], "ramp": "Ramps/Flat",
                                        "next": "Catalogue", "pool": {"asset": "Singletons/Pool"}})");
    auto cat = Resources::Load<Catalogue>("Catalogue");
    ASSERT_NE(cat, nullptr);
    ASSERT_EQ(cat->levels.size(), 2u);
    EXPECT_EQ(cat->levels[0]->text(), "level a");
    EXPECT_EQ(cat->ramp, Resources::Load<Ramp>("Ramps/Flat"));
    EXPECT_EQ(cat->next, cat);  // an asset naming itself meets the same object
    ASSERT_TRUE(cat->pool);
    EXPECT_EQ(cat->pool.Get(), Resources::LoadTemplate("Singletons/Pool"));
    cat->next = nullptr;  // no cycle left for the leak checker
}

TEST_F(Resource, ComponentFieldsShareTheAssetsThroughScenesAndCopies) {
    h.AddScene("Uses", R"({"objects": [{"name": "U", "components": [{"type": "RampUser",
        "fields": {"ramp": "Ramps/Steep", "text": "Levels/a"}}]}]})");
    ASSERT_TRUE(h.LoadScene("Uses"));
    auto* user = h.world().Find("U")->GetComponent<RampUser>();
    EXPECT_EQ(user->ramp, Resources::Load<Ramp>("Ramps/Steep"));
    EXPECT_EQ(user->text, Resources::LoadText("Levels/a"));
    // Instantiate is given a component here and returns the matching component on the copied
    // object.
    auto* copy = Instantiate(user);
    // Copying the object shares its assets: both components hold the same pointers.
    EXPECT_EQ(copy->ramp, user->ramp);
    EXPECT_EQ(copy->text, user->text);
}

TEST_F(Resource, AFileMayNameItsRegisteredType) {
    // Makes the name "Ramp" known, so that a load without a type argument can create the object
    // from the file's "type" key.
    Resources::RegisterType<Ramp>("Ramp");
    h.scenes().AddData("Typed/Hill", R"({"type": "Ramp", "angle": 12})");
    h.scenes().AddData("Typed/Odd", R"({"type": "NoSuchType"})");
    DataAssetPtr any = Resources::Load("Typed/Hill");
    auto* ramp = dynamic_cast<Ramp*>(any.get());
    ASSERT_NE(ramp, nullptr);
    EXPECT_FLOAT_EQ(ramp->angle, 12);
    // The "type" key is used up in choosing the type and is not reported as an unknown member.
    EXPECT_FALSE(h.Logged("Unknown member data Typed/Hill.type"));
    EXPECT_EQ(Resources::Load<Ramp>("Typed/Hill").get(), ramp);  // one object, whichever way it is asked for
    // The asset exists, but as a Ramp; asking for another type gives null and a log line.
    EXPECT_EQ(Resources::Load<Catalogue>("Typed/Hill"), nullptr);
    EXPECT_TRUE(h.Logged("is not of the type asked for"));
    EXPECT_EQ(Resources::Load("Typed/Odd"), nullptr);
    EXPECT_TRUE(h.Logged("names the unknown type \"NoSuchType\""));
}

TEST_F(Resource, TemplatesLoadByPathAndInstantiate) {
    GameObject* pool = Resources::LoadTemplate("Singletons/Pool");
    ASSERT_NE(pool, nullptr);
    EXPECT_FALSE(pool->activeInHierarchy());  // a template is never part of a scene
    GameObject* copy = Instantiate(pool);
    // The copy is active in the scene although the template it came from is not.
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(Resources::LoadTemplate("SkinModels/none"), nullptr);
}

}  // namespace
