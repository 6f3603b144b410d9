/*
 * Checks the vertices of filled and sliced image meshes, first by calling the mesh builders with
 * plain rectangles, then through an Image component whose fill amount shapes its quad.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/image_mesh.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::uitest {
namespace {

// With no vertices expected, the two right-hand values are not read.
struct FillCase {
    float fill;
    int vertices;
    float right;  // x of the right edge
    float uRight;
};

TEST(ImageFillTest, HorizontalFillFromTheLeft) {
    const Rect rect(-50, -10, 100, 20);
    ImageMeshSource src;
    src.uv = {0.25f, 0.0f, 0.5f, 1.0f};
    // The rectangle runs from x -50 to 50 and u from 0.25 to 0.75. Half filled, it ends at -50 +
    // 0.5 * 100 = 0 with u 0.25 + 0.5 * 0.5 = 0.5. Amounts above 1 count as full; negative ones
    // and NaN give no mesh.
    const FillCase cases[] = {
        {0.0f, 0, 0, 0},      {0.5f, 4, 0, 0.5f}, {1.0f, 4, 50, 0.75f},
        {1.5f, 4, 50, 0.75f}, {-1.0f, 0, 0, 0},   {std::nanf(""), 0, 0, 0},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.fill);
        UiMesh mesh;
        BuildFilledHorizontalMesh(rect, src, Color::white, c.fill, mesh);
        ASSERT_EQ(static_cast<int>(mesh.vertices.size()), c.vertices);
        // An empty mesh would leave the extremes below at their starting values.
        if (!c.vertices) continue;
        float minX = 1e9f, maxX = -1e9f, maxU = -1e9f, minU = 1e9f;
        for (const UiVertex& v : mesh.vertices) {
            minX = std::fmin(minX, v.position.x);
            maxX = std::fmax(maxX, v.position.x);
            minU = std::fmin(minU, v.uv.x);
            maxU = std::fmax(maxU, v.uv.x);
            EXPECT_TRUE(v.position.y == -10 || v.position.y == 10);
        }
        EXPECT_FLOAT_EQ(minX, -50);
        EXPECT_FLOAT_EQ(maxX, c.right);
        EXPECT_FLOAT_EQ(minU, 0.25f);
        EXPECT_FLOAT_EQ(maxU, c.uRight);
    }
}

TEST(ImageFillTest, SlicedBordersShrinkInASmallRect) {
    ImageMeshSource src;
    src.border = {10, 10, 30, 10};
    src.uvBorder = {0.1f, 0.1f, 0.3f, 0.1f};
    UiMesh mesh;
    BuildSlicedMesh(Rect(0, 0, 20, 100), src, Color::white, true, mesh);
    // Left and right borders share 20 units 1:3; the middle column vanishes.
    float xs[] = {0, 5, 20};
    for (const UiVertex& v : mesh.vertices)
        EXPECT_TRUE(v.position.x == xs[0] || v.position.x == xs[1] || v.position.x == xs[2])
            << v.position.x;
    // Borders of 10 and 30 halve to 5 and 15 to fit the width of 20. The height of 100 has room
    // for all three rows, so two columns by three rows leave six quads.
    EXPECT_EQ(mesh.vertices.size(), 6u * 4u);
}

class ImageComponentTest : public UiFixture {};

TEST_F(ImageComponentTest, FillAmountIsClampedAndShapesTheQuad) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* image = MakeElement("Bar", canvas, {0, 0}, {200, 20})->AddComponent<Image>();
    image->type = ImageType::Filled;
    image->set_fillAmount(2);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    image->set_fillAmount(0.25f);
    UiMesh mesh;
    image->OnPopulateMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // A quarter of the 200 wide bar is 50, measured from its left edge at -100. This relies on the
    // third vertex lying on the right edge.
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.x, -100 + 50);
}

}  // namespace
}  // namespace engine::uitest
