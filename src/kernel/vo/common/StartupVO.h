#pragma once

#include <string>

#include "platform/mvc/Message.h"

namespace kernel {

class IDownloadManager;

/// What the sign-in hands to the shell.
struct StartParameters {
    std::string affiliate;
    std::string apiUrl;
    std::string environment;
    std::string locale;
    std::string instantOpponent = {};
};

/// The start parameters, completed by their defaults, as every module receives them.
class StartupVO final : public virtual Object {
public:
    StartupVO(Weak<Object> shell, const StartParameters& parameters, Ref<Object> scene,
              Ref<IDownloadManager> downloadManager);

    /// The message with which each module starts what is particular to the affiliate.
    Message<StartupVO*> affiliateMessage() const;
    bool isMobile() const { return affiliate == "android" || affiliate == "ios"; }

    /// The display root and the 3D scene, whose classes only the GUI and the engine know.
    const Weak<Object> shell;
    const Ref<Object> scene;
    const Ref<IDownloadManager> downloadManager;

    const std::string affiliate;
    /// Always ends in "/".
    const std::string apiPath;
    const std::string environment;
    const std::string instantOpponentId;
    const std::string userLocale;
};

}  // namespace kernel
