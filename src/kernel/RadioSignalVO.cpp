/*
 * Gathers changes into one delayed announcement: the first change starts a timer, and further ones
 * are absorbed until `validate` runs.
 */
#include "kernel/RadioSignalVO.h"

namespace kernel {
namespace {

constexpr double COALESCING_DELAY_MS = 100;

}  // namespace

void RadioSignalVO::invalidate() {
    if (destructed_ || validationPending_) return;
    validationPending_ = true;
    validationTimeOut_ = runtime::setTimeout(bind(this, &RadioSignalVO::validate), COALESCING_DELAY_MS);
}

void RadioSignalVO::validateNowIfNeeded() {
    if (validationPending_) validate();
}

void RadioSignalVO::destructor() {
    destructed_ = true;
    cancelValidation();
    radio.dispose();
}

void RadioSignalVO::validate() {
    // Clearing the pending flag before observers run lets a change made by them schedule another
    // announcement.
    cancelValidation();
    if (!destructed_) radio.execute();
}

void RadioSignalVO::cancelValidation() {
    validationTimeOut_.cancel();
    validationPending_ = false;
}

}  // namespace kernel
