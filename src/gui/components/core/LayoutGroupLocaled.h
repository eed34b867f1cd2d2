#pragma once

#include "gui/toolkit.h"
#include "kernel/resources/ResourceManager.h"

namespace gui {

using kernel::localized;
using kernel::localizedCount;
using kernel::localizedFor;

/// Makes a control follow the locale bundles, from its initialisation until it is disposed.
template <class Base>
class Localised : public Base {
public:
    using Base::Base;

    void dispose() override {
        resourceManager().onChange.remove(bind(this, &Localised::localesChanged));
        Base::dispose();
    }

protected:
    static kernel::ResourceManager& resourceManager() { return kernel::ResourceManager::getInstance(); }

    void initialize() override {
        Base::initialize();
        resourceManager().onChange.add(bind(this, &Localised::localesChanged));
    }

    /// The language has changed, or a bundle has come or gone: time to read the texts again.
    virtual void localesChanged() {}
};

using LayoutGroupLocaled = Localised<LayoutGroup>;

}  // namespace gui
