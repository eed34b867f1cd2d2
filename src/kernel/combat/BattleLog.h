#pragma once

#include <string>
#include <vector>

#include "platform/core/core.h"

namespace kernel {

/// The readable account of the current fight. It goes along with error reports, and staff can copy it.
class BattleLog {
public:
    // Whom a line is about.
    static constexpr int PLAYER = -1;
    static constexpr int NEUTRAL = 0;
    static constexpr int OPPONENT = 1;

    // Whom it is for: the player, in the player's language, or a developer.
    static constexpr int READABLE = 0;
    static constexpr int TECHNICAL = 1;

    /// Takes the line, its side and its level.
    using Sink = Callback<std::string, int, int>;

    static BattleLog& instance();

    void addToLog(const std::string& line, int side, int level = READABLE);

    /// Attaches the sink, which first receives the lines that were logged without one.
    void addCallback(const Sink& sink);
    void killCallback() { sink_ = nullptr; }

    /// Forgets every line. The sink stays attached.
    void clean();

    /// Every line since the last `clean`, each after a line feed.
    const std::string& wholeText() const { return wholeText_; }

private:
    struct Entry {
        std::string line;
        int side;
        int level;
    };

    std::string wholeText_;
    Sink sink_;
    std::vector<Entry> waiting_;
};

}  // namespace kernel
