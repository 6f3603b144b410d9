/*
 * Carves a maze into a grid of ints and turns the grid into scene objects. Start calls MakeBlocks,
 * which has CarveMaze fill Maze with the component's own random generator, then walks the cells
 * once to place a cube per wall, list the open cells and build a text picture for the log.
 * CarveMaze needs no scene.
 */
#include "toolkit/maze_generator.h"

#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/asset_field_traits.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"

namespace toolkit {

PA_DEFINE_TYPE(MazeGenerator, "MazeGenerator", "toolkit.MazeGenerator") {
    b.Field("width", &MazeGenerator::width);
    b.Field("height", &MazeGenerator::height);
    b.Field("brick", &MazeGenerator::brick);
}

namespace {
const int kOffsets[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};

bool Inside(int w, int h, int x, int y) { return x >= 0 && y >= 0 && x < w && y < h; }

// A candidate already touches the open cell it is reached from, so three walls mean it touches no
// other passage and opening it makes no loop. Neighbours outside the grid do not count as walls,
// which keeps edge cells from passing and leaves the outer border closed.
bool HasThreeWallsIntact(const std::vector<std::vector<int>>& m, int w, int h, int x, int y) {
    int walls = 0;
    for (const auto& o : kOffsets) {
        int nx = x + o[0], ny = y + o[1];
        if (Inside(w, h, nx, ny) && m[static_cast<size_t>(nx)][static_cast<size_t>(ny)] == 1) ++walls;
    }
    return walls == 3;
}
}  // namespace

bool CarveMaze(int width, int height, std::mt19937& rnd, std::vector<std::vector<int>>& maze) {
    // Negative sizes are clamped before the cast, which would turn them into huge counts.
    maze.assign(static_cast<size_t>(std::max(width, 0)), std::vector<int>(static_cast<size_t>(std::max(height, 0)), 1));
    if (1 >= width - 1 || 1 >= height - 1) {
        engine::Log::Error("Width and Height must be greater than 2 to make a maze");
        return false;
    }
    int cx = 1, cy = 1;
    // The start is in the stack from the outset, so the walk returns to it and tries its remaining
    // branches before the stack runs empty.
    std::vector<std::pair<int, int>> stack{{1, 1}};
    while (!stack.empty()) {
        maze[static_cast<size_t>(cx)][static_cast<size_t>(cy)] = 0;
        std::vector<std::pair<int, int>> next;
        for (const auto& o : kOffsets) {
            int nx = cx + o[0], ny = cy + o[1];
            if (!Inside(width, height, nx, ny)) continue;
            // Cells with both coordinates even, such as (2, 2), stay walls.
            if (nx % 2 != 1 && ny % 2 != 1) continue;
            if (maze[static_cast<size_t>(nx)][static_cast<size_t>(ny)] != 1) continue;
            if (!HasThreeWallsIntact(maze, width, height, nx, ny)) continue;
            next.push_back({nx, ny});
        }
        // At a dead end, step back to the cell left last and look for other ways from there.
        if (next.empty()) {
            std::tie(cx, cy) = stack.back();
            stack.pop_back();
        } else {
            stack.push_back({cx, cy});
            std::uniform_int_distribution<int> pick(0, static_cast<int>(next.size()) - 1);
            std::tie(cx, cy) = next[static_cast<size_t>(pick(rnd))];
        }
    }
    engine::Log::Info("Maze Generated ...");
    return true;
}

void MazeGenerator::MakeBlocks() {
    // On failure the text and open-cell list of an earlier run stay as they were.
    if (!CarveMaze(width, height, rnd_, Maze)) return;
    engine::World& world = engine::World::Current();
    MazeString.clear();
    pathMazes.clear();
    for (int i = 0; i < width; ++i) {
        for (int j = 0; j < height; ++j) {
            if (Maze[static_cast<size_t>(i)][static_cast<size_t>(j)] == 1) {
                MazeString += "X";
                engine::GameObject* cube = world.CreateObject("Cube");
                cube->AddComponent<engine::MeshFilter>()->set_mesh(engine::LoadMesh("builtin/Cube"));
                auto* r = cube->AddComponent<engine::MeshRenderer>();
                if (brick) r->sharedMaterial = brick;
                engine::Vector3 s = cube->transform()->localScale();
                cube->transform()->set_position({s.x * static_cast<float>(i), 0, s.z * static_cast<float>(j)});
                cube->transform()->SetParent(transform(), true);
            } else {
                MazeString += "0";
                // Grid coordinates, not scaled by the cube's size as the wall positions are.
                pathMazes.push_back({static_cast<float>(i), 0, static_cast<float>(j)});
            }
        }
        // One text line per x: width 3 and height 4 give three lines of four characters.
        MazeString += "\n";
    }
    engine::Log::Info(MazeString);
}

}  // namespace toolkit
