#pragma once

#include <optional>

#include "platform/core/core.h"
#include "platform/runtime/Clock.h"

/// The steps that the event loop is made of, for what feeds it with outside events and for what drives it in tests.
namespace runtime::loop {

/// Something outside the thread's own timers that is asked for news in every turn. It is held weakly.
class Source : public virtual Object {
public:
    /// Delivers what has happened, without blocking, and returns whether anything had.
    virtual bool poll() = 0;
    /// Whether work is under way whose end somebody waits for.
    virtual bool busy() const = 0;
};

void addSource(Source& source);
/// Whether any source but `besides` is busy.
bool sourcesBusy(const Source* besides = nullptr);

/// Polls the sources, runs the timers that are due and deletes the objects let go of. Returns whether a source had
/// news.
bool turn();

/// Raises the frame event if its time has come and the application is active.
void frameIfDue();

/// In the clock's elapsed time.
std::optional<Clock::Duration> nextTimerDue();
Clock::Duration nextFrameDue();

/// Calls back, reporting an exception as an uncaught error so that the caller can go on with its other work.
void runGuarded(const Callback<>& callback);

}  // namespace runtime::loop
