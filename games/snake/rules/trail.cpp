/*
 * Keeps a polyline of head positions, newest first, and places the followers along it by arc
 * length. UpdateTrail runs with the current head each time, while TrimTrailAhead prepares the same
 * points for a new head further back.
 */
#include "games/snake/rules/trail.h"

#include <cmath>

namespace snake {

using engine::Vector3;

void UpdateTrail(std::vector<Vector3>& points, Vector3 head, int ballCount, const TrailSettings& settings,
                 std::vector<Vector3>& followers) {
    followers.assign(static_cast<size_t>(ballCount > 0 ? ballCount : 0), head);
    if (points.empty()) return;
    // The first point follows the head on every call; a copy is fixed behind it only once the head
    // is trailResolution away from the last fixed point.
    points[0] = head;
    if (points.size() == 1) {
        points.push_back(points[0]);
    } else if ((points[0] - points[1]).sqrMagnitude() >= settings.trailResolution * settings.trailResolution) {
        points.insert(points.begin() + 1, points[0]);
    }

    int k = 1;
    float d = settings.spacing;
    size_t lastWalked = 0;
    bool allPlaced = k >= ballCount;
    for (size_t i = 1; i < points.size() && !allPlaced; ++i) {
        Vector3 from = points[i - 1];
        Vector3 segment = points[i] - from;
        float length = segment.magnitude();
        if (length <= 0) continue;
        Vector3 u = segment / length;
        Vector3 p = from;
        while (d <= length && k < ballCount) {
            p = p + u * d;
            followers[static_cast<size_t>(k)] = p;
            ++k;
            length -= d;
            d = settings.spacing;
        }
        // Carries the unfinished distance into the next segment: with a spacing of 0.75, a segment
        // of length 2 places two followers and leaves 0.25 to go.
        d -= length;
        if (k >= ballCount) {
            lastWalked = i;
            allPlaced = true;
        }
    }
    // When the trail is too short, the remaining followers stack on its oldest point.
    for (int b = k; b < ballCount; ++b) followers[static_cast<size_t>(b)] = points.back();
    if (allPlaced) points.resize(lastWalked + 1);
}

void TrimTrailAhead(std::vector<Vector3>& points, Vector3 oldHead, Vector3 newHead) {
    Vector3 u = (oldHead - newHead).normalized();
    size_t ahead = 0;
    while (ahead < points.size() && Vector3::Dot(newHead - points[ahead], u) < 0) ++ahead;
    // One point ahead is kept because UpdateTrail overwrites the first one with the head.
    if (ahead > 1) points.erase(points.begin(), points.begin() + static_cast<long>(ahead - 1));
}

}  // namespace snake
