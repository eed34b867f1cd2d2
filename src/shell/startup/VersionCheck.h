#pragma once

#include <string>

#include "platform/core/core.h"

namespace runtime {
class Load;
}

namespace shell {

class StartupDialogs;
class StartupPlatform;
class StartupProgress;

/// Asks the content server which version of the application may still play. A proper version goes on to the sign-in;
/// one too old is offered the store and goes no further; a failure offers to ask again.
class VersionCheck final : public core::Object {
public:
    VersionCheck(StartupProgress& progress, StartupDialogs& dialogs, StartupPlatform& platform, std::string appId,
                 std::string affiliate);

    void run(const Callback<>& onProper);

    /// The version file's lines against the application's version.
    static bool isUpdateNeeded(const std::string& versionFile, const std::string& affiliate,
                               const std::string& appVersion);

private:
    void request();
    void loaded(runtime::Load& load);
    void failed(runtime::Load& load);
    void updateOfferClosed(int option);

    Ref<StartupProgress> progress_;
    Ref<StartupDialogs> dialogs_;
    Ref<StartupPlatform> platform_;
    const std::string appId_;
    const std::string affiliate_;
    Callback<> onProper_;
};

}  // namespace shell
