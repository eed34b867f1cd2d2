#pragma once

#include "support/journey/Game.h"
#include "support/journey/Place.h"
#include "support/kernel/KernelFixture.h"

namespace support {

/// The base of the journeys, which play the whole client against the dev server. Besides an unexpected warning or
/// error in the log, a journey fails on a missing texture, text or sound, on a logout that it did not ask for
/// (`game.logouts`), and on a loader lock still held at its end.
class Journey : public KernelFixture {
protected:
    Journey();
    void TearDown() override;

    TestServer server{*this};
    Game game{*this, server};
};

/// A journey played at each of its places: in a window of the place's shape, in the place's language.
class PlacedJourney : public Journey, public testing::WithParamInterface<Place> {
protected:
    PlacedJourney();
};

}  // namespace support
