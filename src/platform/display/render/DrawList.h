#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/core.h"
#include "platform/display/Geometry.h"

namespace display {

class TexturePage;

/// A corner of a quad. The position is in pixels, the colour premultiplied RGBA bytes.
struct Vertex {
    float x, y, u, v;
    std::array<std::uint8_t, 4> color;
};

/// Top left, top right, bottom left, bottom right.
using QuadVertices = std::array<Vertex, 4>;

/// Folds a value into a running hash.
template <class Value>
std::uint64_t hashInto(std::uint64_t hash, const Value& value) {
    const std::string_view bytes(reinterpret_cast<const char*>(&value), sizeof value);
    return hash * 0x100000001B3 ^ std::hash<std::string_view>()(bytes);
}

/// The quads of one picture, gathered into as few draw calls as their overlaps allow. Filling it does no GPU work,
/// and filling it with as much again allocates nothing.
class DrawList {
public:
    /// Additive quads need no mode of their own: they are `Normal` ones whose colour has alpha 0.
    enum class Blending { Normal, Screen, Opaque };

    /// What the quads of one draw call have in common.
    struct State {
        /// Null for plain colour. A list is drawn in the turn in which it was filled, so the page is still there.
        TexturePage* page = nullptr;
        Blending blending = Blending::Normal;
        bool minified = false;
        Rect clip;

        bool operator==(const State&) const = default;
    };

    struct Batch {
        State state;
        Rect bounds;
        std::vector<QuadVertices> quads;
    };

    void clear() { batchCount_ = 0; }
    /// `bounds` are the quad's, within the clip.
    void add(const State& state, const QuadVertices& quad, const Rect& bounds);

    std::span<const Batch> batches() const { return {batches_.data(), batchCount_}; }
    bool isEmpty() const { return batchCount_ == 0; }
    Rect bounds() const;
    /// Whether the list is one upright rectangle of plain colour.
    bool isPlainRectangle() const;
    /// Equal for lists that draw the same picture.
    std::uint64_t signature() const;

private:
    Batch& batchFor(const State& state, const Rect& bounds);

    std::vector<Batch> batches_;
    std::size_t batchCount_ = 0;
};

}  // namespace display
