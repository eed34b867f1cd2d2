#pragma once

namespace mvc {
class Actor;
}

namespace support {

/// One line of a module's command table: the message, whether it comes on the kernel scope or from the module itself,
/// and the class of the command that it runs.
struct CommandRow {
    enum Scope { MODULE, KERNEL };

    Scope scope;
    const char* message;
    const char* command;
};

/// Fails unless the message runs a command of that class on its scope, and none on the other.
void expectMapped(const mvc::Actor& module, const CommandRow& row);

}  // namespace support
