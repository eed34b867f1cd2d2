#pragma once

#include "interpreting/formula/IDispose.h"

namespace interpreting {

/// Anything with a numeric result: a whole formula, a variable or one node of a formula's tree. Truth values are
/// numbers too: 1 is true, 0 is false, and an operand counts as true unless it is 0 or NaN.
class IFormula : public virtual IDispose {
public:
    virtual double result() const = 0;

    /// The result as text; a whole formula also names its text and variables.
    virtual std::string toString() const { return numbers::toText(result()); }

    /// Drops the operands. A deep disposal also disposes them, variables shared with other formulas included.
    void dispose(bool deep = false) override = 0;
};

}  // namespace interpreting
