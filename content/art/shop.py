"""The shop's tiles: the frame of a product, its name band and the red sticker of the best deal."""
from style import panel, rect, shaded, stroke


def build(out):
    out.sprite("hud/bkg/product_frame", 32, 32, panel(32, 32, radius=6), insets=9)
    out.sprite("hud/frg/product_band", 24, 15, rect(1, 1, 22, 13, 4, shaded("steel"), stroke()), insets=(6, 0, 6, 0))
    out.sprite("hud/frg/sticker_red", 22, 22,
               '<path d="M11 1L13.5 4.5L17.5 3.5L18 7.5L21.5 9.5L19.5 13L21 17L17 17.5L15 21L11 19L7 21L5 17.5L1 17L2.5 13'
               'L0.5 9.5L4 7.5L4.5 3.5L8.5 4.5Z" fill="' + shaded("red") + '" ' + stroke() + '/>')
