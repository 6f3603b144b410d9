/*
 * Opens TTF faces through SDL_ttf and packs their glyphs into one atlas per face. FontFace::Get
 * picks a file, opens it and caches the face; Glyph then renders a character the first time it is
 * asked for, crops it and has Place find it room. Cached faces and glyph records are not dropped
 * while the program runs, so the pointers and references handed out stay usable, but the atlas
 * texture is replaced when it grows.
 */
#include "engine/render/font_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <tuple>

#include "engine/log/log.h"

namespace engine {

namespace {
constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kDefaultFont = "DejaVuSans";
constexpr int kAtlasWidth = 512;
constexpr int kAtlasMaxHeight = 4096;
constexpr int kPad = 1;  // keeps bilinear sampling from bleeding between glyphs

bool EnsureTtf() {
    // Runs once per process: a failed start is logged once and not tried again.
    static bool ok = [] {
        if (TTF_Init() != 0) {
            Log::Error(Concat("Font engine failed to start: ", TTF_GetError()));
            return false;
        }
        return true;
    }();
    return ok;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Without slashes or dots the name cannot lead out of kFontDir.
bool SafeFontName(const std::string& name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}

// The file of a styled face; `synthetic` tells the caller to ask the
// font engine for the style because no styled file exists.
std::string FontFile(const std::string& name, FontStyle style, bool& synthetic) {
    synthetic = false;
    // A rejected or missing name falls back to the default face, and the style suffixes below then
    // apply to that face.
    std::string base = SafeFontName(name) && Exists(kFontDir + name + ".ttf") ? name : kDefaultFont;
    if (style != FontStyle::Normal) {
        std::vector<std::string> suffixes;
        if (style == FontStyle::Bold) suffixes = {"-Bold"};
        if (style == FontStyle::Italic) suffixes = {"-Oblique", "-Italic"};
        if (style == FontStyle::BoldAndItalic) suffixes = {"-BoldOblique", "-BoldItalic"};
        // BoldAndItalic looks for -BoldOblique, then -BoldItalic; only when neither exists is the
        // plain file used with a synthesised style.
        for (const auto& s : suffixes)
            if (Exists(kFontDir + base + s + ".ttf")) return kFontDir + base + s + ".ttf";
        synthetic = true;
    }
    return kFontDir + base + ".ttf";
}
}  // namespace

// Defined here so that the header needs no SDL_ttf types. It owns the font and closes it along
// with its face.
struct FontFace::TtfHandle {
    TTF_Font* font = nullptr;
    ~TtfHandle() {
        if (font) TTF_CloseFont(font);
    }
};

// Has to come after TtfHandle is complete, because the unique_ptr deletes it here.
FontFace::~FontFace() = default;

FontFace* FontFace::Get(const std::string& font, int pixelSize, FontStyle style) {
    static std::map<std::tuple<std::string, int, int>, std::unique_ptr<FontFace>> cache;
    static std::set<std::string> reported;
    // Clamped before the key is built, so sizes 600 and 512 share one face.
    pixelSize = std::clamp(pixelSize, 1, 512);
    // The key holds the name as requested, so an unknown name gets its own entry and atlas even
    // though it shows the default face.
    auto key = std::make_tuple(font, pixelSize, static_cast<int>(style));
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    if (!EnsureTtf()) return nullptr;

    bool synthetic = false;
    std::string file = FontFile(font, style, synthetic);
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f) {
        // A failure is not cached: the next call tries to open the file again, but the same file
        // is logged just once.
        if (reported.insert(file).second)
            Log::Error(Concat("Font could not be opened: ", file, ": ", TTF_GetError()));
        return nullptr;
    }
    if (synthetic) {
        int s = 0;
        if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) s |= TTF_STYLE_BOLD;
        if (style == FontStyle::Italic || style == FontStyle::BoldAndItalic) s |= TTF_STYLE_ITALIC;
        TTF_SetFontStyle(f, s);
    }
    std::unique_ptr<FontFace> face(new FontFace());
    face->ttf_ = std::make_unique<TtfHandle>();
    face->ttf_->font = f;
    face->lineSkip_ = TTF_FontLineSkip(f);
    face->height_ = TTF_FontHeight(f);
    face->atlas_ = std::make_shared<Texture2D>(kAtlasWidth, 64);
    face->atlas_->name = Concat("font:", font, ":", pixelSize);
    FontFace* raw = face.get();
    cache.emplace(key, std::move(face));
    return raw;
}

