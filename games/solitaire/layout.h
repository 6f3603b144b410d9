#pragma once
// Card sizes and column anchors of the portrait table, in world units (the
// camera shows 100 screen pixels per unit), and the drop areas of a drag.
#include <array>

#include "games/solitaire/solite_game_data.h"

namespace solitaire {

struct Point2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct Point3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    bool operator==(const Point3&) const = default;
};

struct TableLayout {
    float SCREEN_WIDTH = 0.0f;
    float SCREEN_HEIGHT = 0.0f;
    float CARD_SCALE = 0.0f;
    float CARD_WIDTH = 0.0f;
    float CARD_HEIGHT = 0.0f;
    float CARD_RATIO = 0.0f;         // step between face-up tableau cards
    float CARD_RATIO_HEIGHT = 0.0f;  // step between face-down tableau cards
    float CARDDRAW_RATIO = 0.0f;     // step of the waste fan
    float CARD_PADDING_HEIGHT = 0.0f;
    float CARD_PADDING_WIDTH = 0.0f;  // gap between columns
    std::array<Point2, SoliteGameData::TOTAL_COLLUM> PosCollums{};
    Point2 PositionOrigin;  // stock spot
    Point2 PositionDraw;    // waste spot

    // InitGameData and ModePortrait: screen in pixels, the card picture's size
    // in world units and the card template's horizontal scale.
    static TableLayout Portrait(float screenWidth, float screenHeight, float spriteWidth,
                                float spriteHeight, float templateScale);

    // Rule.CheckPosition: is the pointer over the drop area of the column
    // anchored at `des` (`isDes` for a foundation).
    bool CheckPosition(Point2 position, Point2 des, bool isDes) const;
    // Compute.ComputeCurrentIndex: the column under the pointer during a drag,
    // foundations first, never the source; the source itself when none.
    int ComputeCurrentIndex(Point2 position, int currentcollum) const;
};

}  // namespace solitaire
