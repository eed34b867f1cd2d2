#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/Simulation.h"

namespace support {

/// The base of every test that needs the event loop, files or a static holder. See `Simulation` for what it offers.
class Fixture : public testing::Test, public Simulation {};

}  // namespace support
