#pragma once
// Keeps its object alive across every later scene load. No duplicate check:
// the scene that carries it is loaded once a run.
#include "engine/core/object.h"

namespace services {

class KeepAcrossScenes : public engine::Component {
    PA_TYPE(KeepAcrossScenes, engine::Component)
  public:
    void Awake() override;
};

}  // namespace services
