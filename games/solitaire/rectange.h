#pragma once
// The win animation: cards fly one at a time to four piles around the centre
// (one per suit), the piles then move on one place, and a new game follows.
#include <array>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace solitaire {

class Card;

class Rectange : public engine::Component {
    PA_TYPE(Rectange, engine::Component)
  public:
    engine::Vector3 Center{0, 0, 0};
    float Radius = 2.5f;
    float TimeMove = 0.1f;
    float TimeMoveRect = 0.3f;
    bool isDraw = true;

    void DrawRectange(const std::vector<engine::Handle<Card>>& cards, const std::vector<int>& order);
    void StopAnimation() { isDraw = false; ++m_Run; }
    void Reset();
    bool IsRunning() const { return m_Running; }

  private:
    engine::Vector3 Point(int i) const;
    void SendNext(size_t index, int run);
    void MoveRect(int run);

    std::vector<engine::Handle<Card>> m_Cards;
    std::vector<int> m_Order;
    std::array<std::vector<int>, 4> ListResult;
    int m_Run = 0;
    bool m_Running = false;
};

}  // namespace solitaire
