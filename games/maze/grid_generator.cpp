/*
 * Carves corridors by recursion between CreateEdges, which picks directions and lengths, and
 * TryCreateEdge, which tests a candidate and on success saves it and continues from its far end.
 * Each candidate is checked against the corridors saved so far, so the order of saving shapes the
 * maze. A single random stream feeds directions, lengths and then gems, so adding, removing or
 * reordering a draw changes the levels that existing seeds produce. The two stores own the nodes
 * and edges; the other lists hold raw pointers into them.
 */
#include "games/maze/grid_generator.h"

#include <algorithm>

#include "engine/log/log.h"
#include "toolkit/extensions.h"

namespace maze {
namespace {
// Directions numbered as the swipe directions: Up, Down, Right, Left.
constexpr int kDx[4] = {0, 0, 1, -1};
constexpr int kDy[4] = {1, -1, 0, 0};
// Pairs Up with Down and Right with Left: kOpposite[2] is 3. The literal directions in CreateEdges
// index these same tables.
constexpr int kOpposite[4] = {1, 0, 3, 2};
}  // namespace

// Constructing an edge already links it to both nodes, before it has been accepted. A rejected
// edge must therefore go through Destroy, or later path searches would walk along it.
GridGenerator::Edge::Edge(Node* node1, Node* node2, Node* block1, Node* block2)
    : Node1(node1), Node2(node2), IsHorizontal(node1->Y() == node2->Y()),
      xMin(std::min(node1->X(), node2->X())), xMax(std::max(node1->X(), node2->X())),
      yMin(std::min(node1->Y(), node2->Y())), yMax(std::max(node1->Y(), node2->Y())),
      blockNode1(block1), blockNode2(block2) {
    Node1->myEdges.push_back(this);
    Node2->myEdges.push_back(this);
}

bool GridGenerator::Edge::Contains(const Node& node) const {
    if (IsHorizontal) return node.Y() == yMin && node.X() >= xMin && node.X() <= xMax;
    return node.X() == xMin && node.Y() >= yMin && node.Y() <= yMax;
}

// True only for a corridor lying wholly inside this one on the same line. On one row, x 1 to 6
// contains 2 to 5 but not 4 to 8, and a crossing corridor is never contained.
bool GridGenerator::Edge::Contains(const Edge& edge) const {
    if (edge.IsHorizontal != IsHorizontal) return false;
    if (IsHorizontal) return edge.yMin == yMin && edge.xMin >= xMin && edge.xMax <= xMax;
    return edge.xMin == xMin && edge.yMin >= yMin && edge.yMax <= yMax;
}

bool GridGenerator::Edge::ContainsBlockNodes(const Edge& edge) const {
    return Contains(*edge.blockNode1) || Contains(*edge.blockNode2);
}

// Only unlinks the edge from its nodes; its memory stays with edgeStore_.
void GridGenerator::Edge::Destroy() {
    for (Node* node : {Node1, Node2}) {
        auto it = std::find(node->myEdges.begin(), node->myEdges.end(), this);
        if (it != node->myEdges.end()) node->myEdges.erase(it);
    }
}

GridGenerator::Node* GridGenerator::NewNode(int x, int y) {
    nodeStore_.push_back(std::make_unique<Node>(x, y));
    return nodeStore_.back().get();
}

void GridGenerator::Generate(int seed, int minLength, int maxLength, int targetEdges, TileDataArray& tiles) {
    _edgeTries = 0;
    _allEdges.clear();
    _field = std::make_unique<Field>(&tiles);
    _minLength = minLength;
    _maxLength = maxLength;
    _targetEdges = targetEdges;
    Node* start = NewNode(1, 1);
    // Reseeded before the first draw, so the stream starts from the given seed on each call.
    _randomizer = toolkit::SeededRandom(seed);
    CreateEdges(start);
    CreateGems();
}

void GridGenerator::CreateEdges(Node* node) {
    // Two passes let the starting node grow two corridors. A node reached by a corridor already
    // has one edge, so it gains at most one more, and its second pass serves as a retry if the
    // first found no room.
    for (int pass = 0; pass < 2; ++pass) {
        if (EdgesLeft() <= 0) return;
        int direction;
        // A node with one corridor turns at a right angle to it; going straight on would merely
        // lengthen it.
        if (node->myEdges.size() == 1) {
            bool coin = toolkit::Extensions::NextBool(_randomizer);
            // Heads (true) turns Down after a horizontal corridor, Left after a vertical one.
            if (node->myEdges[0]->IsHorizontal)
                direction = coin ? 1 : 0;
            else
                direction = coin ? 3 : 2;
        } else if (node->myEdges.empty()) {
            direction = _randomizer.Next(0, 4);
        } else {
            return;
        }
        int length = _randomizer.Next(_minLength, _maxLength);
        bool made = false;
        // Tries the drawn length and then shorter ones down to the minimum, and only then the
        // opposite direction in the same way. A draw of 5 with minimum 2 tries 5, 4, 3, 2 on each
        // side.
        for (int len = length; len >= _minLength && !made; --len) made = TryCreateEdge(node, direction, len);
        for (int len = length; len >= _minLength && !made; --len)
            made = TryCreateEdge(node, kOpposite[direction], len);
    }
}

bool GridGenerator::TryCreateEdge(Node* node, int direction, int length) {
    const int ex = node->X() + kDx[direction] * length;
    const int ey = node->Y() + kDy[direction] * length;
    if (!_field->PointInsideField(ex, ey)) return false;
    const int back = kOpposite[direction];
    // The end cell needs walls ahead and on both sides so that a ball stops there. Going right
    // from (1, 1) with length 3, the end is (4, 1): (4, 2), (4, 0) and (5, 1) are tested, and (3,
    // 1), the way back, is not.
    for (int d = 0; d < 4; ++d) {
        if (d == back) continue;
        if (!_field->IsTileBlocked(ex + kDx[d], ey + kDy[d])) return false;
    }
    Node* end = NewNode(ex, ey);
    for (Edge* saved : _allEdges)
        if (saved->Contains(*end)) return false;
    // Counts only candidates that passed the tests above, including those rejected below.
    ++_edgeTries;
    Node* block1;
    Node* block2;
    if (node->Y() == ey) {
        int lo = std::min(node->X(), ex), hi = std::max(node->X(), ex);
        // The block nodes mark the cells just beyond both ends. They may lie on the outer border
        // and serve only as positions for ContainsBlockNodes.
        block1 = NewNode(lo - 1, ey);
        block2 = NewNode(hi + 1, ey);
    } else {
        int lo = std::min(node->Y(), ey), hi = std::max(node->Y(), ey);
        block1 = NewNode(ex, lo - 1);
        block2 = NewNode(ex, hi + 1);
    }
    edgeStore_.push_back(std::make_unique<Edge>(node, end, block1, block2));
    Edge* candidate = edgeStore_.back().get();
    for (Edge* saved : _allEdges) {
        std::vector<Edge*> visited;
        // Three reasons to reject: a saved corridor cannot be reached from the candidate, the
        // candidate lies inside a saved one, or it would cover a cell where a saved corridor needs
        // its stopping wall. The first corridor has nothing to be compared with and passes.
        if (!HasPathTo(candidate, *saved, visited) || saved->Contains(*candidate) ||
            candidate->ContainsBlockNodes(*saved)) {
            candidate->Destroy();
            return false;
        }
    }
    // Saving comes before the recursion, because deeper candidates rely on the freed cells, the
    // edge list and the remaining count.
    SaveEdge(candidate);
    CreateEdges(end);
    return true;
}

// Depth-first search along shared nodes, succeeding once an edge has an end on the target.
// `visited` stops it from circling and should be empty at the first call.
bool GridGenerator::HasPathTo(Edge* from, const Edge& target, std::vector<Edge*>& visited) {
    if (target.Contains(*from->Node1) || target.Contains(*from->Node2)) return true;
    visited.push_back(from);
    for (Node* node : {from->Node1, from->Node2})
        for (Edge* next : std::vector<Edge*>(node->myEdges))
            if (std::find(visited.begin(), visited.end(), next) == visited.end() && HasPathTo(next, target, visited))
                return true;
    return false;
}

void GridGenerator::SaveEdge(Edge* edge) {
    bool duplicate = std::any_of(_allEdges.begin(), _allEdges.end(), [&](Edge* e) { return e->SameNodes(*edge); });
    if (duplicate)
        engine::Log::Error("WTF");
    else
        _allEdges.push_back(edge);
    // Both ends are included, so a corridor of length 3 frees four cells.
    if (edge->IsHorizontal)
        for (int x = edge->xMin; x <= edge->xMax; ++x) _field->GetCell(x, edge->Node1->Y()).IsFree = true;
    else
        for (int y = edge->yMin; y <= edge->yMax; ++y) _field->GetCell(edge->Node1->X(), y).IsFree = true;
    for (Node* node : {edge->Node1, edge->Node2}) {
        // Compared by position rather than pointer, so a cell is listed once and has the same
        // chance of a gem as the others.
        bool listed = std::any_of(_allNodes.begin(), _allNodes.end(), [&](Node* n) { return n->SamePlace(*node); });
        if (!listed) _allNodes.push_back(node);
    }
}

void GridGenerator::CreateGems() {
    if (_allNodes.empty()) return;
    int gems = 0;
    // Hitting a node that already has a gem uses up a draw. The limit of 100 ends the loop when
    // there are fewer than three places, and the level then has fewer gems.
    for (int draw = 0; draw < 100 && gems < 3; ++draw) {
        Node* node = _allNodes[static_cast<size_t>(_randomizer.Next(0, static_cast<int>(_allNodes.size())))];
        TileData& cell = _field->GetCell(node->X(), node->Y());
        if (!cell.SpawnWithGem) {
            cell.SpawnWithGem = true;
            ++gems;
        }
    }
}

}  // namespace maze
