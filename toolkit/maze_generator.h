#pragma once
// Carves a random maze by depth-first search with backtracking and builds it
// from unit cubes under its object: one per wall cell.
#include <random>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/render/material.h"

namespace engine {
class GameObject;
}

namespace toolkit {

// The carving alone: 1 wall, 0 open, indexed [x][y]. Fails (false) when a
// side is 2 or less.
bool CarveMaze(int width, int height, std::mt19937& rnd, std::vector<std::vector<int>>& maze);

class MazeGenerator : public engine::Component {
    PA_TYPE(MazeGenerator, engine::Component)
  public:
    int width = 0;
    int height = 0;
    engine::MaterialPtr brick;
    std::vector<std::vector<int>> Maze;
    std::vector<engine::Vector3> pathMazes;
    std::string MazeString;

    static MazeGenerator* Instance() { return instance_; }
    void MakeBlocks();
    bool IsInside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    void Awake() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }
    void Start() override { MakeBlocks(); }

  private:
    static inline MazeGenerator* instance_ = nullptr;
    std::mt19937 rnd_{std::random_device{}()};
};

}  // namespace toolkit
