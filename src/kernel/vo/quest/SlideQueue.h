#pragma once

#include <vector>

#include "platform/core/core.h"

namespace kernel {

/// The slides that a tutorial or a story still has to show.
template <class Slide>
class SlideQueue : public virtual Object {
public:
    using Slides = std::vector<Ref<Slide>>;

    void setup(Slides slides) {
        all_ = slides;
        slides_ = std::move(slides);
        initialized_ = true;
        lastStep_ = 0;
        for (const auto& slide : slides_) lastStep_ = std::max(lastStep_, slide->id);
    }

    /// `setup` has been called.
    bool initialized() const { return initialized_; }
    /// The largest slide id.
    int lastStep() const { return lastStep_; }
    /// Null when none is left.
    Slide* currentSlide() const { return slides_.empty() ? nullptr : slides_.front().get(); }

    /// Drops the current slide.
    void turnOver() {
        if (!slides_.empty()) slides_.erase(slides_.begin());
    }

    /// Back to the first slide, for a run that was broken off and is to start again.
    void rewind() { slides_ = all_; }

protected:
    const Slides& slides() const { return slides_; }

private:
    Slides slides_;
    Slides all_;
    bool initialized_ = false;
    int lastStep_ = 0;
};

}  // namespace kernel
