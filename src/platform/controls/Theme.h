#pragma once

#include <functional>
#include <typeinfo>

#include "platform/core/core.h"

namespace controls {

class Control;

/// Base of a theme: it registers, for each kind of control, a default style function and any number of named ones.
/// The registrations hold for every control from then on.
class Theme : public virtual Object {
public:
    /// Runs the function of each name that has one, in order, or else the kind's default.
    static void apply(const std::type_info& kind, const std::vector<std::string>& names, Control& control);

    /// `style` is called with a `Kind&`.
    template <class Kind, class Style>
    static void setStyle(const std::string& name, Style style) {
        registerStyle(typeid(Kind), name, [style](Control& control) { style(static_cast<Kind&>(control)); });
    }
    template <class Kind, class Style>
    static void setDefaultStyle(Style style) {
        setStyle<Kind>(DEFAULT_NAME, style);
    }

private:
    static constexpr auto DEFAULT_NAME = "";

    static void registerStyle(const std::type_info& kind, const std::string& name, std::function<void(Control&)> style);
};

}  // namespace controls
