/*
 * Reads named numbers from an effect description into a map, where a later entry replaces an
 * earlier one of the same name.
 */
#include "kernel/combatEffects/DefaultParameterContainer.h"

#include "platform/runtime/Xml.h"

namespace kernel {

double DefaultParameterContainer::getDefault(std::string_view name) const {
    const auto entry = parameters_.find(name);
    return entry == parameters_.end() || std::isnan(entry->second) ? 0 : entry->second;
}

void DefaultParameterContainer::addParameters(const runtime::Xml& element) {
    for (const auto& parameter : element.children("param")) {
        const auto pieces = text::split(parameter.attribute("attr"), "=");
        // "chance=0.25" stores 0.25. A name without "=" is entered too, so hasDefault reports it.
        addDefault(pieces[0], pieces.size() > 1 ? numbers::fromText(pieces[1]) : numbers::NOT_SET);
    }
}

}  // namespace kernel
