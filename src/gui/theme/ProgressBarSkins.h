#pragma once

namespace controls {
class ProgressBar;
}

namespace gui {

/// The fills of the toolkit's progress bar; the bar itself gets no background from the theme. The game's own bar
/// widget draws its pictures itself.
class ProgressBarSkins {
public:
    static void skinGreen(controls::ProgressBar& bar);
    static void skinYellow(controls::ProgressBar& bar);
    static void skinRed(controls::ProgressBar& bar);
    static void skinEvolutionXp(controls::ProgressBar& bar);
    static void skinPrimeXp(controls::ProgressBar& bar);
    /// Shows only while the "monsterstuff" atlas is loaded.
    static void skinMonsterHealth(controls::ProgressBar& bar);
    static void skinTrainingPoints(controls::ProgressBar& bar);
    static void skinLockedTrainingPoints(controls::ProgressBar& bar);
};

}  // namespace gui
