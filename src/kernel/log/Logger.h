#pragma once

#include <string>
#include <vector>

#include "kernel/log/LogVO.h"

namespace kernel {

/// The log that every module writes to. Records wait until the shell module has made itself the anchor, and go
/// straight to it from then on. The logger also keeps the navigation history that a fatal report carries.
class Logger {
public:
    static Logger& instance();

    void log(LogLevelE level, LogSource source, std::string message, std::string stackTrace = {});

    /// Hands `anchor` the waiting records, oldest first, and every later one. Without one, they wait afresh.
    /// From here on the platform layer's warnings are logged too.
    void setup(const Callback<LogVO>& anchor);

    /// Each adds an entry to the history, marked with its kind unless the id already says it.
    static void addScreen(const std::string& id);
    static void addPopup(const std::string& id);
    static void addLoader(const std::string& id);
    static void addQuest(const std::string& id);
    static void addFlow(const std::string& id);

    /// The latest 64 entries, oldest first.
    static const std::vector<std::string>& history() { return instance().history_; }
    /// Whether the history has dropped an entry.
    static bool historyCapped() { return instance().historyCapped_; }

    /// Sees every record as it is made, anchored or not.
    static inline Event<LogVO> onRecord;

private:
    Callback<LogVO> anchor_;
    std::vector<LogVO> requested_;
    std::vector<std::string> history_;
    bool historyCapped_ = false;
};

}  // namespace kernel
