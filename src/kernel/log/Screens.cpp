/*
 * Remembers the class name first seen for each screen and counts open popups, signalling when the
 * count leaves zero or a decrease ends there.
 */
#include "kernel/log/Screens.h"

namespace kernel {
namespace {

OrderedMap<std::string, std::string> screenClasses;
int openPopups = 0;

const core::OnReset forgetScreens([] {
    Screens::CURRENT = Screens::CURRENT_LOADER = Screens::CURRENT_QUEST = Popups::CURRENT = "";
    Popups::onOverlayChanged.dispose();
    screenClasses.clear();
    openPopups = 0;
});

}  // namespace

std::string Screens::getClass(const std::string& name, const Object* view) {
    if (view && !screenClasses.contains(name)) screenClasses.set(name, view->className());
    return screenClasses.get(name);
}

int Popups::amount() {
    return openPopups;
}

void Popups::adjustAmount(int add) {
    const bool firstOpened = openPopups == 0 && add > 0;
    // The clamp keeps the count from going negative: 1 adjusted by -2 becomes 0 and still signals
    // the last closing.
    openPopups = std::max(0, openPopups + add);
    const bool lastClosed = openPopups == 0 && add < 0;
    if (firstOpened || lastClosed) onOverlayChanged.execute();
}

}  // namespace kernel
