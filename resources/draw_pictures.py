#!/usr/bin/env python3
"""Draws the user window's pictures as XPM files in this folder.

    python3 resources/draw_pictures.py

Shapes are sampled 4 x 4 per pixel; a pixel's coverage picks a shade between
the line colour and its lighter edge colour, since XPM has no partial
transparency. tests/user/PicturesTest.cpp holds the colours and places that
matter; keep both in step.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SUB = 4  # samples per pixel along each axis

DARK = (0x25, 0x25, 0x25)  # outlines
DARK_EDGE = (0x6F, 0x6F, 0x6F)  # their lightest anti-aliasing grey
LIGHT = (0xCC, 0xCC, 0xCC)  # outlines of what is missing or invalid
LIGHT_EDGE = (0xEE, 0xEE, 0xEE)
CARD = (0x30, 0x83, 0xFB)
CARD_RIM = (0xEE, 0xF4, 0xFF)  # near white
BARS = {1: (0xE1, 0x30, 0x30), 2: (0xE1, 0xDB, 0x30), 3: (0xE1, 0xDB, 0x30),
        4: (0x30, 0xE1, 0x4E), 5: (0x30, 0xE1, 0x4E)}

# Battery geometry (62 x 99): body, its wall, the terminal cap and the bars.
BODY = (8, 12, 54, 96)  # left, top, right, bottom (exclusive)
WALL = 4
BODY_RADIUS = 7
CAP = (22, 4, 40, 12)
BAR_LEFT, BAR_RIGHT = 15, 47
BAR_HEIGHT, BAR_GAP, BAR_BOTTOM = 12, 3, 89  # the lowest bar ends above row 89


def bar_rows(k):
    """Rows [top, bottom) of bar k, 0 the lowest."""
    bottom = BAR_BOTTOM - k * (BAR_HEIGHT + BAR_GAP)
    return bottom - BAR_HEIGHT, bottom


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def coverage(width, height, inside):
    """Fraction of each pixel's samples for which inside(x, y) holds."""
    cov = [[0.0] * width for _ in range(height)]
    for py in range(height):
        for px in range(width):
            n = 0
            for sy in range(SUB):
                for sx in range(SUB):
                    if inside(px + (sx + 0.5) / SUB, py + (sy + 0.5) / SUB):
                        n += 1
            cov[py][px] = n / (SUB * SUB)
    return cov


def shade(cov, core, edge, levels=4):
    """Full coverage is the core colour; partial coverage steps towards the
    edge colour; little coverage stays transparent."""
    out = []
    for row in cov:
        line = []
        for c in row:
            if c >= 0.999:
                line.append(core)
            elif c < 0.2:
                line.append(None)
            else:
                step = min(levels - 1, int((1.0 - c) * levels))
                line.append(mix(core, edge, (step + 1) / levels))
        out.append(line)
    return out


