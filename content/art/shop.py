"""The shop's tiles: the frame of a product, its name band, the red sticker of the best deal, and the pictures of the
currency packs and bundles."""
from style import at, badge, rect, shaded, stroke

PACK_SIZE = 48
COIN = 18
# Coins of a row overlap: each stands this far from the one before it.
COIN_STEP = COIN * 0.8
# The best deal's ribbon: a red band with a swallowtail, which stretches to the text it carries.
RIBBON = ('<path d="M3 14H21V23L12 18.5L3 23Z" fill="' + shaded("red") + '" ' + stroke() + '/>'
          + rect(1, 1, 22, 15, 3, shaded("red"), stroke()))


def coin_pile(count):
    """`count` coins stacked in a low pyramid, the bigger the pack the higher."""
    coins, row, placed = [], 0, 0
    while placed < count:
        in_row = max(1, 3 - row)
        for column in range(in_row):
            if placed == count:
                break
            x = (PACK_SIZE - (in_row - 1) * COIN_STEP - COIN) / 2 + column * COIN_STEP
            y = PACK_SIZE - COIN - 2 - row * COIN * 0.55
            coins.append(at(x, y, badge(COIN, "yellow", "coin")))
            placed += 1
        row += 1
    return "".join(coins)


def build(out):
    # The tile's inner field, between the frame and the price button.
    out.sprite("hud/bkg/shop_item_background", 24, 24, rect(0, 0, 24, 24, 4, shaded("navy"), 'fill-opacity="0.85"'),
               insets=7)
    out.sprite("hud/frg/shop_red_sticker", 24, 24, RIBBON, insets=(5, 4, 5, 8))
    for number in range(1, 7):
        out.sprite(f"hud/bundles/Coinspack_{number}", PACK_SIZE, PACK_SIZE, coin_pile(number))
    out.sprite("hud/icons/free", 24, 24, badge(24, "yellow", "coin"))
