/*
 * Builds draw items by hand, sorts them and compares the order they come out in. The first tests
 * feed the sorter directly, each item carrying its creation order as its identity. The last one
 * goes the whole way: sprite renderers in a world are collected for a camera, sorted and read back
 * by depth. The sorting layer list is set through a free function and outlasts a test, so tests
 * that change it end by setting an empty list.
 */
#include <gtest/gtest.h>

#include "engine/render/draw_sorting.h"
#include "engine/render/render_assets.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

namespace engine::render_test {
namespace {

DrawItem Item(int layer, int order, float z, int queue, uint64_t created) {
    DrawItem d;
    d.sortingLayer = layer;
    d.sortingOrder = order;
    d.sortPosition = {0, 0, z};
    d.renderQueue = queue;
    d.creationOrder = created;
    return d;
}

// Sorts its own copy, so a caller can change its items and sort them again. With the default
// camera at z = -10 looking along +z, distance is z + 10: depths -5, -10 and 0 give 5, 0 and 10,
// so the item at 0 is drawn first.
std::vector<uint64_t> DrawnOrder(std::vector<DrawItem> items, Vector3 camPos = {0, 0, -10},
                                 Vector3 fwd = Vector3::forward) {
    SortDrawItems(items, camPos, fwd);
    std::vector<uint64_t> out;
    for (auto& i : items) out.push_back(i.creationOrder);
    return out;
}

TEST(DrawSorting, KeysApplyInTheirOrder) {
    struct Case {
        const char* what;
        std::vector<DrawItem> items;
        std::vector<uint64_t> expected;
    };
    // Where one key must beat another, the later keys point the other way. In the first case item
    // 1 has the lower order and the greater distance, yet draws last because its layer is 1.
    const Case cases[] = {
        {"layer beats order and distance",
         {Item(1, -5, 50, 3000, 1), Item(0, 9, -9, 3000, 2)},
         {2, 1}},
        {"order beats distance", {Item(0, 2, 50, 3000, 1), Item(0, 1, -9, 3000, 2)}, {2, 1}},
        {"farther first",
         {Item(0, 0, -5, 3000, 1), Item(0, 0, -10, 3000, 2), Item(0, 0, 0, 3000, 3)},
         {3, 1, 2}},
        {"queue after distance", {Item(0, 0, 1, 3100, 1), Item(0, 0, 1, 3000, 2)}, {2, 1}},
        {"creation order last",
         {Item(0, 0, 1, 3000, 7), Item(0, 0, 1, 3000, 3), Item(0, 0, 1, 3000, 5)},
         {3, 5, 7}},
        {"negative layers first", {Item(0, 0, 0, 3000, 1), Item(-1, 0, 0, 3000, 2)}, {2, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(DrawnOrder(c.items), c.expected) << c.what;
}

TEST(DrawSorting, DistanceIsAlongTheCameraAxis) {
    // Camera looking down -x: x = -8 is farther than x = -2.
    auto items = std::vector<DrawItem>{Item(0, 0, 0, 3000, 1), Item(0, 0, 0, 3000, 2)};
    items[0].sortPosition = {-2, 100, 0};  // sideways offsets do not count
    items[1].sortPosition = {-8, 0, 0};
    EXPECT_EQ(DrawnOrder(items, {0, 0, 0}, Vector3::left), (std::vector<uint64_t>{2, 1}));
    // NaN compares false with everything, so no order is expected here, only that both items come
    // back.
    items[0].sortPosition.x = std::nanf("");
    EXPECT_EQ(DrawnOrder(items, {0, 0, 0}, Vector3::left).size(), 2u);
}

TEST(DrawSorting, LayerNamesMapToTheirListOrder) {
    // Numbers count from Default, not from the start of the list: Default is at index 1, so
    // Background is 0 - 1 = -1 and HighestLayer is 3 - 1 = 2.
    SetSortingLayers({"Background", "Default", "Tokens", "HighestLayer"});
    EXPECT_EQ(SortingLayerOrder("Background"), -1);
    EXPECT_EQ(SortingLayerOrder("Default"), 0);
    EXPECT_EQ(SortingLayerOrder("HighestLayer"), 2);
    EXPECT_EQ(SortingLayerOrder("Unknown"), 0);
    SetSortingLayers({"Tokens"});
    EXPECT_EQ(SortingLayerOrder("Default"), 0) << "Default always exists, first when unlisted";
    EXPECT_EQ(SortingLayerOrder("Tokens"), 1);
    SetSortingLayers({});
}

using SpriteSorting = RenderTest;

TEST_F(SpriteSorting, SpritesCollectWithTheirKeys) {
    SetSortingLayers({"Default", "Top"});
    Camera* cam = OrthoCamera();
    auto sprite = LoadSprite("shapes/square");
    ASSERT_NE(sprite, nullptr);
    auto make = [&](const char* name, float z, const char* layer, int order) {
        auto* r = Object(name, {0, 0, z})->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        return r;
    };
    make("near", -1, "Default", 0);
    make("far", 5, "Default", 0);
    make("top", 9, "Top", -3);
    make("ordered", -2, "Default", 1);
    auto* hidden = make("hidden", 0, "Top", 50);
    // A disabled renderer must add no item, which is why four are expected from five objects.
    hidden->set_enabled(false);

    std::vector<DrawItem> items;
    for (DrawSource* s : DrawSourcesOf(&h.world())) s->CollectForCamera(*cam, items);
    ASSERT_EQ(items.size(), 4u);
    // Gives indices into items rather than moving them, so the depths are looked up through it.
    auto order = SortedDrawOrder(items, cam->transform()->position(), Vector3::forward);
    std::vector<float> z;
    for (size_t i : order) z.push_back(items[i].sortPosition.z);
    EXPECT_EQ(z, (std::vector<float>{5, -1, -2, 9}));  // far, near, ordered, top
    SetSortingLayers({});
}

}  // namespace
}  // namespace engine::render_test
