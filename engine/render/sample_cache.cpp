#include "engine/render/sample_cache.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Triangles larger than this are drawn without the cache (a few screens'
// worth would crowd out everything else).
constexpr size_t kMaxPixels = size_t{1} << 20;

// The set-up with where it lies taken out: two triangles equal but for a
// move by whole pixels give equal keys. The depth it is drawn at does not
// change its samples either.
std::vector<unsigned char> KeyOf(const TriangleSetup& s) {
    TriangleSetup k;
    std::memcpy(static_cast<void*>(&k), &s, sizeof k);  // padding included: zero in both
    k.maxX -= k.minX, k.maxY -= k.minY;
    k.minX = k.minY = 0;
    k.z[0] = k.z[1] = k.z[2] = 0;
    k.dz = 0;
    k.depthTest = k.depthWrite = false;
    std::vector<unsigned char> key(sizeof k + sizeof(uint64_t));
    std::memcpy(key.data(), &k, sizeof k);
    return key;
}

uint64_t Hash(const std::vector<unsigned char>& key) {
    uint64_t h = 0xcbf29ce484222325ull;
    size_t i = 0;
    for (; i + 8 <= key.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, key.data() + i, 8);
        h = (h ^ w) * 0x100000001b3ull;
        h ^= h >> 29;
    }
    for (; i < key.size(); ++i) h = (h ^ key[i]) * 0x100000001b3ull;
    return h ^ (h >> 32);
}

}  // namespace

SampleCache::SampleCache(size_t budgetBytes) : budget_(budgetBytes) {}

void SampleCache::set_enabled(bool on) {
    enabled_ = on;
    if (!on) {
        entries_.clear();
        pending_.clear();
        bytes_ = 0;
    }
}

void SampleCache::Erase(std::unordered_map<uint64_t, Entry>::iterator it) {
    bytes_ -= it->second.samples.size() * sizeof(Color32) +
              it->second.rowStart.size() * sizeof(uint32_t) + it->second.key.size();
    entries_.erase(it);
}

void SampleCache::BeginFrame() {
    FrameDropped();
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();)
        if (it->second.lastFrame + 2 < frame_)
            Erase(it++);
        else
            ++it;
}

SampleRows SampleCache::Use(const TriangleSetup& s, uint64_t textureVersion) {
    if (!enabled_ || !s.fast || !s.textured || s.mask != MaskUse::None) return {};
    const size_t rows = static_cast<size_t>(s.maxY - s.minY + 1);
    const size_t columns = static_cast<size_t>(s.maxX - s.minX + 1);
    if (rows * columns > kMaxPixels) return {};
    std::vector<unsigned char> key = KeyOf(s);
    std::memcpy(key.data() + key.size() - sizeof textureVersion, &textureVersion,
                sizeof textureVersion);
    const uint64_t hash = Hash(key);
    auto it = entries_.find(hash);
    if (it != entries_.end()) {
        Entry& e = it->second;
        // Another key under the same hash, or being sampled by this frame.
        if (e.key != key || !e.filled) return {};
        e.lastFrame = frame_;
        ++hits_;
        return {e.samples.data(), e.rowStart.data(), false};
    }
    // The rows' spans, as drawing will find them.
    Entry e;
    e.rowStart.resize(rows + 1);
    uint32_t total = 0;
    TriangleRowSpans spans(s, s.minY);
    for (size_t r = 0; r < rows; ++r) {
        e.rowStart[r] = total;
        int xs, xe;
        if (spans.Next(xs, xe)) total += static_cast<uint32_t>(xe - xs + 1);
    }
    e.rowStart[rows] = total;
    const size_t size = total * sizeof(Color32) + e.rowStart.size() * sizeof(uint32_t) + key.size();
    if (bytes_ + size > budget_) return {};
    e.samples.resize(total);
    e.key = std::move(key);
    e.lastFrame = frame_;
    bytes_ += size;
    Entry& stored = entries_.emplace(hash, std::move(e)).first->second;
    pending_.push_back(hash);
    return {stored.samples.data(), stored.rowStart.data(), true};
}

void SampleCache::FrameDrawn() {
    for (uint64_t hash : pending_) {
        auto it = entries_.find(hash);
        if (it != entries_.end()) it->second.filled = true;
    }
    pending_.clear();
}

void SampleCache::FrameDropped() {
    for (uint64_t hash : pending_) {
        auto it = entries_.find(hash);
        if (it != entries_.end() && !it->second.filled) Erase(it);
    }
    pending_.clear();
}

}  // namespace engine
