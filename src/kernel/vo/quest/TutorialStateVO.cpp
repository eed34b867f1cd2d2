/*
 * Matches textual checks against the client's states. `TutorialStatesVO::has` splits the list of
 * checks and looks for a state that fulfils each, `fulfills` compares the state's name and splits
 * the conditions, and `meets` compares one field as text.
 */
#include "kernel/vo/quest/TutorialStateVO.h"

#include "kernel/log/Logger.h"

namespace kernel {
namespace {

// Gives each alternative of `Value` the spelling that a check uses. The comparison is textual, so
// an `int` of 3 meets "3" but not "03".
struct ToText {
    std::string operator()(bool value) const { return value ? "true" : "false"; }
    std::string operator()(int value) const { return std::to_string(value); }
    std::string operator()(double value) const { return numbers::toText(value); }
    std::string operator()(const std::string& value) const { return value; }
};

}  // namespace

bool TutorialStateVO::fulfills(const std::string& check) const {
    const auto parts = text::split(check, "|");
    // Unlike a malformed condition, a check without exactly one "|" fails, and nothing is logged.
    if (parts.size() != 2 || parts[0] != name()) return false;
    const auto conditions = text::split(parts[1], ",");
    return std::all_of(conditions.begin(), conditions.end(),
                       [&](const std::string& condition) { return meets(condition, check); });
}

std::string TutorialStateVO::name() const {
    return TutorialStateTypeE::enumToConfig(type) + ":" + id;
}

bool TutorialStateVO::meets(const std::string& condition, const std::string& check) const {
    const auto pair = text::split(condition, ":");
    if (pair.size() != 2) {
        Logger::instance().log(LogLevelE::WARNING, this, "Invalid state config '" + check + "'.");
        return true;
    }
    const Value* value = values.find(pair[0]);
    if (!value) {
        Logger::instance().log(
            LogLevelE::WARNING, this,
            fmt::format("State '{}' is missing the field '{}' to check its value.", name(), pair[0]));
        return true;
    }
    return std::visit(ToText(), *value) == pair[1];
}

bool TutorialStatesVO::has(const std::string& checks) const {
    for (const auto& check : text::split(checks, ";")) {
        const auto fulfilling = [&](const auto& state) { return state->fulfills(check); };
        // Different states may fulfil different checks, but one check is never spread over several
        // states. Without any states, every check fails.
        if (std::none_of(states.begin(), states.end(), fulfilling)) return false;
    }
    return true;
}

}  // namespace kernel
