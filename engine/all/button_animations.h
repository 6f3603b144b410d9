#pragma once
// Connects the UI's animation transitions to the animation module: a control
// whose transition is Animation sets its state's trigger on the Animator of
// its object (the other state triggers reset first, so a trigger the
// controller did not take then cannot fire later).
namespace engine {

class World;

void ConnectButtonAnimations(World& world);

}  // namespace engine
