#pragma once

#include <variant>

#include "kernel/enums/PlayerEnums.h"
#include "platform/core/core.h"

namespace kernel {

/// One piece of the client's state, offered to the checks that decide whether a tutorial or a slide may show.
class TutorialStateVO final : public virtual Object {
public:
    using Value = std::variant<bool, int, double, std::string>;

    TutorialStateVO(TutorialStateTypeE stateType, std::string stateId) : type(stateType), id(std::move(stateId)) {}

    /// A check names a state and the values that it expects: "stage:1_1_3|stars:3,availableForPvp:true". A condition
    /// that is malformed or names an unknown field is logged and does not count.
    bool fulfills(const std::string& check) const;

    const TutorialStateTypeE type;
    const std::string id;
    OrderedMap<std::string, Value> values;

private:
    std::string name() const;
    bool meets(const std::string& condition, const std::string& check) const;
};

/// The states with which one request is answered.
class TutorialStatesVO final : public virtual Object {
public:
    explicit TutorialStatesVO(std::vector<Ref<TutorialStateVO>> answered) : states(std::move(answered)) {}

    /// Whether each of the ";"-separated checks is fulfilled by one of the states.
    bool has(const std::string& checks) const;

    const std::vector<Ref<TutorialStateVO>> states;
};

}  // namespace kernel
