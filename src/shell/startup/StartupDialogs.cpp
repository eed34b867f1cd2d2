/*
 * Shows the start's alerts on the device, or writes their text to the trace where the device has
 * no dialogs. A localized text is split at "<br>" into title and message, and the open alert is
 * held in one shared member. Its closing handler clears that member and then hands control back
 * through the caller's callback.
 */
#include "shell/startup/StartupDialogs.h"

#include "kernel/resources/ResourceManager.h"
#include "platform/native/Dialogs.h"
#include "platform/native/system.h"
#include "platform/runtime/Device.h"

namespace shell {
namespace {

using kernel::localized;

/// "Title<br>line<br>line" as a title and its message.
std::pair<std::string, std::string> splitDialogText(const std::string& text) {
    // "Offline<br>Check the line<br>Try again" gives the title "Offline" and the message "Check
    // the line\nTry again".
    std::vector<std::string> parts = text::split(text, "<br>");
    const std::string title = parts.front();
    parts.erase(parts.begin());
    return {title, text::join(parts, "\n")};
}

}  // namespace

void StartupDialogs::offerUpdate(const Callback<int>& onClosed) {
    const auto [title, message] = splitDialogText(localized("startup", "updateRequired"));
    native::Dialogs& dialogs = *native::services().dialogs;
    if (!dialogs.isSupported()) return runtime::trace(title + "\n" + message);

    alert_ = make<native::Alert>();
    alert_->title = title;
    alert_->message = message;
    alert_->options = {{localized("startup", "buttonLabelUpdate"), native::Alert::OptionStyle::Positive},
                       {localized("startup", "buttonLabelNope"), native::Alert::OptionStyle::Negative}};
    alert_->onClosed.add(bind(this, [this, onClosed = onClosed.strong()](int option) {
        // Cleared before the callback runs, since the callback may open the next alert in the same
        // member.
        alert_ = nullptr;
        onClosed(option);
    }));
    dialogs.show(*alert_);
}

bool StartupDialogs::showNetworkFailure(const std::string& key, const Callback<>& retry) {
    std::string text = localized("startup", key);
    // A text without "<br>" has no title of its own, so the generic one goes in front; otherwise
    // the whole text would become the title.
    if (text::split(text, "<br>").size() < 2) text = localized("generic", "netPopupTitle") + "<br>" + text;
    const auto [title, message] = splitDialogText(text);
    native::Dialogs& dialogs = *native::services().dialogs;
    if (!dialogs.isSupported()) {
        runtime::trace(title + "\n" + message);
        return false;
    }
    alert_ = make<native::Alert>();
    alert_->title = title;
    alert_->message = message;
    // Retrying is the sole option, so the handler below takes no option number.
    alert_->cancelable = false;
    alert_->options = {{localized("generic", "buttonLabelRetry"), native::Alert::OptionStyle::Positive}};
    alert_->onClosed.add(bind(this, [this, retry = retry.strong()] {
        alert_ = nullptr;
        retry();
    }));
    dialogs.show(*alert_);
    return true;
}

void StartupDialogs::dismiss() {
    if (alert_) native::services().dialogs->dismiss(*alert_);
}

}  // namespace shell
