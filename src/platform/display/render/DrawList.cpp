/*
 * Gathers quads into batches of equal state, so that a batch can be drawn in one call. A new quad
 * searches back from the newest batch, and the bounds of the batches it passes decide how far it
 * may go. The filled list can then be asked for its extent, for its fitness as a plain clip, and
 * for a hash that shows whether it changed.
 */
#include "platform/display/render/DrawList.h"

#include "platform/display/render/TexturePage.h"

namespace display {

namespace {

/// How many batches a quad may jump back over to join one of its own kind.
constexpr std::size_t LOOK_BACK = 24;

}  // namespace

void DrawList::add(const State& state, const QuadVertices& quad, const Rect& bounds) {
    Batch& batch = batchFor(state, bounds);
    batch.bounds = batch.bounds.united(bounds);
    batch.quads.push_back(quad);
}

DrawList::Batch& DrawList::batchFor(const State& state, const Rect& bounds) {
    // Drawing a quad earlier changes nothing as long as it touches none of what it overtakes.
    for (std::size_t back = 1; back <= std::min(batchCount_, LOOK_BACK); ++back) {
        Batch& batch = batches_[batchCount_ - back];
        // Equal state is tested before overlap, since a quad may cover its own batch: it is
        // appended there and so still drawn after the quads it covers.
        if (batch.state == state) return batch;
        if (batch.bounds.intersects(bounds)) break;
    }

    // Clearing a list only resets the count, so a batch beyond it is taken over here with the
    // capacity of its quads.
    if (batchCount_ == batches_.size()) batches_.emplace_back();
    Batch& batch = batches_[batchCount_++];
    batch.state = state;
    batch.bounds = bounds;
    batch.quads.clear();
    return batch;
}

Rect DrawList::bounds() const {
    if (isEmpty()) return {};
    Rect all = batches_.front().bounds;
    for (const Batch& batch : batches()) all = all.united(batch.bounds);
    return all;
}

bool DrawList::isPlainRectangle() const {
    if (batchCount_ != 1) return false;
    const Batch& batch = batches_.front();
    const QuadVertices& quad = batch.quads.front();
    return !batch.state.page && batch.quads.size() == 1 && quad[0].y == quad[1].y && quad[0].x == quad[2].x;
}

std::uint64_t DrawList::signature() const {
    std::uint64_t hash = 0;
    for (const Batch& batch : batches()) {
        hash = hashInto(hash, batch.state.page ? batch.state.page->revision() : 0);
        hash = hashInto(hash, batch.state.blending);
        hash = hashInto(hash, batch.state.clip);
        for (const QuadVertices& quad : batch.quads) hash = hashInto(hash, quad);
    }
    return hash;
}

}  // namespace display
