#pragma once

#include <string>

namespace kernel {

/// Reports how far the player has come in a tutorial or a story.
struct SetStepVO {
    static constexpr int FINISHED = -1;

    std::string id;
    /// The id of the slide now shown, or `FINISHED`.
    int step = 0;
};

}  // namespace kernel