def in_round_rect(x, y, rect, r):
    left, top, right, bottom = rect
    if x < left or x >= right or y < top or y >= bottom:
        return False
    cx = min(max(x, left + r), right - r)
    cy = min(max(y, top + r), bottom - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def battery_outline(x, y):
    inner = (BODY[0] + WALL, BODY[1] + WALL, BODY[2] - WALL, BODY[3] - WALL)
    wall = in_round_rect(x, y, BODY, BODY_RADIUS) and not in_round_rect(
        x, y, inner, BODY_RADIUS - WALL + 1)
    cap = in_round_rect(x, y, (CAP[0], CAP[1], CAP[2], CAP[3] + 2), 2)
    return wall or cap


def near_segment(x, y, a, b, half):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= half * half


def write_xpm(name, pixels):
    height, width = len(pixels), len(pixels[0])
    colours = sorted({p for row in pixels for p in row if p is not None})
    symbols = ".XoO+@#$%&*=-;:>,<1234567890qwertyuipasdfghjklzxcvbnmMNBVCZASDFGHJKLPIUYTREWQ"
    assert len(colours) <= len(symbols)
    key = {c: symbols[i] for i, c in enumerate(colours)}
    lines = ['"%d %d %d 1",' % (width, height, len(colours) + 1), '"  c None",']
    lines += ['"%s c #%02X%02X%02X",' % (key[c], *c) for c in colours]
    rows = ['"' + "".join(" " if p is None else key[p] for p in row) + '"' for row in pixels]
    lines += [r + "," for r in rows[:-1]] + [rows[-1]]
    with open(os.path.join(HERE, name + ".xpm"), "w") as f:
        f.write("/* XPM */\nstatic const char* const %s_xpm[] = {\n" % name)
        f.write("\n".join(lines))
        f.write("\n};\n")


def battery(core, edge):
    return shade(coverage(62, 99, battery_outline), core, edge)


def charge(count):
    pixels = battery(DARK, DARK_EDGE)
    for k in range(count):
        top, bottom = bar_rows(k)
        colour = BARS[count]
        for y in range(top, bottom):
            for x in range(BAR_LEFT, BAR_RIGHT):
                rim = min(x - BAR_LEFT, BAR_RIGHT - 1 - x, y - top, bottom - 1 - y)
                corner = (x in (BAR_LEFT, BAR_RIGHT - 1)) and (y in (top, bottom - 1))
                pixels[y][x] = (mix(colour, (255, 255, 255), 0.55) if corner else
                                mix(colour, (255, 255, 255), 0.3) if rim == 0 else colour)
    return pixels


def struck_battery():
    inner = (BODY[0] + WALL + 3, BODY[1] + WALL + 3, BODY[2] - WALL - 3, BODY[3] - WALL - 3)

    def inside(x, y):
        return (battery_outline(x, y) or
                near_segment(x, y, (inner[0], inner[1]), (inner[2], inner[3]), 1.5) or
                near_segment(x, y, (inner[2], inner[1]), (inner[0], inner[3]), 1.5))
    return shade(coverage(62, 99, inside), LIGHT, LIGHT_EDGE)


# Memory card (74 x 99): the card, its cut corner and its slots.
CARD_RECT = (6, 2, 70, 97)
CARD_CUT = 22  # the top-left corner is cut along a 45 degree line this far in
CARD_SLOTS = [(30 + 8 * i, 6, 35 + 8 * i, 20) for i in range(5)]  # along the top edge
CARD_SIDE_SLOT = (10, 44, 16, 50)  # the small one at the left


def in_rect(x, y, r):
    return r[0] <= x < r[2] and r[1] <= y < r[3]


def card_inside(x, y):
    if not in_rect(x, y, CARD_RECT):
        return False
    if (x - CARD_RECT[0]) + (y - CARD_RECT[1]) < CARD_CUT:
        return False
    return not any(in_rect(x, y, s) for s in CARD_SLOTS + [CARD_SIDE_SLOT])


def memory_card():
    width, height = 74, 99
    cov = coverage(width, height, card_inside)
    solid = [[c >= 0.5 for c in row] for row in cov]
    pixels = []
    for y in range(height):
        line = []
        for x in range(width):
            if not solid[y][x]:
                line.append(None)
                continue
            # Distance (in pixels, up to 3) to the nearest pixel off the card.
            d = 3
            for dy in range(-2, 3):
                for dx in range(-2, 3):
                    yy, xx = y + dy, x + dx
                    off = not (0 <= yy < height and 0 <= xx < width) or not solid[yy][xx]
                    if off:
                        d = min(d, max(abs(dx), abs(dy)) - 1)
            line.append(CARD if d >= 2 else mix(CARD, CARD_RIM, 0.9 if d == 0 else 0.5))
        pixels.append(line)
    return pixels


# Heads (100 x 100): outlines of polar shapes around a centre.
def polar_outline(radius, cx, cy, half):
    """Pixels within `half` of the curve r = radius(phi), phi counted upward."""
    def inside(x, y):
        dx, dy = x - cx, cy - y
        rho = math.hypot(dx, dy)
        phi = math.atan2(dy, dx)
        r = radius(phi)
        # The radial gap, scaled to the distance across the curve; bounded
        # where the curve meets the centre.
        slope = (radius(phi + 1e-4) - radius(phi - 1e-4)) / 2e-4
        stretch = min(2.0, math.hypot(r, slope) / r) if r > 0 else 2.0
        return abs(rho - r) <= half * stretch
    return inside


def cardioid_shape():
    # Cusp at the centre, the broad side up: r = a (1 + sin phi).
    a = 30.0
    return polar_outline(lambda p: a * (1 + math.sin(p)), 50, 76, 1.6)


def head_cardioid():
    return shade(coverage(100, 100, cardioid_shape()), DARK, DARK_EDGE)


def head_rear_lobe():
    a = 58.0
    return shade(coverage(100, 100, polar_outline(
        lambda p: a * abs(0.3 + 0.7 * math.sin(p)), 50, 66, 1.6)), DARK, DARK_EDGE)


def head_circle():
    return shade(coverage(100, 100, polar_outline(lambda p: 40.0, 50, 50, 1.6)), DARK, DARK_EDGE)


def head_invalid():
    outline = cardioid_shape()

    def inside(x, y):
        return (outline(x, y) or near_segment(x, y, (34, 30), (66, 62), 1.6) or
                near_segment(x, y, (66, 30), (34, 62), 1.6))
    return shade(coverage(100, 100, inside), LIGHT, LIGHT_EDGE)


def main():
    write_xpm("battery", battery(DARK, DARK_EDGE))
    write_xpm("battery_struck", struck_battery())
    for n in range(6):
        write_xpm("charge_%d" % n, charge(n))
    write_xpm("memory_card", memory_card())
    write_xpm("head_cardioid", head_cardioid())
    write_xpm("head_rear_lobe", head_rear_lobe())
    write_xpm("head_circle", head_circle())
    write_xpm("head_invalid", head_invalid())


if __name__ == "__main__":
    main()
