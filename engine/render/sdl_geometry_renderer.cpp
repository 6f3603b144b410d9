/*
 * Turns a frame's draw list into a short list of commands over one shared vertex array, then plays
 * that list through SDL. Draw empties both lists, lets each camera pass and then the overlay add
 * to them in painting order, and starts submitting once every item has been accepted, so a refused
 * item ends the frame before any drawing call. Uploaded textures live in a map beside the lists
 * and carry content stamps. When redrawing changes, the finished lists are compared triangle by
 * triangle with those of the picture last shown, and they take its place after a successful
 * submit.
 */
#include "engine/render/sdl_geometry_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/camera_item_projection.h"

namespace engine {

namespace {

// Texture coordinates this far past the texture's edge are the edge itself.
constexpr float kUvSlack = 1e-4f;
// Vertices of one triangle whose 1/w differ by less than this (relative)
// interpolate alike affinely and perspective-correct.
constexpr float kFlatW = 1e-4f;
// A texture not drawn for this many frames is let go.
constexpr uint64_t kKeepFrames = 600;

// Clamps before scaling, then adds a half so that the cast rounds to nearest: 0.5 becomes 127.5 +
// 0.5 = 128, and 1.7 becomes 255.
Uint8 Channel(float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<Uint8>(v * 255.0f + 0.5f);
}

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// SDL keeps the scale mode on the texture, not on the draw call, so this is needed when a texture
// is made or its filter changes, not per frame. Every mode but Point is drawn linear.
void SetFilter(SDL_Texture* texture, FilterMode mode) {
    SDL_SetTextureScaleMode(texture,
                            mode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

// With no renderer, or when SDL cannot describe it, the size limits stay 0, which SamplingOf reads
// as no limit.
SdlGeometryRenderer::SdlGeometryRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        maxTextureW_ = info.max_texture_width;
        maxTextureH_ = info.max_texture_height;
    }
}

// The renderer itself is not owned and has to outlive this object: SDL frees a renderer's textures
// along with it, and they are destroyed one by one here.
SdlGeometryRenderer::~SdlGeometryRenderer() { ForgetTextures(); }

void SdlGeometryRenderer::ForgetTextures() {
    for (auto& [key, kept] : textures_)
        if (kept.texture) SDL_DestroyTexture(kept.texture);
    textures_.clear();
    // The recorded commands still name the destroyed textures, so the next frame is drawn whole
    // instead of being compared with them. stamps_ is not reset, so textures uploaded later cannot
    // repeat an old stamp.
    pictureShown_ = false;
}

// Frames drawn whole do not update the shown lists, so after a switch these may describe an older
// picture. Forgetting it makes the first frame in the new mode a whole one.
void SdlGeometryRenderer::set_redrawChangesOnly(bool on) {
    changesOnly_ = on;
    pictureShown_ = false;
}

// Adds up the boxes as they are, in 64 bits, without looking for overlaps between them.
int64_t SdlGeometryRenderer::redrawnArea() const {
    int64_t sum = 0;
    for (const PixelBox& b : redrawn_) sum += b.area();
    return sum;
}

// Returns false so that a caller can note the reason and give up in one statement.
bool SdlGeometryRenderer::Refuse(std::string reason) {
    reason_ = std::move(reason);
    return false;
}

// Rounds the edges, not the sizes, so that neighbouring areas still meet after scaling. With sx_
// at 1.5, columns [0, 1) and [1, 2) become [0, 2) and [2, 3): both round the shared edge to 2. A
// reversed range gives size 0, which the callers treat as nothing to draw.
SDL_Rect SdlGeometryRenderer::Scaled(int x0, int y0, int x1, int y1) const {
    const int X0 = static_cast<int>(std::lround(static_cast<float>(x0) * sx_));
    const int Y0 = static_cast<int>(std::lround(static_cast<float>(y0) * sy_));
    const int X1 = static_cast<int>(std::lround(static_cast<float>(x1) * sx_));
    const int Y1 = static_cast<int>(std::lround(static_cast<float>(y1) * sy_));
    return {X0, Y0, std::max(0, X1 - X0), std::max(0, Y1 - Y0)};
}

bool SdlGeometryRenderer::Draw(const FrameDrawList& frame, int outWidth, int outHeight) {
    reason_.clear();
    if (!renderer_) return Refuse("no renderer");
    ++frames_;
    // Sizes of zero or less count as 1, which keeps the divisions below defined. A 1280 wide frame
    // on a 1920 wide output gives sx_ = 1.5.
    const int W = std::max(frame.width, 1), H = std::max(frame.height, 1);
    sx_ = static_cast<float>(std::max(outWidth, 1)) / static_cast<float>(W);
    sy_ = static_cast<float>(std::max(outHeight, 1)) / static_cast<float>(H);
    frameW_ = W, frameH_ = H;
    full_ = {0, 0, std::max(outWidth, 1), std::max(outHeight, 1)};
    // Drops what the previous frame left in the lists, and makes opaque black the ground for a
    // frame in which no camera clears the whole output.
    HideAllBefore({0, 0, 0, 255});

    for (const CameraPass& pass : frame.cameras) {
        // Without a depth buffer only the transparent pass can be drawn: it
        // tests against a cleared buffer, which the far-plane cut stands for.
        if (!pass.opaque.empty()) return Refuse("3D items drawn with the depth buffer");
        // SDL's renderer has no stencil for a mask to mark.
        if (!pass.masks.empty() ||
            std::any_of(pass.sorted.begin(), pass.sorted.end(), [](const DrawItem& i) {
                return i.maskInteraction != SpriteMaskInteraction::None;
            }))
            return Refuse("sprite masks");
        // Both of these flags paint the flat background colour. With any other flag the camera
        // draws over what the earlier ones left.
        if (pass.clearFlags == CameraClearFlags::SolidColor ||
            pass.clearFlags == CameraClearFlags::Skybox) {
            const SDL_Rect area = Scaled(pass.x0, pass.y0, pass.x1, pass.y1);
            // A clear of the whole output becomes the frame's clear colour and discards the
            // commands so far, so hidden cameras cost no drawing. A smaller area has to be a fill
            // in its place in the order.
            if (SameRect(area, full_))
                HideAllBefore(ToSdl(pass.background));
            else
                commands_.push_back(
                    {Command::Kind::Fill, area, ToSdl(pass.background), nullptr, 0, 0, false, 0});
        }
        // With no depth buffer the order of the commands alone decides what lies on top, so items
        // have to be added in the order of the list.
        for (const DrawItem& item : pass.sorted)
            if (!AddCameraItem(item, pass, frame.lighting)) return false;
    }
    for (const DrawItem& item : frame.overlay)
        if (!AddOverlayItem(item)) return false;
    redrawn_.clear();
    // The first drawing calls of the frame happen here, after every item was accepted.
    const bool drawn = changesOnly_ ? SubmitChanges() : Submit(nullptr);
    if (!changesOnly_ && drawn) redrawn_.push_back({0, 0, full_.w, full_.h});
    // Comes after the submit because the commands hold plain pointers to the textures that this
    // may destroy.
    Sweep();
    return drawn;
}

bool SdlGeometryRenderer::AddCameraItem(const DrawItem& item, const CameraPass& pass,
                                        const FrameLighting& lighting) {
    if (item.lit && lighting.fog) return Refuse("fog");
    int x0 = pass.x0, y0 = pass.y0, x1 = pass.x1, y1 = pass.y1;
    if (item.hasClip) {
        x0 = std::max(x0, static_cast<int>(std::floor(item.clip.xMin())));
        x1 = std::min(x1, static_cast<int>(std::ceil(item.clip.xMax())));
        // The clip has y up while frame rows count down, so its top gives the first row. Floor and
        // ceil keep partly covered pixels. In a frame 100 high, a clip from y 10.5 to 20.2 gives
        // rows 100 - 21 = 79 up to 100 - 10 = 90.
        y0 = std::max(y0, frameH_ - static_cast<int>(std::ceil(item.clip.yMax())));
        y1 = std::min(y1, frameH_ - static_cast<int>(std::floor(item.clip.yMin())));
    }
    const SDL_Rect clip = Scaled(x0, y0, x1, y1);
    if (clip.w <= 0 || clip.h <= 0) return true;  // SDL would take an empty clip as none
    Sampling sampling;
    // Asked after the clip test, so an item clipped away entirely neither uploads its texture nor
    // has the frame refused over it.
    if (!SamplingOf(item, sampling)) return false;
    const size_t start = verts_.size();
    bool ok = true;
    // The callback has no way to stop the projection, so ok remembers the first refusal and later
    // polygons are ignored, which also keeps that refusal's reason.
    ProjectCameraItem(item, pass, lighting, ProjectionOptions{false, true}, clipVertices_,
                      [&](const RasterVertex* polygon, int count) {
                          if (ok)
                              ok = AddPolygon(polygon, count, item, sampling, clip, pass.perspective);
                      });
    // An opaque plain item over the whole output turns into the clear colour, and its own
    // triangles go with the rest. The colour is passed by value, so emptying verts_ does not
    // disturb it.
    if (ok && !sampling.texture && SameRect(clip, full_) && CoversOutput(start))
        HideAllBefore(verts_[start].color);
    return ok;
}

bool SdlGeometryRenderer::AddOverlayItem(const DrawItem& item) {
    int x0 = 0, y0 = 0, x1 = 1 << 20, y1 = 1 << 20;
    if (item.hasClip) {
        x0 = static_cast<int>(std::floor(item.clip.xMin()));
        x1 = static_cast<int>(std::ceil(item.clip.xMax()));
        y0 = frameH_ - static_cast<int>(std::ceil(item.clip.yMax()));
        y1 = frameH_ - static_cast<int>(std::floor(item.clip.yMin()));
    }
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, frameW_), y1 = std::min(y1, frameH_);
    const SDL_Rect clip = Scaled(x0, y0, x1, y1);
    if (clip.w <= 0 || clip.h <= 0) return true;
    Sampling sampling;
    if (!SamplingOf(item, sampling)) return false;
    const size_t start = verts_.size();
    const size_t n = item.vertices.size();
    RasterVertex tri[3];
    // Written as t + 2 < size, so an empty index list does not wrap around, and one or two indices
    // left over at the end are ignored.
    for (size_t t = 0; t + 2 < item.indices.size(); t += 3) {
        const uint32_t idx[3] = {item.indices[t], item.indices[t + 1], item.indices[t + 2]};
        // A triangle naming a vertex the item does not have is skipped, and the rest of the item
        // is still drawn.
        if (idx[0] >= n || idx[1] >= n || idx[2] >= n) continue;
        for (int k = 0; k < 3; ++k) {
            const DrawVertex& d = item.vertices[idx[k]];
            tri[k].x = d.position.x;
            tri[k].y = static_cast<float>(frameH_) - d.position.y;
            tri[k].color = d.color;
            tri[k].u = d.uv.x, tri[k].v = d.uv.y;
        }
        // The vertices get no invW here. That is enough because AddPolygon reads it only when told
        // the view is in perspective.
        if (!AddPolygon(tri, 3, item, sampling, clip, false)) return false;
    }
    if (!sampling.texture && SameRect(clip, full_) && CoversOutput(start))
        HideAllBefore(verts_[start].color);
    return true;
}

// Splits the polygon into a fan around its first vertex, which fits convex polygons: five vertices
// give (0, 1, 2), (0, 2, 3) and (0, 3, 4), fewer than three give nothing. A refusal may come after
// some triangles were appended; that does no harm, as Draw then gives up the whole frame.
bool SdlGeometryRenderer::AddPolygon(const RasterVertex* p, int count, const DrawItem& item,
                                     const Sampling& sampling, const SDL_Rect& clip,
                                     bool perspective) {
    SDL_Texture* const texture = sampling.texture;
    const bool textured = texture != nullptr;
    for (int k = 1; k + 1 < count; ++k) {
        const RasterVertex* v[3] = {&p[0], &p[k], &p[k + 1]};
        for (const RasterVertex* r : v)
            if (!std::isfinite(r->x) || !std::isfinite(r->y)) return Refuse("a vertex off any scale");
        // Positive here (y down) is clockwise on a y-up screen: the front.
        const float area = (v[1]->x - v[0]->x) * (v[2]->y - v[0]->y) -
                           (v[1]->y - v[0]->y) * (v[2]->x - v[0]->x);
        // The corners (0, 0), (10, 0), (0, 10) give 10 * 10 - 0 * 0 = 100 and are kept. Swapping
        // the last two gives -100, which is kept for a two-sided item alone.
        if (area == 0 || (area < 0 && !item.twoSided)) continue;
        // SDL_RenderGeometry interpolates affinely. One flat colour looks the same either way, so
        // only texture coordinates or differing colours need nearly equal invW: with 0.5 at the
        // first vertex, the others may differ by 0.00005. A one-colour texture counts as
        // untextured here.
        if (perspective) {
            const bool flatColor = v[0]->color == v[1]->color && v[1]->color == v[2]->color;
            if (textured || !flatColor) {
                const float w0 = v[0]->invW;
                for (const RasterVertex* r : v)
                    if (std::fabs(r->invW - w0) > kFlatW * std::fabs(w0))
                        return Refuse("a textured or shaded triangle seen in perspective");
            }
        }
        SDL_Vertex out[3];
        bool opaque = sampling.opaque;
        for (int i = 0; i < 3; ++i) {
            const RasterVertex& r = *v[i];
            out[i].position = {r.x * sx_, r.y * sy_};
            const Color& t = sampling.tint;
            // The tint is white unless a one-colour texture was replaced by its colour, so
            // textured triangles keep their vertex colours.
            out[i].color = ToSdl({r.color.r * t.r, r.color.g * t.g, r.color.b * t.b, r.color.a * t.a});
            // A single corner below full alpha makes the triangle blend, even when every texel is
            // opaque.
            opaque = opaque && out[i].color.a == 255;
            // Plain triangles keep zero coordinates, so that SameShape, which compares whole
            // vertices, sees no difference in values that are not used.
            float tu = 0, tv = 0;
            if (textured) {
                tu = r.u, tv = 1.0f - r.v;  // v = 0 is the bottom row, SDL's 0 the top
                // Phrased as a negated range test so that NaN is refused too. A coordinate of
                // 1.00005 passes and is clamped to 1, while 1.01, as a repeating texture would
                // have, is refused.
                if (!(tu >= -kUvSlack && tu <= 1 + kUvSlack && tv >= -kUvSlack && tv <= 1 + kUvSlack))
                    return Refuse("texture coordinates outside the texture");
                tu = std::clamp(tu, 0.0f, 1.0f), tv = std::clamp(tv, 0.0f, 1.0f);
            }
            out[i].tex_coord = {tu, tv};
        }
        // Triangles of one texture, clip and blending in a row go to SDL as one call.
        const bool blend = !opaque;
        // Only the last command may grow, which keeps the painting order and keeps each command's
        // vertices in one unbroken run of verts_. One-colour textures arrive without a texture, so
        // plain panels of different colours can share a call.
        if (commands_.empty() || commands_.back().kind != Command::Kind::Geometry ||
            commands_.back().texture != texture || !SameRect(commands_.back().rect, clip) ||
            commands_.back().blend != blend)
            commands_.push_back({Command::Kind::Geometry, clip, {}, texture, verts_.size(), 0, blend,
                                 sampling.content});
        verts_.insert(verts_.end(), out, out + 3);
        commands_.back().count += 3;
    }
    return true;
}

// Positions in verts_ noted before this call no longer hold afterwards.
void SdlGeometryRenderer::HideAllBefore(SDL_Color clear) {
    commands_.clear();
    verts_.clear();
    clear_ = clear;
}

// One opaque colour over two triangles that make an axis-aligned rectangle
// holding the whole output (a camera's background, a full-screen panel).
bool SdlGeometryRenderer::CoversOutput(size_t start) const {
    // Looks only at the vertices from start on; the callers have already checked that there is no
    // texture and that the clip is the whole output. A triangle culled by AddPolygon leaves fewer
    // than six, and the item is then drawn as usual.
    if (verts_.size() - start != 6) return false;
    const SDL_Color c = verts_[start].color;
    float x0 = verts_[start].position.x, x1 = x0, y0 = verts_[start].position.y, y1 = y0;
    for (size_t i = start; i < verts_.size(); ++i) {
        const SDL_Vertex& v = verts_[i];
        if (v.color.r != c.r || v.color.g != c.g || v.color.b != c.b || v.color.a != 255) return false;
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    // The rectangle may reach past the output, since what lies outside is not seen, but it must
    // not fall short on any side.
    if (x0 > 0 || y0 > 0 || x1 < static_cast<float>(full_.w) || y1 < static_cast<float>(full_.h))
        return false;
    float area = 0;
    for (size_t t = start; t < verts_.size(); t += 3) {
        const SDL_FPoint a = verts_[t].position, b = verts_[t + 1].position, d = verts_[t + 2].position;
        for (const SDL_FPoint& p : {a, b, d})
            if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return false;
        area += std::fabs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) * 0.5f;
    }
    return area >= (x1 - x0) * (y1 - y0) * 0.999f;
}

// Finds the item's texture in the map, remakes it if its owner or size changed, uploads it if its
// version changed, and then reports how to draw it. An item without a usable texture gets the
// defaults: plain, opaque, white tint.
bool SdlGeometryRenderer::SamplingOf(const DrawItem& item, Sampling& out) {
    out = Sampling{};
    const Texture2D* tex = item.texture.get();
    // An empty texture draws as plain colour, as in the software rasteriser.
    if (!tex || tex->width() <= 0 || tex->height() <= 0) return true;
    if ((maxTextureW_ > 0 && tex->width() > maxTextureW_) ||
        (maxTextureH_ > 0 && tex->height() > maxTextureH_))
        return Refuse("a texture larger than the renderer takes");
    Kept& kept = textures_[tex];
    // The map is keyed by address, and a new texture can be given the address of one that was
    // freed. The weak owner tells the two apart without keeping the texture alive.
    const bool sameOwner = !kept.owner.expired() && kept.owner.lock() == item.texture;
    if (!kept.texture || !sameOwner || kept.width != tex->width() || kept.height != tex->height()) {
        if (kept.texture) SDL_DestroyTexture(kept.texture);
        kept = Kept{};
        kept.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         tex->width(), tex->height());
        if (!kept.texture) {
            // Removes the entry so that no record without an SDL texture stays in the map; the
            // next frame tries again.
            textures_.erase(tex);
            return Refuse(std::string("a texture could not be made: ") + SDL_GetError());
        }
        kept.owner = item.texture;
        kept.width = tex->width(), kept.height = tex->height();
        // Any value other than the current version would do: it makes the check below upload the
        // new, still empty texture.
        kept.version = tex->version() - 1;  // uploaded below
        kept.filter = tex->filterMode;
        SetFilter(kept.texture, kept.filter);
    }
    if (kept.version != tex->version()) {
        kept.content = ++stamps_;
        const std::vector<Color32>& px = tex->pixels();
        if (SDL_UpdateTexture(kept.texture, nullptr, px.data(), tex->width() * 4) != 0)
            return Refuse(std::string("a texture could not be uploaded: ") + SDL_GetError());
        // Set only once the upload has succeeded, so a failed one is tried again the next time the
        // texture is drawn.
        kept.version = tex->version();
        ++uploads_;
        // A one-colour texture (a white square stretched into a panel) is
        // drawn as its colour, and an opaque one without blending: every
        // sample of them is that colour, or opaque, point or bilinear.
        const Color32 first = px[0];
        // Both start true and fall at the first texel that disagrees. A half-transparent single
        // colour ends up uniform but not opaque, so it is drawn plain and blended.
        kept.uniform = kept.opaque = true;
        for (const Color32& c : px) {
            kept.uniform = kept.uniform && c.r == first.r && c.g == first.g && c.b == first.b &&
                           c.a == first.a;
            kept.opaque = kept.opaque && c.a == 255;
        }
        kept.colour = Color(first.r / 255.0f, first.g / 255.0f, first.b / 255.0f, first.a / 255.0f);
    }
    if (kept.filter != tex->filterMode) {
        kept.filter = tex->filterMode;
        // The pixels are the same but the picture is not, so the new stamp makes SameShape treat
        // the triangles as changed.
        kept.content = ++stamps_;
        SetFilter(kept.texture, kept.filter);
    }
    kept.lastUsed = frames_;
    out.opaque = kept.opaque;
    // No texture or stamp is handed out for a single colour. If that colour changes, the change
    // shows in the vertex colours, which SameShape compares as well.
    if (kept.uniform) {
        out.tint = kept.colour;
    } else {
        out.texture = kept.texture;
        out.content = kept.content;
    }
    return true;
}

