#pragma once
// Grows a maze of straight corridors into an all-wall field, depth first
// from (1, 1). Every corridor ends on a cell walled on all sides but the way
// back, so a rolling ball stops exactly there, and no corridor crosses the
// cell just beyond another's end. The result depends only on the seed, the
// field size, the length range and the corridor target.
#include <memory>
#include <vector>

#include "games/maze/tile_data.h"
#include "toolkit/seeded_random.h"

namespace maze {

class GridGenerator {
  public:
    class Edge;

    class Field {
      public:
        explicit Field(TileDataArray* tiles) : _width(tiles->width()), _height(tiles->height()), Tiles(tiles) {}
        bool PointInsideField(int x, int y) const { return x > 0 && x < _width - 1 && y > 0 && y < _height - 1; }
        bool IsFreeTile(int x, int y) const { return PointInsideField(x, y) && Tiles->at(x, y).IsFree; }
        // A neighbour outside the interior counts as wall.
        bool IsTileBlocked(int x, int y) const { return !IsFreeTile(x, y); }
        TileData& GetCell(int x, int y) { return Tiles->at(x, y); }
        int _width;
        int _height;
        TileDataArray* Tiles;
    };

    class Node {
      public:
        Node(int x, int y) : x_(x), y_(y) {}
        int X() const { return x_; }
        int Y() const { return y_; }
        bool SamePlace(const Node& other) const { return x_ == other.x_ && y_ == other.y_; }
        std::vector<Edge*> myEdges;

      private:
        int x_, y_;
    };

    class Edge {
      public:
        Edge(Node* node1, Node* node2, Node* block1, Node* block2);
        Node* Node1;
        Node* Node2;
        bool IsHorizontal;
        int xMin, xMax, yMin, yMax;
        Node* blockNode1;
        Node* blockNode2;

        bool Contains(const Node& node) const;
        bool Contains(const Edge& edge) const;
        bool ContainsBlockNodes(const Edge& edge) const;
        bool SameNodes(const Edge& other) const {
            return (Node1 == other.Node1 && Node2 == other.Node2) || (Node1 == other.Node2 && Node2 == other.Node1);
        }
        void Destroy();
    };

    // Frees the corridors and marks up to three gems in `tiles`, whose cells
    // must all be walls.
    void Generate(int seed, int minLength, int maxLength, int targetEdges, TileDataArray& tiles);

    int EdgesLeft() const { return _targetEdges - static_cast<int>(_allEdges.size()); }
    const std::vector<Edge*>& allEdges() const { return _allEdges; }
    const std::vector<Node*>& allNodes() const { return _allNodes; }
    int edgeTries() const { return _edgeTries; }

    static bool HasPathTo(Edge* from, const Edge& target, std::vector<Edge*>& visited);

  private:
    void CreateEdges(Node* node);
    bool TryCreateEdge(Node* node, int direction, int length);
    void SaveEdge(Edge* edge);
    void CreateGems();
    Node* NewNode(int x, int y);

    int _minLength = 0, _maxLength = 0, _targetEdges = 0;
    std::unique_ptr<Field> _field;
    std::vector<Node*> _allNodes;
    std::vector<Edge*> _allEdges;
    toolkit::SeededRandom _randomizer;
    int _edgeTries = 0;
    std::vector<std::unique_ptr<Node>> nodeStore_;
    std::vector<std::unique_ptr<Edge>> edgeStore_;
};

}  // namespace maze
