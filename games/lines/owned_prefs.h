#pragma once
// Every preference key colour lines writes, registered with the house-ad
// catalogue's owned-key list so that a downloaded record can never name one.
// A key added to the game is added here.

namespace lines {

void RegisterOwnedPrefs();

}  // namespace lines