bool SdlGeometryRenderer::Submit(const SDL_Rect* region) {
    auto fail = [&](const char* what) { return Refuse(std::string(what) + ": " + SDL_GetError()); };
    // A viewport of the whole target makes the commands' coordinates output pixels, whatever was
    // set before.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    if (!region) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (SDL_RenderClear(renderer_) != 0) return fail("clear");
    } else {
        // SDL's clear ignores the clip; a fill keeps to it.
        SDL_RenderSetClipRect(renderer_, region);
        if (SDL_RenderFillRect(renderer_, region) != 0) return fail("clear");
    }
    for (const Command& c : commands_) {
        SDL_Rect clip = c.rect;
        // Commands whose clip misses the region are skipped; for the others clip shrinks to the
        // part inside it.
        if (region && !SDL_IntersectRect(&c.rect, region, &clip)) continue;
        if (c.kind == Command::Kind::Fill) {
            // An earlier geometry command may have left a narrower clip, which would cut this fill
            // short. A null region turns clipping off.
            SDL_RenderSetClipRect(renderer_, region);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
            if (SDL_RenderFillRect(renderer_, &clip) != 0) return fail("fill");
            continue;
        }
        const SDL_Vertex* verts = verts_.data() + c.first;
        size_t count = c.count;
        if (region) {
            // Only the triangles that reach into the region.
            inRegion_.clear();
            const PixelBox r{region->x, region->y, region->x + region->w, region->y + region->h};
            for (size_t t = c.first; t < c.first + c.count; t += 3) {
                const PixelBox b = ShapeBox(commands_, verts_, static_cast<uint32_t>(&c - commands_.data()),
                                            static_cast<uint32_t>(t));
                if (!Intersection(b, r).empty()) inRegion_.insert(inRegion_.end(), &verts_[t], &verts_[t] + 3);
            }
            // The command's clip can meet the region while none of its triangles do.
            if (inRegion_.empty()) continue;
            verts = inRegion_.data();
            count = inRegion_.size();
        }
        // Triangles are sent whole, so this clip is what keeps them inside the region. Outside it
        // the old picture stands, and blended triangles would be laid over themselves a second
        // time.
        SDL_RenderSetClipRect(renderer_, &clip);
        // Plain-colour geometry blends by the renderer's draw mode.
        const SDL_BlendMode mode = c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        // Set for every command, as one texture can be drawn opaque in one and blended in the
        // next.
        if (c.texture)
            SDL_SetTextureBlendMode(c.texture, mode);
        else
            SDL_SetRenderDrawBlendMode(renderer_, mode);
        if (SDL_RenderGeometry(renderer_, c.texture, verts, static_cast<int>(count), nullptr, 0) != 0)
            return fail("geometry");
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
}

