#pragma once

#include <string>

#include "platform/core/core.h"

namespace runtime {
class SoundChannel;
}

namespace kernel {

/// Plays a file of the application package at once, before the asset and sound services are up. It takes the stored
/// volume of the holder named ("ambient", which loops, or "fx"), and plays on whether it is held or not.
class SimplePackedSound final : public virtual Object {
public:
    SimplePackedSound(const std::string& holder, const std::string& filePath);

    void stop();

private:
    Ref<runtime::SoundChannel> channel_;
};

}  // namespace kernel
