/*
 * Derives card sizes, fan steps and column anchors from the screen size, with the origin at the
 * screen centre, and then uses those anchors to tell which column a dragged pointer is over.
 */
#include "games/solitaire/layout.h"

#include <cmath>

namespace solitaire {

TableLayout TableLayout::Portrait(float screenWidth, float screenHeight, float spriteWidth,
                                  float spriteHeight, float templateScale) {
    TableLayout l;
    l.SCREEN_WIDTH = screenWidth;
    l.SCREEN_HEIGHT = screenHeight;
    l.CARD_SCALE = templateScale * screenWidth / 800.0f + 0.08f;
    l.CARD_WIDTH = spriteWidth * l.CARD_SCALE;
    l.CARD_HEIGHT = spriteHeight * l.CARD_SCALE;
    l.CARD_RATIO = l.CARD_HEIGHT / SoliteGameData::CARD_PERCENT;
    l.CARD_RATIO_HEIGHT = l.CARD_RATIO * 0.5f;
    l.CARDDRAW_RATIO = l.CARD_WIDTH / SoliteGameData::CARDDRAW_PERCENT;
    l.CARD_PADDING_HEIGHT = l.CARD_HEIGHT;
    // Seven cards and eight gaps fill the width: 800 pixels are 8 units, so cards 1 unit wide
    // leave (8 - 7) / 8 = 0.125 for each gap.
    l.CARD_PADDING_WIDTH = (screenWidth / 100.0f - l.CARD_WIDTH * 7.0f) / 8.0f;

    const float left = -screenWidth / 200.0f;
    const float top = screenHeight / 200.0f;
    const float cw = l.CARD_WIDTH;
    const float p = l.CARD_PADDING_WIDTH;
    for (int c = 0; c < SoliteGameData::NUMBER_COLLUM; ++c) {
        l.PosCollums[static_cast<size_t>(c)] = {left + p * (c + 1) + cw * c + cw * 0.5f,
                                                top - 2.2f * l.CARD_HEIGHT};
    }
    // Foundations take their x from the first tableau columns, so the loop above has to run first.
    for (int i = 0; i < SoliteGameData::DESTINATION; ++i) {
        l.PosCollums[static_cast<size_t>(kFirstFoundation + i)] = {
            l.PosCollums[static_cast<size_t>(i)].x, top - l.CARD_HEIGHT};
    }
    l.PositionOrigin = {screenWidth / 200.0f - p - cw * 0.5f, top - l.CARD_HEIGHT};
    l.PositionDraw = {l.PositionOrigin.x - p - cw, l.PositionOrigin.y};
    return l;
}

bool TableLayout::CheckPosition(Point2 position, Point2 des, bool isDes) const {
    // With cards 1 wide and gaps of 0.125, columns stand 1.125 apart but reach 0.625 to each side,
    // so neighbours overlap by one gap and the lower index wins.
    if (std::fabs(position.x - des.x) > CARD_WIDTH * 0.5f + CARD_PADDING_WIDTH) return false;
    if (isDes) return position.y + CARD_HEIGHT > des.y;
    return position.y < des.y + CARD_HEIGHT;
}

int TableLayout::ComputeCurrentIndex(Point2 position, int currentcollum) const {
    // The order matters: foundations accept heights down to top - 2 cards and the tableau starts
    // below top - 1.2 cards, so both can match in between.
    for (int c = kFirstFoundation; c < SoliteGameData::TOTAL_COLLUM; ++c) {
        if (c != currentcollum && CheckPosition(position, PosCollums[static_cast<size_t>(c)], true))
            return c;
    }
    for (int c = 0; c < SoliteGameData::NUMBER_COLLUM; ++c) {
        if (c != currentcollum &&
            CheckPosition(position, PosCollums[static_cast<size_t>(c)], false))
            return c;
    }
    return currentcollum;
}

}  // namespace solitaire
