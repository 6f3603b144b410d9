#pragma once
// TTF faces by (font name, pixel size, style), each with a glyph atlas:
// a white texture whose alpha is the glyph coverage, filled on first use.
#include <map>
#include <memory>
#include <string>

#include "engine/render/text_layout.h"
#include "engine/render/texture.h"

namespace engine {

struct GlyphInfo {
    int atlasX = 0, atlasY = 0, width = 0, height = 0;  // in the atlas, top-left origin
    int offsetX = 0, offsetY = 0;                       // from the pen at the line's top, y down
    int advance = 0;
    bool inAtlas = false;  // false for blanks and glyphs that did not fit
};

class FontFace {
  public:
    // Cached; none (logged once) when no font file could be opened.
    static FontFace* Get(const std::string& font, int pixelSize, FontStyle style);
    ~FontFace();

    // Adds the glyph to the atlas if needed. The atlas texture may be replaced
    // (grown) by this call, so callers add every glyph before taking atlas().
    const GlyphInfo& Glyph(char32_t codepoint);
    const TexturePtr& atlas() const { return atlas_; }
    int lineSkip() const { return lineSkip_; }
    int height() const { return height_; }

  private:
    FontFace() = default;
    bool Place(int w, int h, int& x, int& y);
    struct TtfHandle;
    std::unique_ptr<TtfHandle> ttf_;
    std::map<char32_t, GlyphInfo> glyphs_;
    TexturePtr atlas_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    int lineSkip_ = 0;
    int height_ = 0;
};

}  // namespace engine
