#pragma once

namespace kernel {

/// How the progress bar of the start is shared out, in whole units: the shell's start fills the first five behind the
/// sign-in view, and the splash screen goes on from there to the total.
struct SplashBar {
    /// Rounded progress lands on multiples of 1 / ROUND_FACTOR.
    static inline unsigned ROUND_FACTOR = 2;

    // The shell's start, behind the sign-in view.
    static constexpr unsigned INIT_INITIAL_AMOUNT = 1;
    static constexpr unsigned INIT_SETUP_AMOUNT = 1;
    static constexpr unsigned INIT_VERSION_AMOUNT = 1;
    static constexpr unsigned INIT_SIGN_IN_AMOUNT = 1;
    static constexpr unsigned INIT_LOG_IN_AMOUNT = 1;
    static constexpr unsigned INIT_AMOUNT = 5;

    // The net module's start-up chain.
    static constexpr unsigned BOOTSTRAP_AMOUNT = 2;
    static constexpr unsigned STORIES_AMOUNT = 1;
    static constexpr unsigned DOWNLOAD_AMOUNT = 2;
    static constexpr unsigned UNIVERSE_CONFIG_AMOUNT = 1;
    static constexpr unsigned QUEST_CONFIG_AMOUNT = 1;
    static constexpr unsigned USER_CONFIG_AMOUNT = 2;
    static constexpr unsigned TUTORIALS_AMOUNT = 1;
    static constexpr unsigned PRE_COMBAT_AMOUNT = 10;

    /// A fight that runs while the splash is up, and what follows it.
    static constexpr unsigned COMBAT_AMOUNT = 7;
    static constexpr unsigned POST_COMBAT_AMOUNT = 3;
    static constexpr unsigned MAP_AMOUNT = 1;

    static constexpr unsigned TOTAL_AMOUNT = INIT_AMOUNT + PRE_COMBAT_AMOUNT + COMBAT_AMOUNT + POST_COMBAT_AMOUNT;
};

}  // namespace kernel
