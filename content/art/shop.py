"""The shop's tiles: the frame of a product, its name band, the red sticker of the best deal, and the pictures of the
currency packs and bundles."""
from style import at, badge, rect, shaded, stroke

PACK_SIZE = 48
GEM = 18
# Gems of a row overlap: each stands this far from the one before it.
GEM_STEP = GEM * 0.8
# The best deal's ribbon: a red band with a swallowtail, which stretches to the text it carries.
RIBBON = ('<path d="M3 14H21V23L12 18.5L3 23Z" fill="' + shaded("red") + '" ' + stroke() + '/>'
          + rect(1, 1, 22, 15, 3, shaded("red"), stroke()))


def gem_pile(count):
    """`count` gems, each on the badge of the premium currency that the store packs sell, stacked in a low pyramid, the
    bigger the pack the higher."""
    gems, row, placed = [], 0, 0
    while placed < count:
        in_row = max(1, 3 - row)
        for column in range(in_row):
            if placed == count:
                break
            x = (PACK_SIZE - (in_row - 1) * GEM_STEP - GEM) / 2 + column * GEM_STEP
            y = PACK_SIZE - GEM - 2 - row * GEM * 0.55
            gems.append(at(x, y, badge(GEM, "gold", "gem")))
            placed += 1
        row += 1
    return "".join(gems)


def build(out):
    # The tile's inner field, between the frame and the price button.
    out.sprite("hud/bkg/shop_item_background", 24, 24, rect(0, 0, 24, 24, 4, shaded("navy"), 'fill-opacity="0.85"'),
               insets=7)
    out.sprite("hud/frg/shop_red_sticker", 24, 24, RIBBON, insets=(5, 4, 5, 8))
    # The store's packs sell gems; the game asks for their pictures by these names.
    for number in range(1, 7):
        out.sprite(f"hud/bundles/Coinspack_{number}", PACK_SIZE, PACK_SIZE, gem_pile(number))
    out.sprite("hud/icons/free", 24, 24, badge(24, "yellow", "coin"))
