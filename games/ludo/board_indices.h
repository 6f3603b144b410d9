#pragma once
// Local path indices of a token on its own seat's path and the global square
// ids shared board-wide.
//   -2      the wrap square (quick mode, home column closed)
//   -1      the yard
//   0..50   track squares counted from the seat's start square
//   51..55  the seat's home column
//   56      home
// Global ids: 0..51 track, 100(p+1)+1 .. 100(p+1)+6 home columns, -1 yard.

namespace ludo {

inline constexpr int START_POSITION = -1;
inline constexpr int FINAL_POSITION = 56;
inline constexpr int CIRCULAR_ROUND_LAST_POSITION = -2;

inline constexpr int kSeatCount = 4;
inline constexpr int kTokensPerSeat = 4;
inline constexpr int kTrackLength = 52;
inline constexpr int kSquaresPerQuarter = 13;
// Local indices 0..50 lie on the track; 51 is the first home-column square.
inline constexpr int kLastTrackIndex = 50;
inline constexpr int kPathLength = 57;
inline constexpr int kYardGlobalId = -1;

}  // namespace ludo
