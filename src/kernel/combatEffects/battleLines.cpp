/*
 * Routes the lines of a fight to the shared battle log, as technical text or as text looked up in
 * the bundle.
 */
#include "kernel/combatEffects/battleLines.h"

#include "kernel/resources/ResourceManager.h"

namespace kernel::battleLines {

void technical(int side, const std::string& line) {
    BattleLog::instance().addToLog(line, side, BattleLog::TECHNICAL);
}

double figure(int side, const std::string& label, double value) {
    // Returning the value lets a calculation log a figure in the middle of an expression.
    technical(side, label + numbers::toText(value));
    return value;
}

void localized(int side, const std::string& key, const std::vector<std::string>& arguments) {
    BattleLog::instance().addToLog(textOf(key, arguments), side, BattleLog::READABLE);
}

std::string textOf(const std::string& key, const std::vector<std::string>& arguments) {
    return ResourceManager::getInstance().getString(BUNDLE, key, arguments);
}

}  // namespace kernel::battleLines
