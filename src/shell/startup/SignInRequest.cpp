#include "shell/startup/SignInRequest.h"

#include "kernel/log/DebugUtils.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/startup/SplashBar.h"
#include "kernel/utils/Net.h"
#include "mobile/DynamicConfigProvider.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/EventLoop.h"
#include "shell/Shell.h"
#include "shell/startup/PlayerIdentity.h"
#include "shell/startup/StartupDialogs.h"
#include "shell/startup/StartupPlatform.h"
#include "shell/startup/StartupProgress.h"
#include "shell/startup/StartupStep.h"

namespace shell {
namespace {

using mobile::DynamicConfigProvider;

constexpr int SIGNED_IN_STATUS = 200;

/// What makes a completed sign-in reply no sign-in, if anything. The later calls reach the player only through the
/// cookie that this reply sets, so a reply without one, or with another status than the sign-in's, signs nobody in.
std::optional<std::string> signInFault(const runtime::Load& reply) {
    if (reply.status() != SIGNED_IN_STATUS) {
        return fmt::format("HTTP status {} where {} was expected", reply.status(), SIGNED_IN_STATUS);
    }
    if (reply.cookiesSet().empty()) return "the reply set no cookie";
    return std::nullopt;
}

std::string textLanguage() {
    const auto& chain = kernel::ResourceManager::getInstance().localeChain();
    return chain.empty() ? std::string("en") : text::split(chain.front(), "_").front();
}

bool isCountryCode(std::string_view code) {
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    return code.size() == 2 && std::ranges::all_of(code, isLetter);
}

/// The country that the server files the player under, for the flag beside the player's name: the region of the
/// device's first language ("GR" for "el-GR"). A device that names a language alone ("el") counts as being in the
/// country of the game's locale of that language, for the server has no other way to learn one.
std::string deviceCountry() {
    const auto& languages = runtime::device().preferredLanguages;
    if (languages.empty()) return {};
    const std::vector<std::string> parts = text::split(languages.front(), "-");
    if (parts.size() > 1) return isCountryCode(parts.back()) ? text::toUpper(parts.back()) : std::string();
    const std::string language = text::toLower(parts.front());
    for (const std::string& locale : kernel::ResourceManager::getInstance().locales()) {
        const std::vector<std::string> localeParts = text::split(locale, "_");
        if (localeParts.size() == 2 && localeParts.front() == language && isCountryCode(localeParts.back()))
            return text::toUpper(localeParts.back());
    }
    return {};
}

}  // namespace

SignInRequest::SignInRequest(Shell& shell, StartupProgress& progress, StartupDialogs& dialogs,
                             StartupPlatform& platform, std::string affiliate)
    : shell_(shell), progress_(progress), dialogs_(dialogs), platform_(platform), affiliate_(std::move(affiliate)) {}

void SignInRequest::send(const Identity& identity, const Callback<>& onSignedIn) {
    // The sequence that asks owns this request, so the request must not keep the sequence alive in turn.
    onSignedIn_ = onSignedIn.weak();
    reportStep(StartupStep::SignInAddress, "sign in with id");
    shell_->setLogin(identity.login);
    progress_->add(kernel::SplashBar::INIT_SIGN_IN_AMOUNT);

    const native::Player* player = identity.player ? &*identity.player : nullptr;
    const PlayerDetails details =
        player ? PlayerDetails{platform_->playerName(*player), player->iconUrl, player->imageUrl} : PlayerDetails{};
    request_ = runtime::HttpRequest{.url = address(identity.identifier, details)};
    sendKeptRequest();
}

std::string SignInRequest::address(const std::string& identifier, const PlayerDetails& player) {
    // Every value is encoded, so that none can change the request: the identifier is the player's only credential.
    std::string url = DynamicConfigProvider::getInstance().getString(
        "authUrl", {text::percentEncode(identifier), text::percentEncode(textLanguage())});
    const std::string country = deviceCountry();
    const std::pair<const char*, const std::string&> extras[] = {{"&name=", player.name},
                                                                 {"&iconURL=", player.iconUrl},
                                                                 {"&imageURL=", player.imageUrl},
                                                                 {"&country=", country}};
    for (const auto& [field, value] : extras) {
        if (!value.empty()) url += field + text::percentEncode(value);
    }
    return url + "&tO=" + std::to_string(runtime::utcOffset());
}

std::string SignInRequest::loggableAddress(const std::string& url) {
    const std::size_t scheme = url.find("://");
    const std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    return url.substr(0, hostEnd);
}

void SignInRequest::sendKeptRequest() {
    reportStep(StartupStep::SignInRequest, "sign in request");
    log("sign in to " + loggableAddress(request_->url));
    const auto load = make<runtime::Load>(*request_);
    progress_->follow(*load);
    load->onComplete = bind(this, &SignInRequest::answered);
    load->onFail = bind(this, &SignInRequest::failed);
    load->start();
}

void SignInRequest::failed(runtime::Load& load) {
    failedBecause(text::replaceAll(load.failure().text, request_->url, loggableAddress(request_->url)));
}

void SignInRequest::failedBecause(const std::string& reason) {
    reportStep(StartupStep::SignInAnswer, "sign in failed");
    dialogs_->showNetworkFailure("tokenServiceFailed", bind(this, &SignInRequest::sendKeptRequest));
    const std::vector<std::string> tokenParts =
        text::split(DynamicConfigProvider::getInstance().getString("tokenUrl"), ".");
    const std::string tokenService = tokenParts.size() > 1 ? tokenParts[1] : std::string();
    log("sign in to " + tokenService + " failed: " + reason);
}

void SignInRequest::answered(runtime::Load& load) {
    if (const std::optional<std::string> fault = signInFault(load)) {
        return failedBecause(loggableAddress(request_->url) + ": " + *fault);
    }
    if (kernel::INetTransmitter* transmitter = kernel::Net::transmitter()) transmitter->setHidden(false);
    log("construct client");
    reportStep(StartupStep::SignInAnswer, "sign in success");
    progress_->round();
    onSignedIn_();
}

void SignInRequest::log(const std::string& line) const {
    kernel::DebugUtils::addTimeLog(line, affiliate_);
}

}  // namespace shell
