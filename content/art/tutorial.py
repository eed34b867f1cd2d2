"""The tutorial's tapping hand: a gloved hand whose finger points at its top left corner, once lifted and once
pressed with a little flash under the fingertip."""

from style import at, circle, dark, halo, hex_of, light, stroke

# The hand is drawn in a box of 24 x 30 and shown at two thirds of that. The mini-games' tutorials place it at a
# point of a symbol or of their demonstration's middle, and at that size it stays above the description below; the
# tutorial's pointer scales it to its own width.
DRAWN_WIDTH, DRAWN_HEIGHT = 24, 30
SCALE = 2 / 3
WIDTH, HEIGHT = DRAWN_WIDTH * SCALE, DRAWN_HEIGHT * SCALE


def hand(pressed):
    glove = light("white", 0.2)
    drop = 1.2 if pressed else 0
    finger = (f'<path d="M3.5 {3 + drop}C3.5 0.8 7.5 0.8 7.5 {3 + drop}V{13 + drop}" fill="{glove}" '
              f'{stroke(width=1.1)}/>')
    palm = (f'<path d="M3.5 {11 + drop}V{20 + drop}C3.5 {26 + drop} 8 29 13 29C19 29 22 25 22 {19 + drop}'
            f'V{14 + drop}C22 {11.5 + drop} 18.5 {11.5 + drop} 18.5 {14 + drop}C18.5 {11 + drop} 15 {11 + drop} 15 '
            f'{13.5 + drop}C15 {10.5 + drop} 11.5 {10.5 + drop} 11.5 {13 + drop}C11.5 {10.5 + drop} 7.5 {10.5 + drop} '
            f'7.5 {13 + drop}V{3 + drop}" fill="{glove}" {stroke(width=1.1)}/>')
    cuff = (f'<path d="M7 27.5H20.5V30H7Z" fill="{hex_of("cyan")}" {stroke(width=1)}/>')
    shine = f'<path d="M5 {4 + drop}V{11 + drop}" stroke="#fff" stroke-width="1" opacity="0.8"/>'
    shade = f'<path d="M9 {22 + drop}C11 {25 + drop} 16 {25 + drop} 19 {22 + drop}" fill="none" ' \
            f'stroke="{dark("white", 0.3)}" stroke-width="0.9"/>'
    flash = (halo(5.5, 2.5, 5, "cyan", 0.9) + circle(5.5, 2.5, 1.2, "#fff")) if pressed else ""
    return flash + palm + finger + shine + shade + cuff


def build(out):
    out.sprite("hud/frg/hand1", WIDTH, HEIGHT, at(0, 0, hand(True), SCALE))
    out.sprite("hud/frg/hand2", WIDTH, HEIGHT, at(0, 0, hand(False), SCALE))
