/*
 * Holds the run's analytics hook and the parameter objects that are filled by name. `hook` starts
 * with a buffering `Peg`, and `screwHook` later puts a successor in its place. A reset drops both
 * the hook and the objects.
 */
#include "kernel/analysis/Dudiz.h"

#include <map>

#include "kernel/analysis/hooks.h"

namespace kernel {
namespace {

constexpr std::string_view HISTORY[] = {Dudiz::CHEST_DECRYPT,   Dudiz::CHEST_OPEN, Dudiz::COMBAT_COMPLETE,
                                        Dudiz::COMBAT_START,    Dudiz::LEVEL_UP,   Dudiz::MONSTER_CONVERT,
                                        Dudiz::MONSTER_UPGRADE, Dudiz::PURCHASE,   Dudiz::SKIP,
                                        Dudiz::STORY,           Dudiz::TUTORIAL};

Ref<IAnalysis> currentHook;
std::map<std::string, runtime::Json> parameterObjects;

const core::OnReset forgetAnalysis([] {
    // The hook goes first, since a `Peg` keeps pointers into the parameter objects.
    currentHook.reset();
    parameterObjects.clear();
});

}  // namespace

IAnalysis& Dudiz::hook() {
    if (!currentHook) currentHook = make<Peg>();
    return *currentHook;
}

void Dudiz::screwHook(const trellisk::Access&, IAnalysis& analysis) {
    // Runs before the assignment, which lets go of the old hook and its buffer.
    analysis.unscrew(currentHook);
    currentHook = analysis;
}

runtime::Json& Dudiz::params(const std::string& name, bool dump) {
    // Map elements never move, so references handed out earlier survive new names.
    runtime::Json& parameters = parameterObjects[name];
    if (dump || parameters.isNull()) parameters = runtime::Json::object();
    return parameters;
}

bool Dudiz::entersHistory(const std::string& event) {
    return lists::contains(HISTORY, event);
}

}  // namespace kernel
