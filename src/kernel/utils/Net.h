#pragma once

#include "kernel/interfaces/INetTransmitter.h"

namespace runtime {
class LoadQueue;
}
namespace trellisk {
struct Access;
}

namespace kernel {

/// Holds the network monitor.
struct Net {
    /// Null until the start-up has installed one.
    static INetTransmitter* transmitter();
    static void setTransmitterInstance(const trellisk::Access&, INetTransmitter* transmitter);

    /// The strictly serial queue that all server calls share, and that the monitor pauses and resumes.
    static runtime::LoadQueue& servicesQueue();
};

}  // namespace kernel
