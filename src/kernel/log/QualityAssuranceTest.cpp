#include "kernel/log/QualityAssuranceTest.h"

#include "platform/core/ResetList.h"

namespace kernel {
namespace {

const core::OnReset forgetEnvironment([] { QualityAssuranceTest::checkEnvironment({}); });

}  // namespace
}  // namespace kernel
