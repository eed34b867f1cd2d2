#pragma once

#include "interpreting/formula/FormulaNodes.h"
#include "interpreting/formula/FormulaVariable.h"

namespace interpreting {

/// One part of a formula's text: a sign, a bracket, or the node of a value.
struct FormulaToken {
    enum class Kind { OPERATION, FUNCTION, OPEN, CLOSE, NUMBER, VARIABLE };

    Kind kind;
    const OperationSign* operation = nullptr;
    const FunctionSign* function = nullptr;
    Ref<IFormula> node = nullptr;
};

/// The text with one kind of bracket and blank, its superscripts written out, and in lower case.
std::string prepareFormulaText(std::string_view formula);

/// Cuts a prepared text into tokens, with a "*" wherever one is implied. Throws `std::invalid_argument` at a word
/// that means nothing.
std::vector<FormulaToken> scanFormula(const std::string& prepared, const FormulaVariables& variables);

}  // namespace interpreting
