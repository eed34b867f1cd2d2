/*
 * Holds one table of style functions for all themes, by the type of control and then by name.
 * Registering fills it, and apply looks up the control's kind and runs the functions that match
 * its names; a kind without registrations is left as it is.
 */
#include "platform/controls/Theme.h"

#include <typeindex>

namespace controls {

namespace {

using StyleProvider = std::map<std::string, std::function<void(Control&)>>;

std::map<std::type_index, StyleProvider> providers;
const core::OnReset forgetStyles([] { providers.clear(); });

bool applyStyle(const StyleProvider& provider, const std::string& name, Control& control) {
    const auto style = provider.find(name);
    if (style == provider.end()) return false;
    style->second(control);
    return true;
}

}  // namespace

void Theme::apply(const std::type_info& kind, const std::vector<std::string>& names, Control& control) {
    const auto provider = providers.find(kind);
    if (provider == providers.end()) return;
    bool styled = false;
    // applyStyle stands before the || so that it runs for every name; the other way round, the
    // first match would keep later names from being applied.
    for (const auto& name : names) styled = applyStyle(provider->second, name, control) || styled;
    if (!styled) applyStyle(provider->second, DEFAULT_NAME, control);
}

void Theme::registerStyle(const std::type_info& kind, const std::string& name, std::function<void(Control&)> style) {
    // Registering the same kind and name again replaces the earlier function.
    providers[kind][name] = std::move(style);
}

}  // namespace controls
