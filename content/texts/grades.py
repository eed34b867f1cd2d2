"""The grades of a mini-game over the player's monster: the same words as on the game's clock.

When a mini-game ends, its clock shows the grade ("ui" miniGameResult_1 to _5) while the same grade floats over the
monster as a fight's text ("ui" combatInfo_8 to _12). Both are on the screen at once, so they are one set of words:
the grades are written once, in minigames.txt, and the floating texts are copied from them here."""

GRADES = 5
# The floating text of the first grade; the others follow it in order.
FIRST_FLOATING_TEXT = 8


def build(out):
    texts = out.texts()
    for grade in range(1, GRADES + 1):
        words = texts.get(("ui", f"miniGameResult_{grade}"))
        if words is None:
            raise ValueError(f"content/texts/minigames.txt has no ui/miniGameResult_{grade}, the words of a grade "
                             f"that the fight's floating text combatInfo_{FIRST_FLOATING_TEXT + grade - 1} shows too")
        out.text("ui", f"combatInfo_{FIRST_FLOATING_TEXT + grade - 1}", *words,
                 where=out.places().get(("ui", f"miniGameResult_{grade}")))
