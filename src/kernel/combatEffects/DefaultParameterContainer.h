#pragma once

#include <map>

#include "platform/core/core.h"

namespace runtime {
class Xml;
}

namespace kernel {

/// The named numbers that tune a formula, a condition or an effect action. A kind's constructor enters its
/// defaults, and the effect description overwrites them.
class DefaultParameterContainer : public virtual Object {
public:
    using Parameters = std::map<std::string, double, std::less<>>;

    void addDefault(const std::string& name, double value) { parameters_[name] = value; }
    /// 0 when the parameter is absent or not a number.
    double getDefault(std::string_view name) const;
    bool hasDefault(std::string_view name) const { return parameters_.contains(name); }

    /// Stores the "name=number" in the "attr" of each "param" child of the element.
    void addParameters(const runtime::Xml& element);

protected:
    explicit DefaultParameterContainer(Parameters defaults) : parameters_(std::move(defaults)) {}

    double alpha() const { return getDefault("α"); }
    double beta() const { return getDefault("β"); }

private:
    Parameters parameters_;
};

}  // namespace kernel
