#pragma once

#include <string>
#include <vector>

#include "kernel/RadioSignalVO.h"

namespace kernel {

class ITitle : public virtual Object {
public:
    virtual std::string title() const = 0;
};

class ITitleDescription : public virtual ITitle {
public:
    virtual std::string description() const = 0;
};

/// An observable record whose title comes from a locale bundle. It is looked up at every read, so it follows the
/// language, and is empty when the bundle lacks it.
class TitleVO : public RadioSignalVO, public virtual ITitle {
public:
    std::string title() const final;

    virtual std::string bundleName() const = 0;
    /// The record's id within its bundle: the title's key is "title_" and this id, or "title" without one.
    virtual std::string resourceId() const { return {}; }
    /// The values of the texts' placeholders.
    virtual std::vector<std::string> resourceData() const { return {}; }
    /// The counts that pick the texts' plural forms, one for each counted placeholder; none for texts with one form.
    virtual std::vector<double> resourceCounts() const { return {}; }

protected:
    std::string lookUp(const std::string& kind) const;
};

/// A titled record that also has a description, under "description_" and its resource id.
class TitleDescriptionVO : public TitleVO, public virtual ITitleDescription {
public:
    std::string description() const final;
};

}  // namespace kernel
