/*
 * Passes analysis events on to the native analytics service. Events and screens are put to
 * `reports` first, and events that go through may also enter the logger's flow history. Failures
 * while committing an event are traced and go no further, so they don't interrupt the caller.
 */
#include "kernel/analysis/AnalysisHook.h"

#include <fmt/format.h>

#include "kernel/analysis/Dudiz.h"
#include "kernel/analysis/hooks.h"
#include "kernel/log/Logger.h"
#include "platform/native/Analytics.h"
#include "platform/native/services.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/File.h"
#include "platform/runtime/Xml.h"

namespace kernel {
namespace {

constexpr auto BLACK_LIST = "data/xml/analysis.xml";

/// The event's parameter object, with the values under their names and nothing left of an earlier commit.
const runtime::Json& namedValues(const std::string& event, const analytics::Fields& fields) {
    runtime::Json& parameters = Dudiz::params(event);
    // A field without a value removes its name, because the parameter object is reused between
    // commits and could still hold the earlier value.
    for (const auto& [name, value] : fields) {
        if (value) {
            parameters.set(name, *value);
        } else {
            parameters.erase(name);
        }
    }
    return parameters;
}

}  // namespace

AnalysisHook::AnalysisHook() : service_(native::services().analytics) {
    const auto blackList = runtime::File::inPackage(BLACK_LIST).read();
    // Without the packaged list no event is entered as avoided.
    if (!blackList) return;
    for (const auto& avoid : runtime::Xml::parse(*blackList).children("avoid"))
        avoided_.insert(avoid.attribute("event"));
}

void AnalysisHook::unscrew(IAnalysis* previous) {
    // A previous `Peg` replays to this object before the base class takes over; for another type,
    // or null, the cast gives null and nothing is replayed.
    if (const auto* peg = dynamic_cast<Peg*>(previous)) peg->replayTo(*this);
    IAnalysis::unscrew(previous);
}

void AnalysisHook::commitFields(const std::string& event, const analytics::Fields& fields) {
    try {
        if (reports(event)) report(event, namedValues(event, fields));
    } catch (const std::exception& error) {
        runtime::trace(fmt::format("error at commit analysis event '{}': {}", event, error.what()));
    }
}

void AnalysisHook::commitParameters(const std::string& event, const runtime::Json& parameters) {
    try {
        if (reports(event)) report(event, parameters);
    } catch (const std::exception& error) {
        runtime::trace(fmt::format("error at commit impl analysis event '{}': {}", event, error.what()));
    }
}

// Screens and popups reach the same service call, but are put to `reports` under separate names.
void AnalysisHook::screen(const std::string& screenName, const std::string& className) {
    if (reports("screen")) service_->setCurrentScreen(screenName, className);
}

void AnalysisHook::popup(const std::string& screenName, const std::string& className) {
    if (reports("popup")) service_->setCurrentScreen(screenName, className);
}

// Depends only on the service being present, not on `reports`, and does nothing after
// `destructor`.
void AnalysisHook::setUserProperty(const std::string& name, const std::string& value) {
    if (service_) service_->setUserProperty(name, value);
}

void AnalysisHook::destructor() {
    service_.reset();
    avoided_.clear();
}

// Uses the service without a check, so callers ask `reports` first. If logging throws, the event
// doesn't enter the history either.
void AnalysisHook::report(const std::string& event, const runtime::Json& parameters) const {
    service_->logEvent(event, parameters);
    if (Dudiz::entersHistory(event)) Logger::addFlow(event + parameters.dump());
}

}  // namespace kernel