bool SdlGeometryRenderer::SubmitChanges() {
    FindChanges();
    bool ok = true;
    // The limit is half the output: for 1920 x 1080, or 2073600 pixels, anything above 1036800
    // changed pixels is drawn whole. Every box runs through the whole command list again, so many
    // boxes have a cost of their own.
    if (changes_.area() * 2 > int64_t(full_.w) * full_.h) {
        // Much changed: drawn whole, which costs less than in parts.
        ok = Submit(nullptr);
        redrawn_.push_back({0, 0, full_.w, full_.h});
    } else {
        // With no boxes nothing is submitted, redrawn_ stays empty and the frame still counts as
        // drawn.
        for (const PixelBox& b : changes_.boxes()) {
            const SDL_Rect r{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
            if (!(ok = Submit(&r))) break;
            redrawn_.push_back(b);
        }
    }
    if (!ok) {
        pictureShown_ = false;  // drawn in part: whole next time
        return false;
    }
    pictureShown_ = true;
    // The shapes hold indices into the commands and vertices, so all three lists have to change
    // places together. Swapping also keeps the old buffers for reuse; Draw and FindChanges empty
    // them before filling them again.
    std::swap(shownCommands_, commands_);
    std::swap(shownVerts_, verts_);
    std::swap(shownShapes_, shapes_);
    shownClear_ = clear_;
    shownFull_ = full_;
    return true;
}

// Lists the frame's fills and single triangles in painting order, so the comparison does not
// depend on how triangles were batched: a command of six vertices becomes two shapes.
void SdlGeometryRenderer::FindChanges() {
    shapes_.clear();
    for (size_t c = 0; c < commands_.size(); ++c) {
        if (commands_[c].kind == Command::Kind::Fill) {
            shapes_.push_back({static_cast<uint32_t>(c), 0});
            continue;
        }
        for (size_t t = commands_[c].first; t < commands_[c].first + commands_[c].count; t += 3)
            shapes_.push_back({static_cast<uint32_t>(c), static_cast<uint32_t>(t)});
    }
    changes_.Clear();
    const bool sameClear = shownClear_.r == clear_.r && shownClear_.g == clear_.g &&
                           shownClear_.b == clear_.b && shownClear_.a == clear_.a;
    // Without a known picture, or with another clear colour or output size, every pixel may differ
    // and comparing shapes would tell nothing.
    if (!pictureShown_ || !sameClear || !SameRect(shownFull_, full_)) {
        changes_.Add({0, 0, full_.w, full_.h});
        return;
    }
    // Boxes of the shown shapes are supplied as well as those of the new ones: a card that moved
    // leaves ground to repaint where it was, not just where it is now.
    AddChanges(
        shownShapes_.size(), shapes_.size(), [&](size_t i, size_t j) { return SameShape(i, j); },
        [&](size_t i) {
            return ShapeBox(shownCommands_, shownVerts_, shownShapes_[i].command, shownShapes_[i].vertex);
        },
        [&](size_t j) { return ShapeBox(commands_, verts_, shapes_[j].command, shapes_[j].vertex); },
        changes_);
}

bool SdlGeometryRenderer::SameShape(size_t shownShape, size_t shape) const {
    const Shape& a = shownShapes_[shownShape];
    const Shape& b = shapes_[shape];
    const Command& p = shownCommands_[a.command];
    const Command& q = commands_[b.command];
    if (p.kind != q.kind || !SameRect(p.rect, q.rect)) return false;
    if (p.kind == Command::Kind::Fill)
        return p.color.r == q.color.r && p.color.g == q.color.g && p.color.b == q.color.b &&
               p.color.a == q.color.a;
    // The content stamp tells one texture, and one upload of it, from another.
    if (p.content != q.content || (p.texture == nullptr) != (q.texture == nullptr) || p.blend != q.blend)
        return false;
    // The texture pointers were compared with null only, since Sweep may have destroyed the shown
    // one. Comparing bytes is strict: 0 and -0 count as different, which costs a redraw but misses
    // no change.
    return std::memcmp(&shownVerts_[a.vertex], &verts_[b.vertex], 3 * sizeof(SDL_Vertex)) == 0;
}

// The output pixels a fill or triangle can touch: its bounds, a pixel wider
// all round, inside its clip.
PixelBox SdlGeometryRenderer::ShapeBox(const std::vector<Command>& commands,
                                       const std::vector<SDL_Vertex>& verts, uint32_t command,
                                       uint32_t vertex) const {
    // Serves both the shown lists and the new ones, so the command and vertex indices must belong
    // to the lists passed in.
    const Command& c = commands[command];
    const PixelBox clip{c.rect.x, c.rect.y, c.rect.x + c.rect.w, c.rect.y + c.rect.h};
    if (c.kind == Command::Kind::Fill) return Intersection(clip, {0, 0, full_.w, full_.h});
    float x0 = verts[vertex].position.x, x1 = x0, y0 = verts[vertex].position.y, y1 = y0;
    for (uint32_t k = 1; k < 3; ++k) {
        const SDL_FPoint p = verts[vertex + k].position;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // Together these round outwards and add the extra pixel: a triangle from x 10.2 to 19.5 gets
    // the columns from 10 - 1 = 9 up to, not including, 20 + 1 = 21.
    auto low = [](float v) { return static_cast<int>(std::max(-1e8f, std::floor(v))) - 1; };
    auto high = [](float v) { return static_cast<int>(std::min(1e8f, std::ceil(v))) + 1; };
    return Intersection(clip, {low(x0), low(y0), high(x1), high(y1)});
}

void SdlGeometryRenderer::Sweep() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A texture whose owner is gone leaves at once. Otherwise one last used in frame 100 stays
        // through frame 700 and goes in 701, when the difference first exceeds kKeepFrames.
        if (it->second.owner.expired() || frames_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
