/*
 * Completes the start parameters once, in the constructor, and keeps the results in const members.
 * Everything that receives the record thus reads the same values.
 */
#include "kernel/vo/common/StartupVO.h"

#include "kernel/messages/KernelNotifications.h"

namespace kernel {

// Only an empty affiliate or locale gets a default; the environment and the opponent id are taken
// as they come. A slash is added to the API URL only if it lacks one, so an empty URL becomes "/".
StartupVO::StartupVO(Weak<Object> shell, const StartParameters& parameters, Ref<Object> scene,
                     Ref<IDownloadManager> downloadManager)
    : shell(shell),
      scene(std::move(scene)),
      downloadManager(std::move(downloadManager)),
      affiliate(parameters.affiliate.empty() ? "kavro" : parameters.affiliate),
      apiPath(parameters.apiUrl.ends_with('/') ? parameters.apiUrl : parameters.apiUrl + "/"),
      environment(parameters.environment),
      instantOpponentId(parameters.instantOpponent),
      userLocale(parameters.locale.empty() ? "en_US" : parameters.locale) {}

Message<StartupVO*> StartupVO::affiliateMessage() const {
    // The affiliate "ios" yields the prefix followed by "IOS".
    return Message<StartupVO*>(KernelNotifications::AFFILIATE_STARTUP_PREFIX + text::toUpper(affiliate));
}

}  // namespace kernel
