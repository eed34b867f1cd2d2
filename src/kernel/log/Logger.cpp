/*
 * Passes each record to the observers of `onRecord` first, then to the anchor, or into a queue
 * while there is none; `setup` drains that queue. Apart from this, the static add methods fill a
 * capped navigation history.
 */
#include "kernel/log/Logger.h"

#include "platform/runtime/Device.h"

namespace kernel {
namespace {

constexpr std::size_t HISTORY_LIMIT = 64;

const core::OnReset forgetLog([] { Logger::instance() = {}; });

std::string marked(const std::string& id, const std::string& prefix, std::string_view telltale) {
    // The test ignores case: as screens, "ShopScreen" stays as it is and "Shop" becomes
    // "screen:Shop".
    return text::contains(text::toLower(id), telltale) ? id : prefix + id;
}

}  // namespace

Logger& Logger::instance() {
    static Logger logger;
    return logger;
}

void Logger::log(LogLevelE level, LogSource source, std::string message, std::string stackTrace) {
    LogVO record(level, std::move(source), std::move(message), std::move(stackTrace));
    onRecord.emit(record);
    if (anchor_) {
        anchor_(record);
    } else {
        requested_.push_back(std::move(record));
    }
}

void Logger::setup(const Callback<LogVO>& anchor) {
    anchor_ = anchor.weak();
    runtime::device().warningOutput =
        unowned([this](const std::string& line) { log(LogLevelE::WARNING, "runtime", line); });
    // The queue is emptied before the loop, so a record logged while the anchor runs cannot change
    // the vector being walked.
    for (const auto& record : std::exchange(requested_, {})) anchor(record);
}

void Logger::addScreen(const std::string& id) {
    addFlow(marked(id, "screen:", "screen"));
}

void Logger::addPopup(const std::string& id) {
    addFlow(marked(id, "popup:", "popup"));
}

void Logger::addLoader(const std::string& id) {
    addFlow(marked(id, "loader:", "load"));
}

void Logger::addQuest(const std::string& id) {
    addFlow("quest:" + id);
}

void Logger::addFlow(const std::string& id) {
    Logger& logger = instance();
    logger.history_.push_back(id);
    if (logger.history_.size() <= HISTORY_LIMIT) return;
    // The 65th entry pushes out the oldest; the flag then stays set until a reset.
    logger.history_.erase(logger.history_.begin());
    logger.historyCapped_ = true;
}

}  // namespace kernel
