#include "platform/core/ResetList.h"

#include <vector>

#include "platform/core/Object.h"

namespace core {
namespace {

std::vector<void (*)()>& resets() {
    static std::vector<void (*)()> list;
    return list;
}

}  // namespace

OnReset::OnReset(void (*reset)()) {
    resets().push_back(reset);
}

void resetStatics() {
    // Twice, because the objects deleted by the first round may touch holders that it had already reset.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < resets().size(); ++i) resets()[i]();
        collectGarbage();
    }
}

}  // namespace core
