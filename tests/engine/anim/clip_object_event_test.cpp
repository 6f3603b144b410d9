// Clip events that carry an object: a data asset or a template.
#include <gtest/gtest.h>

#include "engine/anim/clip_json.h"
#include "engine/core/resources.h"
#include "engine/core/type_builder.h"
#include "engine/testing/harness.h"

using namespace engine;

namespace cliptest {

// Visit exposes volume under the key used in the asset's JSON. The default of 1 differs from the
// 0.5 in the test data, so a field that was not read would be noticed.
struct SoundAsset : DataAsset {
    float volume = 1;
    template <typename V>
    void Visit(V&& v) {
        v("volume", volume);
    }
};

class SoundPlayer : public Component {
    PA_TYPE(SoundPlayer, Component)
public:
    std::vector<std::string> played;
    // A null asset is a valid argument and is recorded as "none". std::to_string prints six
    // decimals, hence "Hop 0.500000".
    void PlaySoundByAsset(std::shared_ptr<SoundAsset> sound) {
        played.push_back(sound ? sound->name() + " " + std::to_string(sound->volume) : std::string("none"));
    }
    // Receives the template object itself; only its name is recorded and no copy is made.
    void Spawn(GameObject* original) { played.push_back(original ? "spawn " + original->name() : "spawn none"); }
};
PA_DEFINE_TYPE(SoundPlayer, "ClipSoundPlayer", "cliptest.SoundPlayer") {
    // The names bound here are the ones a clip's "function" entries refer to.
    b.Method("PlaySoundByAsset", &SoundPlayer::PlaySoundByAsset);
    b.Method("Spawn", &SoundPlayer::Spawn);
}

}  // namespace cliptest

namespace {

using namespace cliptest;

TEST(ClipObjectEvents, AnEventCarriesADataAssetOrATemplateToItsReceiver) {
    engine::testing::Harness h;
    RegisterType<SoundPlayer>();
    Resources::RegisterType<SoundAsset>("SoundAsset");
    h.scenes().AddData("Sounds/Hop", R"({"type": "SoundAsset", "volume": 0.5})");
    h.AddTemplate("Fx/Dust", R"({"objects": [{"name": "Dust"}]})");
    auto clip = ParseClip(R"({"name": "Jump", "length": 1, "events": [
        {"time": 0.2, "function": "PlaySoundByAsset", "object": {"data": "Sounds/Hop"}},
        {"time": 0.4, "function": "Spawn", "object": {"template": "Fx/Dust"}},
        {"time": 0.6, "function": "PlaySoundByAsset", "object": {"data": "Sounds/Missing"}}]})", "test");
    ASSERT_TRUE(clip);
    // The event whose asset is missing is kept and carries a null object, so its receiver is still
    // called.
    ASSERT_EQ(clip->events().size(), 3u);
    GameObject* g = h.world().CreateObject("Hero");
    auto* player = g->AddComponent<SoundPlayer>();
    // Events are sent directly in clip order, without playing the clip, so their times have no
    // influence here.
    for (const AnimationEvent& e : clip->events()) g->SendMessage(e.functionName, e.argument);
    EXPECT_EQ(player->played, (std::vector<std::string>{"Hop 0.500000", "spawn Dust", "none"}));
    EXPECT_TRUE(h.Logged("No data asset at 'Sounds/Missing'"));
}

}  // namespace
