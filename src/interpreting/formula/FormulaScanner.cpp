/*
 * Prepares a formula's text and cuts it into tokens. The text is split at blanks, then at the
 * signs in table order; what remains between them is read as values, the longest match first.
 * Values become nodes at once: numbers as fixed values, variables as the shared object itself, so
 * the tree sees later changes to them. Multiplications left out in the text are added while tokens
 * are appended.
 */
#include "interpreting/formula/FormulaScanner.h"

#include "platform/runtime/EventLoop.h"

namespace interpreting {
namespace {

using Kind = FormulaToken::Kind;
using Words = std::vector<std::string>;

constexpr double EULER = 2.718281828459045;

// The blanks around "pow" separate it from its neighbours: "x²" becomes "x pow 2 ".
constexpr std::pair<std::string_view, std::string_view> REWRITES[] = {
    {"[", "("}, {"{", "("}, {"]", ")"}, {"}", ")"}, {"\n", " "}, {"\t", " "}, {"²", " pow 2 "}, {"³", " pow 3 "}};

// Looked up before the variables, so a variable called "e" or "pi" is never reached.
constexpr std::pair<std::string_view, double> CONSTANTS[] = {{"pi", numbers::PI}, {"π", numbers::PI}, {"e", EULER},
                                                             {"euler", EULER},    {"true", 1},        {"false", 0}};

/// Every sign, in the order in which words are cut at them.
const OrderedMap<std::string_view, FormulaToken>& signs() {
    static const auto table = [] {
        OrderedMap<std::string_view, FormulaToken> tokens;
        for (const auto& entry : operationSigns())
            tokens.set(entry.sign, {.kind = Kind::OPERATION, .operation = &entry});
        tokens.set("(", {.kind = Kind::OPEN});
        tokens.set(")", {.kind = Kind::CLOSE});
        for (const auto& entry : functionSigns()) tokens.set(entry.sign, {.kind = Kind::FUNCTION, .function = &entry});
        return tokens;
    }();
    return table;
}

FormulaToken multiplication() {
    return *signs().find("*");
}

// Puts the sign back between the pieces and drops empty ones: "--" cut at "-" gives three empty
// pieces and thus two signs.
void appendCut(const std::string& word, std::string_view sign, Words& words) {
    bool first = true;
    for (auto& piece : text::split(word, sign)) {
        if (!std::exchange(first, false)) words.emplace_back(sign);
        if (!piece.empty()) words.push_back(std::move(piece));
    }
}

// A sign is cut out wherever it occurs, even inside a longer word, so a variable's name must not
// contain one: "maxhp" becomes "max" and "hp".
Words splitIntoWords(const std::string& prepared) {
    Words words = text::split(prepared, " ");
    std::erase(words, "");
    for (const auto& [sign, token] : signs()) {
        if (!text::contains(prepared, sign)) continue;
        for (const auto& word : std::exchange(words, {})) {
            // Finished signs stay whole; otherwise "<=" would be cut again at "<".
            if (signs().contains(word)) {
                words.push_back(word);
            } else {
                appendCut(word, sign, words);
            }
        }
    }
    return words;
}

std::optional<double> readNumber(std::string_view word) {
    for (const auto& [name, value] : CONSTANTS) {
        if (word == name) return value;
    }
    // Drawn once while reading and stored as a fixed value, so repeated evaluations of one formula
    // see the same number.
    if (word == "rand") return runtime::random();
    if (text::trim(word).empty()) return std::nullopt;
    const double number = numbers::fromText(word);
    return std::isnan(number) ? std::nullopt : std::optional(number);
}

std::optional<FormulaToken> readValue(std::string_view word, const FormulaVariables& variables) {
    if (const auto number = readNumber(word)) {
        return FormulaToken{.kind = Kind::NUMBER, .node = make<FormulaValue>(*number)};
    }
    // With duplicate names the first variable wins.
    for (const auto& variable : variables) {
        if (variable->reverence() == word) return FormulaToken{.kind = Kind::VARIABLE, .node = variable};
    }
    return std::nullopt;
}

// UTF-8 continuation bytes have the form 10xxxxxx; a cut in front of one would split a character
// such as "π".
bool startsCodePoint(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

/// Takes the longest value off the front of the word.
std::optional<FormulaToken> takeValue(std::string_view& word, const FormulaVariables& variables) {
    // Longest first, so "euler" is not taken for "e" followed by "uler". Without a match the word
    // is left as it was.
    for (std::size_t length = word.size(); length > 0; --length) {
        if (length < word.size() && !startsCodePoint(word[length])) continue;
        if (auto value = readValue(word.substr(0, length), variables)) {
            word.remove_prefix(length);
            return value;
        }
    }
    return std::nullopt;
}

// Variables are not covered: "2 (3)" multiplies, but "x (3)" gets no sign here.
bool impliesMultiplication(Kind first, Kind second) {
    if (first == Kind::CLOSE) return second == Kind::NUMBER || second == Kind::FUNCTION;
    return first == Kind::NUMBER && (second == Kind::OPEN || second == Kind::NUMBER);
}

void append(const FormulaToken& token, std::vector<FormulaToken>& tokens) {
    if (!tokens.empty() && impliesMultiplication(tokens.back().kind, token.kind)) tokens.push_back(multiplication());
    tokens.push_back(token);
}

}  // namespace

std::string prepareFormulaText(std::string_view formula) {
    std::string prepared(formula);
    for (const auto& [part, replacement] : REWRITES) prepared = text::replaceAll(prepared, part, replacement);
    return text::toLower(prepared);
}

std::vector<FormulaToken> scanFormula(const std::string& prepared, const FormulaVariables& variables) {
    std::vector<FormulaToken> tokens;
    for (const auto& word : splitIntoWords(prepared)) {
        if (const FormulaToken* sign = signs().find(word)) {
            append(*sign, tokens);
            continue;
        }
        for (std::string_view rest = word; !rest.empty();) {
            const auto value = takeValue(rest, variables);
            if (!value) {
                throw std::invalid_argument(fmt::format(
                    "The formula '{}' to interpret is invalid, because it contains unknown signs at part '{}'.",
                    prepared, rest));
            }
            append(*value, tokens);
            // Values run together in one word are multiplied whatever their kind: with a variable
            // x, "πx" becomes π, "*", x.
            if (!rest.empty()) append(multiplication(), tokens);
        }
    }
    return tokens;
}

}  // namespace interpreting
