"""The settings popup: the plate behind the player's id, the language list's halves and the sign-in badge."""
from style import badge, panel


def build(out):
    out.sprite("hud/bkg/settings_id_background", 40, 24, panel(40, 24, edge="steel", radius=5), insets=8)
    # The language list opens over the sound section: its halves hide what lies below them.
    out.sprite("hud/bkg/dropdown_left", 24, 24, panel(24, 24, radius=4, opacity=1), insets=7)
    out.sprite("hud/bkg/dropdown_right", 24, 24, panel(24, 24, edge="steel", radius=4, opacity=1), insets=7)
    out.sprite("hud/icons/playcenter_android", 18, 18, badge(18, "green", "person"))
