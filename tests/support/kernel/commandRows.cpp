#include "support/kernel/commandRows.h"

#include <gtest/gtest.h>

#include "platform/mvc/Actor.h"

namespace support {

void expectMapped(const mvc::Actor& module, const CommandRow& row) {
    SCOPED_TRACE(row.message);
    const mvc::Message<> message{std::string(row.message)};
    const bool kernel = row.scope == CommandRow::KERNEL;
    const mvc::CommandClass* command = module.mappedCommand(kernel ? mvc::KERNEL_SCOPE : mvc::LOCAL, message);
    if (!command) return ADD_FAILURE() << "unmapped";
    EXPECT_EQ(core::className(*command->type), row.command);
    // A message of the module's own cannot be reached from outside, nor a kernel one from inside.
    EXPECT_EQ(module.mappedCommand(kernel ? mvc::LOCAL : mvc::KERNEL_SCOPE, message), nullptr);
}

}  // namespace support
