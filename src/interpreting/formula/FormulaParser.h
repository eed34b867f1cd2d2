#pragma once

#include "interpreting/formula/FormulaVariable.h"

namespace interpreting {

/// Builds the tree of a formula's text, which is null for a text such as "()". Throws `std::invalid_argument` for a
/// malformed one.
Ref<IFormula> parseFormula(std::string_view formula, const FormulaVariables& variables);

}  // namespace interpreting
