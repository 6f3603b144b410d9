#pragma once
// The game state component: the single owner of the table's logical content
// (the deck order, columns, stock and waste, history; KlondikeTable and
// GameState). It turns card touches into moves and hands the table view what
// it must animate.
#include <memory>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "games/solitaire/klondike_table.h"

namespace solitaire {

class Compute : public engine::Component {
    PA_TYPE(Compute, engine::Component)
  public:
    static inline engine::Handle<Compute> m_Instance;
    static Compute* GetInstance() { return m_Instance.Get(); }

    // Depth of the stock or waste card touched last.
    float Dept = 0;

    void Awake() override;
    void OnDestroy() override;

    KlondikeTable& Model();
    GameState& State() { return Model().State(); }

    void HandleOnTouch(int collum, int index, int value, Point2 position, float depth);
    void HandleOnDrag(Point2 position, int collum, int index);
    void HandleEndDrag(int collum, int index, int value, Point2 position);

  private:
    std::unique_ptr<KlondikeTable> m_Model;
};

}  // namespace solitaire