// Shelf packing: glyphs go left to right on a shelf as high as its tallest glyph, and a full shelf
// starts a new one below it. Gives the top-left corner in x and y, or false when the glyph is too
// wide or the atlas would have to pass kAtlasMaxHeight.
bool FontFace::Place(int w, int h, int& x, int& y) {
    if (w + kPad > kAtlasWidth) return false;
    if (shelfX_ + w + kPad > kAtlasWidth) {
        shelfY_ += shelfH_;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    // With shelfY_ at 40 and a glyph 30 high on a fresh shelf this is 71, so a 64-pixel atlas
    // doubles to 128.
    int needed = shelfY_ + std::max(shelfH_, h + kPad);
    if (needed > atlas_->height()) {
        if (needed > kAtlasMaxHeight) return false;
        int newH = atlas_->height();
        while (newH < needed) newH *= 2;
        // A new texture: items built earlier keep the old one and its uvs.
        auto grown = std::make_shared<Texture2D>(kAtlasWidth, std::min(newH, kAtlasMaxHeight));
        grown->name = atlas_->name;
        // The width stays the same, so a straight copy leaves each glyph at its old pixel
        // coordinates.
        std::copy(atlas_->pixels().begin(), atlas_->pixels().end(), grown->pixels().begin());
        atlas_ = grown;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPad;
    shelfH_ = std::max(shelfH_, h + kPad);
    return true;
}

const GlyphInfo& FontFace::Glyph(char32_t codepoint) {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second;
    GlyphInfo g;
    TTF_Font* f = ttf_->font;
    Uint32 cp = static_cast<Uint32>(codepoint);
    // 0xFFFD is the Unicode replacement character. The result is still stored under the codepoint
    // that was asked for.
    if (!TTF_GlyphIsProvided32(f, cp)) cp = 0xFFFD;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = (cp == ' ' || cp == '\t') ? nullptr : TTF_RenderGlyph32_Blended(f, cp, white);
    if (s) {
        // This format puts alpha in the top 8 bits of each pixel, where alphaAt reads it.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (argb && SDL_LockSurface(argb) == 0) {
            // Crop to the covered pixels to keep the atlas small.
            int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
            auto alphaAt = [&](int x, int y) {
                auto* row = reinterpret_cast<const Uint32*>(
                    static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
                return static_cast<uint8_t>(row[x] >> 24);
            };
            for (int y = 0; y < argb->h; ++y)
                for (int x = 0; x < argb->w; ++x)
                    if (alphaAt(x, y)) {
                        x0 = std::min(x0, x), y0 = std::min(y0, y);
                        x1 = std::max(x1, x), y1 = std::max(y1, y);
                    }
            // x1 is still -1 when no pixel is covered; such a glyph has an advance but takes no
            // atlas room.
            if (x1 >= 0) {
                int w = x1 - x0 + 1, h = y1 - y0 + 1, ax = 0, ay = 0;
                if (Place(w, h, ax, ay)) {
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x)
                            atlas_->SetPixel(ax + x, ay + y,
                                             Color32(255, 255, 255, alphaAt(x0 + x, y0 + y)));
                    g.atlasX = ax, g.atlasY = ay, g.width = w, g.height = h;
                    // The offset puts back what the crop removed: covered columns 3 to 10 and rows
                    // 5 to 20 give an 8 by 16 glyph at offset 3, 5.
                    g.offsetX = x0, g.offsetY = y0;
                    g.inAtlas = true;
                } else {
                    Log::Warning(Concat("Glyph atlas full: ", atlas_->name));
                }
            }
            SDL_UnlockSurface(argb);
        }
        if (argb) SDL_FreeSurface(argb);
    }
    // Stored even when blank or not placed, so a glyph that did not fit is neither rendered nor
    // logged again.
    return glyphs_.emplace(codepoint, g).first->second;
}

}  // namespace engine
