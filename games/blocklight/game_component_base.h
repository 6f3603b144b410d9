#pragma once
// The base of components that hold lists and references to other objects.
// When one is destroyed it lets go of all of them, so that nothing it held
// is reached through it afterwards (a listener, a neighbour, a mesh).
#include "engine/core/object.h"

namespace blocklight {

class GameComponentBase : public engine::Component {
    PA_TYPE(GameComponentBase, engine::Component)
public:
    void OnDestroy() override { ReleaseFields(); }

protected:
    // Empties every list and resets every field that is not a plain number,
    // flag or character. Each component lists its own fields.
    virtual void ReleaseFields() {}
};

}  // namespace blocklight
