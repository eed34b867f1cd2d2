#pragma once

#include <string>
#include <vector>

#include "platform/mvc/Proxy.h"

namespace net {

/// The popups during which no tutorial or story may start.
class TutorialPreventionProxy final : public mvc::Proxy {
public:
    void popupOpened(const std::string& id) {
        if (!lists::contains(popups_, id)) popups_.push_back(id);
    }
    void popupClosed(const std::string& id) { lists::removeFirst(popups_, id); }
    bool isPopupOpen() const { return !popups_.empty(); }

private:
    void onRemove() override { popups_.clear(); }

    std::vector<std::string> popups_;
};

}  // namespace net
