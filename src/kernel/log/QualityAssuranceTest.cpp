/*
 * Records whether the environment is exactly staging or testing; a reset passes an empty name,
 * which matches neither.
 */
#include "kernel/log/QualityAssuranceTest.h"

#include "platform/core/ResetList.h"

namespace kernel {
namespace {

const core::OnReset forgetEnvironment([] { QualityAssuranceTest::checkEnvironment({}); });

}  // namespace

void QualityAssuranceTest::checkEnvironment(std::string_view environment) {
    inTestEnvironment_ = environment == "staging" || environment == "testing";
}

}  // namespace kernel
