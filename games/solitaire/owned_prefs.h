#pragma once
// Every preference key Klondike writes, registered with the house-ad
// catalogue's owned-key list so that a downloaded record can never name one.
// A key added to the game is added here.

namespace solitaire {

void RegisterOwnedPrefs();

}  // namespace solitaire
