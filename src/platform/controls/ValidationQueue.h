#pragma once

#include "platform/core/core.h"

namespace controls {

class Control;

/// The invalid controls of the stage. They are validated just before the stage is drawn, outermost first, because
/// laying out a parent validates its children anyway.
class ValidationQueue final : public virtual Object {
public:
    /// Ignores a control that is off the stage; it comes back when it enters.
    static void add(Control& control);

private:
    struct Entry {
        Weak<Control> control;
        int depth = 0;
    };

    void validateAll();
    void validatePending();

    std::vector<Entry> pending_;
};

}  // namespace controls
