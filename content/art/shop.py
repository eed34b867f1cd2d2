"""The shop's tiles: the frame of a product, its name band, the red sticker of the best deal, and the pictures of the
currency packs and bundles."""
from style import at, badge, panel, rect, shaded, stroke

PACK_SIZE = 48
COIN = 20
STICKER = ('<path d="M11 1L13.5 4.5L17.5 3.5L18 7.5L21.5 9.5L19.5 13L21 17L17 17.5L15 21L11 19L7 21L5 17.5L1 17L2.5 13'
           'L0.5 9.5L4 7.5L4.5 3.5L8.5 4.5Z" fill="' + shaded("red") + '" ' + stroke() + '/>')


def coin_pile(count):
    """`count` coins stacked in a low pyramid, the bigger the pack the higher."""
    coins, row, placed = [], 0, 0
    while placed < count:
        in_row = max(1, 3 - row)
        for column in range(in_row):
            if placed == count:
                break
            x = (PACK_SIZE - in_row * COIN * 0.8) / 2 + column * COIN * 0.8
            y = PACK_SIZE - COIN - 2 - row * COIN * 0.55
            coins.append(at(x, y, badge(COIN, "yellow", "coin")))
            placed += 1
        row += 1
    return "".join(coins)


def build(out):
    out.sprite("hud/bkg/product_frame", 32, 32, panel(32, 32, radius=6), insets=9)
    out.sprite("hud/frg/product_band", 24, 15, rect(1, 1, 22, 13, 4, shaded("steel"), stroke()), insets=(6, 0, 6, 0))
    out.sprite("hud/frg/sticker_red", 22, 22, STICKER)
    for number in range(1, 7):
        out.sprite(f"hud/bundles/Coinspack_{number}", PACK_SIZE, PACK_SIZE, coin_pile(number))
    out.sprite("hud/icons/free", 24, 24, badge(24, "yellow", "coin"))
