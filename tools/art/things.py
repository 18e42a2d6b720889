"""Everything that stands in a room or in a paw, drawn in a 200 x 200 box with the floor at about y 180."""

import math

import creatures as cr
from svgkit import (circle, dark, edge, ellipse, gradient, group, heart, light, line, mix, path, poly, rect, soft,
                    sparkle, star)

DARK = "4A3630"
WOOD = "C98E5E"
WHITE = "FFFDF9"


def floor_shadow(w=70, y=184):
    return ellipse(100, y, w, 8, "4A3630", op=.1)


# --- Food and drink ----------------------------------------------------------------------------------------

def popcorn():
    return [path("M56 80 L144 80 L132 184 L68 184 Z", "FFFFFF", "E8D8D0", 5),
            *[path(f"M{x} 80 L{x + 16} 80 L{x + 13} 184 L{x + 2} 184 Z", "F07F8A") for x in (68, 100)],
            *[circle(x, y, 16, "FFF1C9", "F2D79A", 3) for x, y in [(66, 70), (92, 58), (120, 62), (142, 72), (104, 80),
                                                                  (80, 80), (128, 82)]]]


def cup(liquid, top_color="FFFFFF", straw="FF9AA8", boba=False, ice=False, lid=True):
    parts = [path("M60 60 L140 60 L128 184 L72 184 Z", "FFFFFF", "D8E4EA", 5, extra='fill-opacity="0.6"'),
             path("M64 84 L136 84 L127 180 L73 180 Z", liquid)]
    if boba:
        parts += [circle(x, y, 7, "4A3630") for x, y in [(84, 168), (100, 172), (116, 166), (92, 156), (110, 154)]]
    if ice:
        parts += [rect(76, 92, 22, 22, "FFFFFF", 4, op=.7), rect(104, 100, 22, 22, "FFFFFF", 4, op=.7)]
    parts += [line("M112 60 L126 14", straw, 10)]
    if lid:
        parts += [ellipse(100, 60, 44, 10, top_color, "D8E4EA", 4, op=.9)]
    return parts


def mug(color, drink="8A5A3C", steam=True):
    parts = [path("M140 96 Q176 96 172 128 Q168 156 136 150", "none", color, 12),
             rect(50, 80, 96, 100, color, 20, edge(color), 5), ellipse(98, 86, 42, 8, drink)]
    if steam:
        parts += [line("M80 60 Q70 46 82 34 Q92 22 82 10 M112 62 Q102 48 114 36", "D8CEC6", 5)]
    return parts


def tropical(glass="FFD3A8"):
    return [path("M50 70 Q50 150 100 160 Q150 150 150 70 Z", glass, edge(glass), 5),
            path("M58 84 Q62 144 100 150 Q138 144 142 84 Z", "FF9248"), rect(94, 158, 12, 20, "E8D8D0", 3),
            ellipse(100, 182, 34, 8, "E8D8D0"), line("M120 70 L150 20", "8FC8F4", 8),
            path("M60 40 Q90 10 120 40 Z", "FF7A85"), line("M90 34 L100 84", "A9745A", 4), circle(136, 76, 12, "FFE058")]


def sandwich():
    return [path("M30 150 L170 150 L100 50 Z", "F2C48D", "D9A066", 5), path("M36 142 L164 142 L158 132 L42 132 Z", "8CC97E"),
            path("M44 128 L156 128 L150 118 L50 118 Z", "F07F8A"), path("M52 116 L148 116 L142 106 L58 106 Z", "FFE058"),
            path("M30 150 L170 150 L168 166 L32 166 Z", "F2C48D", "D9A066", 5)]


def pretzel():
    return [path("M100 150 C40 180 20 100 60 70 C90 50 120 70 100 110 C80 70 110 50 140 70 C180 100 160 180 100 150 Z",
                 "none", "B8683A", 18),
            *[circle(x, y, 3, "FFFFFF") for x, y in [(58, 90), (140, 90), (80, 140), (122, 140), (100, 120)]]]


def book(color="8FB4EA"):
    return [rect(50, 40, 100, 136, color, 10, edge(color), 5), rect(58, 40, 12, 136, dark(color, .15)),
            rect(84, 70, 50, 30, "FFFDF9", 6), heart(109, 86, 9, "FF7A85"), rect(142, 50, 8, 118, "FFFDF9", 3)]


def phone():
    return [rect(62, 24, 76, 152, "5A4A46", 16, "3F322E", 5), rect(70, 38, 60, 118, "A9D4F5", 6),
            circle(100, 166, 5, "8C7A74"), heart(100, 96, 14, "FF7A85"), rect(84, 124, 32, 6, "FFFFFF", 3)]


def wand(kind):
    stick = {"0": ("FFD45C", "star"), "1": ("FF9AC4", "heart"), "2": ("A9745A", "crystal"), "3": ("4A3630", "tip")}[kind]
    parts = [line("M50 170 L130 70", stick[0] if kind != "0" else "C98E5E", 10)]
    if stick[1] == "star":
        parts += [star(138, 58, 34, "FFD45C", stroke="E8B33A", sw=4), sparkle(170, 110, 10, "FFE58A"),
                  sparkle(90, 40, 8, "FFE58A")]
    elif stick[1] == "heart":
        parts += [heart(140, 56, 30, "FF7A9E", stroke="E05A80", sw=4), sparkle(172, 100, 9, "FFFFFF")]
    elif stick[1] == "crystal":
        parts = [line("M40 184 L124 52", "A9745A", 12), path("M120 62 Q100 40 110 20 Q140 30 150 60 Q140 80 120 62 Z",
                                                               "none", "A9745A", 6),
                 poly([(130, 20), (148, 40), (136, 66), (118, 44)], "B39DDB", "8E7CD6", 4), sparkle(166, 30, 12, "C9B6E4")]
    else:
        parts += [line("M116 88 L136 62", "FFFFFF", 10), sparkle(150, 50, 10, "FFE58A")]
    return parts


def cane():
    return [path("M70 186 L70 60 Q70 20 104 20 Q138 20 138 56", "none", "8A5A3C", 14), circle(70, 186, 7, "D9A066"),
            rect(62, 60, 16, 10, "D9A066", 3)]


def sparkler():
    return [line("M60 184 L120 70", "8C857E", 6), line("M108 92 L124 62", "5A4A46", 8),
            star(128, 56, 30, "FFD45C", points=8, inner=.35), star(128, 56, 14, "FFFFFF", points=8, inner=.4),
            sparkle(168, 30, 9, "FFE58A"), sparkle(86, 30, 8, "FFE58A"), sparkle(170, 90, 7, "FFE58A")]


def pizza():
    return [path("M100 176 L30 50 Q100 20 170 50 Z", "FFD46B", "E8B33A", 5), path("M30 50 Q100 20 170 50 L162 64 Q100 38 "
                                                                                  "38 64 Z", "E5A052"),
            *[circle(x, y, 11, "E0525A") for x, y in [(86, 80), (116, 76), (100, 116), (80, 110), (112, 144)]],
            *[circle(x, y, 4, "6DBB5E") for x, y in [(100, 94), (124, 104), (92, 136)]]]


def teapot(color="A9CDF4"):
    return [path("M40 90 Q10 100 30 140 Q40 120 52 118", "none", color, 10), path("M150 110 Q180 90 178 64", "none", color, 10),
            ellipse(100, 130, 62, 50, color, edge(color), 5), ellipse(100, 80, 34, 10, dark(color, .1)), circle(100, 68, 9, dark(color, .1)),
            path("M64 130 Q100 150 136 130", "none", "FFFFFF", 6), floor_shadow(60)]


def teacup(color="FFC6CC"):
    return [ellipse(100, 168, 66, 12, "FFFFFF", "E8D8D0", 4), path("M132 116 Q166 116 160 140 Q154 156 132 150", "none", color, 9),
            path("M46 104 L154 104 Q150 168 100 168 Q50 168 46 104 Z", color, edge(color), 5), ellipse(100, 104, 54, 10, "C98E5E"),
            heart(100, 136, 10, "FFFFFF")]


def eggs():
    return [path("M20 130 L180 130 L168 176 L32 176 Z", "E8D2B4", "CFB38E", 5)] + [
        ellipse(x, 118, 18, 22, "FFF6EC" if i % 2 else "F2D3B4", "E3CDB8", 3) for i, x in enumerate([44, 82, 120, 158])]


def herbs():
    parts = []
    for x, c in [(52, "E5895A"), (100, "F09E6E"), (148, "E5895A")]:
        parts += [path(f"M{x - 22} 130 L{x + 22} 130 L{x + 16} 180 L{x - 16} 180 Z", c, edge(c), 4)]
        parts += [ellipse(x + dx, 110 + dy, 10, 16, "6DBB5E", op=1) for dx, dy in [(-10, 0), (8, -8), (0, -20), (12, 6)]]
    return parts


def candles():
    return [rect(40, 100, 36, 80, "FFF1C9", 8, "EBD9A8", 4), rect(84, 70, 36, 110, "FFE0E6", 8, "F2C4CF", 4),
            rect(128, 120, 36, 60, "E0EEFF", 8, "C4D6EE", 4)] + [
        path(f"M{x} {y} Q{x + 10} {y - 16} {x} {y - 30} Q{x - 10} {y - 16} {x} {y} Z", "FFB347") for x, y in
        [(58, 96), (102, 66), (146, 116)]] + [floor_shadow(70)]


def frame(picture, color=WOOD, w=130, h=110):
    x0, y0 = 100 - w / 2, 100 - h / 2
    return [rect(x0, y0, w, h, color, 8, edge(color), 5), rect(x0 + 12, y0 + 12, w - 24, h - 24, "FFF8EE", 4), *picture]


def art0():
    return frame([rect(62, 62, 76, 76, "A9D4F5", 4), path("M62 138 L90 96 L110 120 L122 104 L138 138 Z", "8CC97E"),
                  circle(118, 78, 9, "FFE058")])


def art1():
    return [line("M60 186 L90 40 M140 186 L110 40 M100 150 L100 186", "A9745A", 8),
            rect(44, 30, 112, 100, "FFFDF9", 6, "E8D8D0", 5), circle(80, 70, 20, "FF9AA8"), rect(100, 80, 40, 34, "8FB4EA", 4),
            path("M56 118 Q90 90 150 116", "none", "FFD45C", 8)]


def photobun():
    return frame([rect(62, 62, 76, 76, "FFE0E6", 4), ellipse(100, 118, 24, 22, "FFFFFF"), circle(100, 96, 18, "FFFFFF"),
                  ellipse(92, 74, 5, 14, "FFFFFF"), ellipse(108, 74, 5, 14, "FFFFFF"), circle(94, 96, 3, DARK),
                  circle(106, 96, 3, DARK)], "F2C48D")


def poster():
    return [rect(50, 24, 100, 150, "FFFDF9", 6, "E8D8D0", 5), rect(60, 34, 80, 100, "8FC8F4", 3),
            path("M60 134 L88 80 L104 106 L116 92 L140 134 Z", "7CC06A"), circle(118, 58, 10, "FFE058"),
            rect(66, 144, 68, 8, "C9C0B6", 4), rect(76, 158, 48, 6, "E0D6CC", 3), circle(100, 22, 6, "E0525A")]


def tissue():
    return [rect(36, 100, 128, 78, "A9D4F5", 14, "86AEDB", 5), ellipse(100, 104, 30, 8, "6F96CE"),
            path("M76 104 Q80 50 100 60 Q120 40 126 104 Z", "FFFFFF", "E0E6EE", 4), path("M48 150 Q100 130 152 150", "none",
                                                                                           "FFFFFF", 5)]


def picnic():
    parts = [path("M10 150 L50 110 L190 110 L170 170 L20 170 Z", "FFFFFF", "E8D8D0", 4)]
    for i in range(5):
        parts.append(path(f"M{22 + i * 32} 170 L{54 + i * 28} 110 L{66 + i * 28} 110 L{38 + i * 32} 170 Z", "F07F8A", op=.8))
    parts.append(path("M14 150 L186 136 L184 150 L16 162 Z", "F07F8A", op=.6))
    parts += [rect(90, 70, 70, 50, "D9A066", 8, "B8834E", 4), path("M100 72 Q125 40 150 72", "none", "B8834E", 6)]
    return parts


def plaque():
    return [rect(40, 30, 120, 140, "C98E5E", 14, "A9745A", 5), rect(54, 44, 92, 112, "FFE7A3", 8, "E8B33A", 4),
            circle(100, 88, 28, "FFD45C", "E8B33A", 4), star(100, 88, 18, "FFF1B8"),
            path("M84 112 L76 150 L92 140 L100 152 L100 114 Z", "FF7A85"), path("M116 112 L124 150 L108 140 L100 152 L100 "
                                                                                "114 Z", "E0525A"),
            rect(66, 126, 68, 8, "E8B33A", 4, op=.0)]


# --- Plants ------------------------------------------------------------------------------------------------

def pot(color="E5895A", w=44, top=126):
    return [path(f"M{100 - w} {top} L{100 + w} {top} L{100 + w - 10} 182 L{100 - w + 10} 182 Z", color, edge(color), 5),
            rect(100 - w - 6, top - 8, 2 * w + 12, 20, light(color, .15), 8, edge(color), 5)]


def potted_flowers(kind, petal, pot_color):
    stems = [(70, 60), (100, 40), (130, 64)]
    parts = [line(f"M{x} 126 Q{x + 4} {(y + 126) / 2} {x} {y}", "6DBB5E", 6) for x, y in stems]
    parts += [path(f"M{x} 110 Q{x + 24} 96 {x + 26} 80 Q{x + 4} 84 {x} 110 Z", "8CC97E") for x, _ in stems[::2]]
    for x, y in stems:
        if kind == "tulip":
            parts.append(path(f"M{x - 16} {y} Q{x - 18} {y + 26} {x} {y + 26} Q{x + 18} {y + 26} {x + 16} {y} L{x + 8} "
                              f"{y + 8} L{x} {y - 4} L{x - 8} {y + 8} Z", petal, edge(petal), 4))
        elif kind == "daisy":
            parts += [ellipse(x + 16 * math.cos(a), y + 16 * math.sin(a), 10, 6, petal, edge(petal), 2,
                              extra=f'transform="rotate({math.degrees(a):.0f} {x + 16 * math.cos(a):.1f} '
                                    f'{y + 16 * math.sin(a):.1f})"') for a in [i * math.pi / 4 for i in range(8)]]
            parts.append(circle(x, y, 9, "FFD45C"))
        elif kind == "rose":
            parts += [circle(x, y, 18, petal, edge(petal), 4), path(f"M{x - 9} {y} a9 9 0 1 1 9 9 a5 5 0 1 1 -4 -6", "none",
                                                                    dark(petal, .2), 3)]
        elif kind == "sunflower":
            parts += [star(x, y, 24, "FFD45C", points=10, inner=.6), circle(x, y, 11, "A9745A")]
        elif kind == "bell":
            parts += [path(f"M{x - 14} {y + 16} Q{x - 14} {y - 10} {x} {y - 12} Q{x + 14} {y - 10} {x + 14} {y + 16} "
                           f"L{x + 8} {y + 10} L{x} {y + 18} L{x - 8} {y + 10} Z", petal, edge(petal), 3)]
        else:  # round blossoms
            parts += [circle(x + 9 * math.cos(a), y + 9 * math.sin(a), 9, petal) for a in [i * 1.256 for i in range(5)]]
            parts.append(circle(x, y, 6, "FFF1B8"))
    return parts + pot(pot_color)


def flower_bed(petal, kind="round"):
    parts = [ellipse(100, 170, 84, 18, "A9745A", "8A5A3C", 4)]
    for i, x in enumerate([40, 70, 100, 130, 160]):
        y = 120 + (i % 2) * 16
        parts += [line(f"M{x} 170 L{x} {y}", "6DBB5E", 5), ellipse(x - 10, y + 30, 10, 5, "8CC97E")]
        if kind == "tulip":
            parts.append(path(f"M{x - 12} {y} Q{x - 12} {y + 20} {x} {y + 20} Q{x + 12} {y + 20} {x + 12} {y} L{x + 6} "
                              f"{y + 6} L{x} {y - 4} L{x - 6} {y + 6} Z", petal))
        else:
            parts += [circle(x + 8 * math.cos(a), y + 8 * math.sin(a), 8, petal) for a in [j * 1.256 for j in range(5)]]
            parts.append(circle(x, y, 5, "FFF1B8"))
    return parts


def potted_plant(kind, pot_color="E5895A"):
    g, gd = "7CC06A", "5FA050"
    if kind == "fern":
        leaves = [path(f"M100 126 Q{100 + 70 * math.cos(a):.0f} {126 - 70 * math.sin(a) - 20:.0f} "
                       f"{100 + 86 * math.cos(a):.0f} {126 - 86 * math.sin(a) + 10:.0f}", "none", g, 12)
                  for a in [0.4, 0.9, 1.57, 2.24, 2.74]]
    elif kind == "monstera":
        leaves = [path(f"M100 126 L{x} {y}", "none", gd, 5) for x, y in [(60, 60), (140, 56), (100, 40)]] + [
            ellipse(x, y, 30, 24, g, gd, 4) for x, y in [(60, 60), (140, 56), (100, 40)]] + [
            line(f"M{x - 14} {y} L{x + 4} {y - 4} M{x - 10} {y + 12} L{x + 8} {y + 4}", "FFFFFF", 4) for x, y in
            [(60, 60), (140, 56), (100, 40)]]
    elif kind == "snake":
        leaves = [path(f"M{x - 10} 126 Q{x - 14} {y + 40} {x} {y} Q{x + 14} {y + 40} {x + 10} 126 Z", g, gd, 4)
                  for x, y in [(76, 50), (100, 24), (124, 54)]] + [line("M100 120 V40", "C3F27E", 3)]
    elif kind == "succulent":
        leaves = [ellipse(100 + 30 * math.cos(a), 110 - 14 * math.sin(a), 22, 12, "9FD3C7", "7FB8AB", 3,
                          extra=f'transform="rotate({-math.degrees(a):.0f} {100 + 30 * math.cos(a):.1f} '
                                f'{110 - 14 * math.sin(a):.1f})"') for a in [i * math.pi / 3 for i in range(6)]] + [
            circle(100, 108, 14, "B6E3D6", "7FB8AB", 3)]
    elif kind == "tree":
        leaves = [line("M100 126 V70", "A9745A", 10), circle(100, 56, 46, g, gd, 5), circle(76, 70, 24, light(g, .1)),
                  circle(126, 50, 20, light(g, .15))]
    elif kind == "ivy":
        leaves = [path("M70 126 Q40 150 40 186", "none", gd, 4), path("M130 126 Q160 150 162 186", "none", gd, 4)] + [
            heart(x, y, 10, g) for x, y in [(44, 150), (40, 176), (158, 152), (162, 178), (80, 100), (120, 96), (100, 84)]]
    elif kind == "bamboo":
        leaves = [rect(x - 6, y, 12, 126 - y, "A7D99A", 4, "7CC06A", 3) for x, y in [(80, 40), (100, 20), (120, 50)]] + [
            ellipse(x + 14, y + 10, 16, 6, g) for x, y in [(80, 40), (100, 20), (120, 50)]]
    elif kind == "bush":
        leaves = [circle(x, y, 30, g, gd, 4) for x, y in [(70, 100), (130, 100), (100, 74)]] + [
            circle(x, y, 6, "FF7A85") for x, y in [(70, 90), (120, 80), (104, 110), (140, 104)]]
    else:  # palm
        leaves = [line("M100 126 V76", "A9745A", 8)] + [
            path(f"M100 76 Q{100 + 50 * math.cos(a):.0f} {76 - 50 * math.sin(a) - 10:.0f} {100 + 70 * math.cos(a):.0f} "
                 f"{76 - 60 * math.sin(a) + 30:.0f}", "none", g, 12) for a in [0.3, 1.0, 2.1, 2.8]]
    return leaves + pot(pot_color)


def cactus():
    return [rect(80, 40, 40, 96, "7CC06A", 20, "5FA050", 5), path("M80 100 Q50 100 50 70", "none", "7CC06A", 16),
            path("M120 90 Q150 90 150 64", "none", "7CC06A", 16), circle(100, 36, 10, "FF9AC4"),
            line("M92 60 v6 M108 80 v6 M94 106 v6", "C3F27E", 3)] + pot("E5895A", 40, 132)


def vase(color, shape):
    if shape == 0:
        body = [path("M70 90 Q40 140 70 180 L130 180 Q160 140 130 90 Q126 70 140 60 L60 60 Q74 70 70 90 Z", color,
                     edge(color), 5), path("M56 130 Q100 150 144 130", "none", "FFFFFF", 6)]
    else:
        body = [path("M80 60 L120 60 L124 100 Q150 120 140 180 L60 180 Q50 120 76 100 Z", color, edge(color), 5),
                circle(100, 140, 14, "FFFFFF", op=.6)]
    flowers = [line("M92 60 L80 24 M108 60 L124 28 M100 60 V14", "6DBB5E", 5), circle(80, 22, 12, "FF9AA8"),
               circle(124, 26, 12, "FFE058"), circle(100, 12, 12, "C9B6E4")]
    return flowers + body


# --- Holiday -------------------------------------------------------------------------------------------------

def christmastree():
    return [rect(90, 160, 20, 24, "A9745A", 3), poly([(100, 10), (150, 80), (50, 80)], "6DBB5E", "5FA050", 5),
            poly([(100, 50), (164, 130), (36, 130)], "6DBB5E", "5FA050", 5), poly([(100, 90), (178, 170), (22, 170)], "6DBB5E",
                                                                                    "5FA050", 5),
            star(100, 14, 16, "FFD45C", stroke="E8B33A", sw=3)] + [circle(x, y, 7, c) for x, y, c in
                                                                   [(84, 70, "E0525A"), (118, 104, "8FB4EA"), (70, 120, "FFD45C"),
                                                                    (130, 150, "E0525A"), (92, 150, "FF9AC4"), (60, 160, "8FB4EA")]]


def stocking():
    return [path("M70 30 L130 30 L130 120 Q130 170 80 176 Q40 176 40 150 Q40 130 70 122 Z", "E0525A", "B8404A", 5),
            rect(62, 22, 76, 30, "FFFFFF", 12, "E8D8D0", 4), path("M40 150 Q44 176 78 176 Q70 160 56 140 Z", "FFFFFF"),
            star(100, 90, 10, "FFD45C")]


def minitrees():
    parts = []
    for x, s, c in [(50, .8, "6DBB5E"), (150, .8, "8CC97E"), (100, 1.1, "5FA050")]:
        parts += [rect(x - 6, 170 - 10, 12, 18, "A9745A", 3), poly([(x, 170 - 130 * s), (x + 40 * s, 166), (x - 40 * s, 166)],
                                                                    c, dark(c, .1), 4), circle(x, 170 - 130 * s, 5, "FFFFFF")]
    return parts


def wreath():
    return [circle(100, 100, 62, "none", "5FA050", 34)] + [
        circle(100 + 62 * math.cos(a), 100 + 62 * math.sin(a), 7, "E0525A") for a in [i * 0.9 for i in range(7)]] + [
        path("M100 156 L76 186 L92 180 L100 164 L108 180 L124 186 Z", "E0525A"), circle(100, 158, 10, "E0525A")]


def pumpkins():
    return [ellipse(72, 140, 50, 38, "FF9248", "E5782E", 5), ellipse(72, 140, 22, 38, "FFA562", "E5782E", 3),
            rect(68, 94, 8, 14, "6DBB5E", 3), ellipse(140, 152, 38, 28, "FFB347", "E59A2E", 5), ellipse(140, 152, 16, 28, "FFC46A"),
            rect(136, 118, 7, 12, "6DBB5E", 3)]


# --- Furniture families ---------------------------------------------------------------------------------

def bed(frame_c, blanket, pillow="FFFFFF", pattern=None, headboard="round"):
    hb = (path("M20 150 L20 60 Q20 30 60 30 L140 30 Q180 30 180 60 L180 150 Z", frame_c, edge(frame_c), 5)
          if headboard == "round" else rect(20, 40, 160, 110, frame_c, 10, edge(frame_c), 5))
    parts = [hb, rect(14, 110, 172, 56, blanket, 16, edge(blanket), 5), rect(40, 78, 56, 34, pillow, 14, edge(pillow), 4),
             rect(104, 78, 56, 34, pillow, 14, edge(pillow), 4), rect(14, 120, 172, 10, light(blanket, .3), 4),
             rect(20, 160, 14, 24, dark(frame_c, .1), 4), rect(166, 160, 14, 24, dark(frame_c, .1), 4)]
    if pattern == "dots":
        parts += [circle(x, y, 6, light(blanket, .5)) for x, y in [(40, 146), (80, 152), (120, 144), (160, 150)]]
    elif pattern == "hearts":
        parts += [heart(x, 146, 8, light(blanket, .5)) for x in (50, 100, 150)]
    elif pattern == "stars":
        parts += [star(x, 148, 9, "FFF1B8") for x in (44, 84, 124, 164)]
    elif pattern == "stripes":
        parts += [rect(14, y, 172, 6, light(blanket, .45)) for y in (138, 152)]
    return parts


def curtain(color, pattern=None):
    parts = [rect(16, 22, 168, 10, "A9745A", 5)]
    for side in (0, 1):
        x = 24 if side == 0 else 116
        parts.append(path(f"M{x} 30 L{x + 60} 30 Q{x + 40 if side == 0 else x + 20} 110 {x + 56 if side == 0 else x + 4} 186 "
                          f"L{x if side == 0 else x + 60} 186 Z", color, edge(color), 5))
        parts.append(line(f"M{x + 20} 36 Q{x + 24} 110 {x + 20 if side == 0 else x + 36} 180", dark(color, .1), 4))
    parts.append(rect(84, 32, 32, 130, "A9D4F5", 4, op=.6))
    if pattern == "dots":
        parts += [circle(x, y, 5, "FFFFFF", op=.8) for x, y in [(40, 60), (60, 100), (44, 140), (140, 60), (156, 100), (146, 146)]]
    elif pattern == "stars":
        parts += [star(x, y, 7, "FFF1B8") for x, y in [(44, 70), (56, 130), (146, 70), (150, 130)]]
    elif pattern == "stripes":
        parts += [line(f"M{x} 36 V180", "FFFFFF", 4, op=.6) for x in (36, 66, 134, 164)]
    return parts


def drawer(color, knob="FFD45C", rows=3, legs=True):
    h = 130 / rows
    parts = [rect(30, 40, 140, 136, color, 12, edge(color), 5)]
    for i in range(rows):
        y = 48 + i * h
        parts += [rect(40, y, 120, h - 10, light(color, .15), 8, edge(color), 3), circle(100, y + (h - 10) / 2, 6, knob)]
    if legs:
        parts += [rect(40, 172, 12, 12, dark(color, .1), 3), rect(148, 172, 12, 12, dark(color, .1), 3)]
    return parts


def rug(colors, shape="oval", pattern=None):
    a, b = colors
    if shape == "oval":
        parts = [ellipse(100, 130, 92, 44, a, edge(a), 5), ellipse(100, 130, 66, 28, b)]
    elif shape == "round":
        parts = [ellipse(100, 130, 80, 50, a, edge(a), 5), ellipse(100, 130, 56, 34, b), ellipse(100, 130, 30, 18, a)]
    else:
        parts = [path("M30 90 L170 90 L190 170 L10 170 Z", a, edge(a), 5), path("M44 102 L156 102 L170 158 L30 158 Z", b)]
        parts += [line(f"M{x} 170 v10", dark(a, .1), 4) for x in range(20, 190, 16)]
    if pattern == "stripes":
        parts += [line(f"M{40 + i * 30} 112 L{30 + i * 34} 150", a, 6, op=.6) for i in range(5)]
    elif pattern == "dots":
        parts += [circle(x, y, 6, a) for x, y in [(70, 122), (100, 140), (130, 122), (84, 144), (118, 116)]]
    elif pattern == "hearts":
        parts.append(heart(100, 130, 16, a))
    elif pattern == "star":
        parts.append(star(100, 130, 18, "FFF1B8"))
    return parts


def lamp(shade, kind):
    if kind == "table":
        return [rect(82, 150, 36, 30, dark(shade, .2), 8), line("M100 150 V100", "A9745A", 6),
                path("M60 100 L140 100 L124 50 L76 50 Z", shade, edge(shade), 5), ellipse(100, 112, 40, 10, "FFF1B8", op=.6)]
    if kind == "floor":
        return [ellipse(100, 180, 34, 8, "8C7A74"), line("M100 180 V60", "8C7A74", 7),
                path("M64 64 L136 64 L122 20 L78 20 Z", shade, edge(shade), 5), ellipse(100, 70, 36, 8, "FFF1B8", op=.7)]
    if kind == "post":
        return [rect(84, 170, 32, 14, "5A4A46", 4), line("M100 170 V60", "5A4A46", 10), rect(74, 20, 52, 44, shade, 10, "5A4A46", 6),
                path("M70 24 L100 6 L130 24 Z", "5A4A46"), circle(100, 42, 12, "FFF1B8")]
    return [ellipse(60, 180, 34, 8, "8C7A74"), path("M60 180 V60 Q60 20 110 20 Q150 22 150 60", "none", "8C7A74", 7),
            path("M124 60 L176 60 Q170 92 150 92 Q130 92 124 60 Z", shade, edge(shade), 5), ellipse(150, 96, 16, 5, "FFF1B8")]


def bench(color, kind="park"):
    if kind == "bedroom":
        return [rect(20, 90, 160, 40, color, 16, edge(color), 5), rect(20, 80, 160, 20, light(color, .3), 10),
                rect(30, 126, 14, 54, "A9745A", 4), rect(156, 126, 14, 54, "A9745A", 4)]
    legs = [rect(30, 120, 12, 62, "5A4A46", 4), rect(158, 120, 12, 62, "5A4A46", 4)]
    if kind == "park":
        return legs + [rect(16, 50, 168, 16, color, 6, edge(color), 4), rect(16, 74, 168, 16, color, 6, edge(color), 4),
                       rect(10, 110, 180, 18, color, 6, edge(color), 4)]
    if kind == "stone":
        return [rect(30, 120, 30, 60, "B8B1AB", 6, "968E88", 4), rect(140, 120, 30, 60, "B8B1AB", 6, "968E88", 4),
                rect(14, 100, 172, 26, "CFCAC5", 10, "968E88", 5)]
    if kind == "swing":
        return [line("M40 10 V110 M160 10 V110", "A9745A", 4), rect(16, 4, 168, 12, "A9745A", 6),
                rect(24, 104, 152, 20, color, 8, edge(color), 4), rect(24, 70, 152, 30, light(color, .2), 10, edge(color), 4)]
    return legs + [path("M16 110 L16 60 Q100 30 184 60 L184 110 Z", color, edge(color), 5),
                   rect(10, 108, 180, 18, dark(color, .05), 6, edge(color), 4)]


def fence(color, kind):
    parts = [rect(6, 90, 188, 14, color, 4, edge(color), 3), rect(6, 140, 188, 14, color, 4, edge(color), 3)]
    if kind == "picket":
        parts += [path(f"M{x} 180 L{x} 60 L{x + 12} 44 L{x + 24} 60 L{x + 24} 180 Z", color, edge(color), 4)
                  for x in range(12, 180, 36)]
    elif kind == "rail":
        parts = [rect(x, 60, 18, 120, color, 6, edge(color), 4) for x in (16, 90, 166)] + [
            rect(6, y, 188, 14, color, 6, edge(color), 3) for y in (80, 130)]
    else:
        parts += [rect(x, 70, 16, 110, color, 8, edge(color), 4) for x in range(12, 190, 30)] + [
            circle(x + 8, 66, 9, "8CC97E") for x in range(12, 190, 60)]
    return parts


def tree(kind):
    if kind == 0:
        return [rect(88, 120, 24, 64, "A9745A", 6, "8A5A3C", 4), circle(100, 80, 64, "7CC06A", "5FA050", 5),
                circle(66, 92, 30, "8CC97E"), circle(128, 60, 26, "8CC97E")] + [circle(x, y, 8, "E0525A") for x, y in
                                                                                 [(80, 60), (126, 92), (100, 110), (60, 100)]]
    return [rect(88, 130, 24, 54, "A9745A", 6, "8A5A3C", 4), circle(100, 80, 62, "FFC6DA", "F2A3BF", 5),
            circle(70, 92, 28, "FFD3E2"), circle(130, 62, 24, "FFD3E2")] + [circle(x, y, 5, "FFFFFF") for x, y in
                                                                           [(80, 56), (120, 96), (100, 40), (140, 80)]]


def couch(color, kind=0):
    arm = 18 if kind != 2 else 24
    parts = [rect(20, 50, 160, 80, color, 24 if kind != 1 else 12, edge(color), 5),
             rect(10, 96, 180, 60, dark(color, .06), 18, edge(color), 5),
             rect(4, 80, arm + 16, 84, color, 14, edge(color), 5), rect(180 - arm, 80, arm + 16, 84, color, 14, edge(color), 5),
             rect(36, 100, 62, 34, light(color, .15), 12), rect(102, 100, 62, 34, light(color, .15), 12),
             rect(24, 160, 12, 20, "A9745A", 4), rect(164, 160, 12, 20, "A9745A", 4)]
    if kind == 1:
        parts += [circle(x, 80, 4, dark(color, .2)) for x in (60, 100, 140)]
    if kind == 2:
        parts += [rect(50, 62, 40, 36, "FFD45C", 12, "E8B33A", 3), rect(112, 62, 40, 36, "A9D4F5", 12, "86AEDB", 3)]
    return parts


def table(top, kind="wood"):
    if kind == "glass":
        return [ellipse(100, 90, 90, 26, "CFE8F7", "A9CDF4", 5, extra='fill-opacity="0.7"'), line("M60 100 L50 180 M140 100 "
                                                                                                   "L150 180", "B8C2CC", 6),
                ellipse(70, 84, 24, 6, "FFFFFF", op=.8)]
    if kind == "round":
        return [ellipse(100, 84, 86, 24, top, edge(top), 5), rect(92, 100, 16, 70, dark(top, .1), 4), ellipse(100, 178, 40, 8,
                                                                                                           dark(top, .1))]
    if kind == "low":
        return [rect(10, 110, 180, 24, top, 10, edge(top), 5), rect(24, 132, 14, 48, dark(top, .1), 4),
                rect(162, 132, 14, 48, dark(top, .1), 4), rect(40, 150, 120, 8, dark(top, .1), 4)]
    if kind == "desk":
        return [rect(10, 80, 180, 20, top, 8, edge(top), 5), rect(20, 98, 14, 84, dark(top, .1), 4),
                rect(120, 98, 60, 84, top, 8, edge(top), 5), rect(130, 110, 40, 24, light(top, .2), 6), circle(150, 122, 4, DARK),
                rect(130, 142, 40, 24, light(top, .2), 6), circle(150, 154, 4, DARK)]
    return [rect(10, 80, 180, 22, top, 10, edge(top), 5), rect(22, 100, 14, 82, dark(top, .1), 4),
            rect(164, 100, 14, 82, dark(top, .1), 4)]


def counter(top, body, knob="FFD45C"):
    return [rect(6, 70, 188, 22, top, 8, edge(top), 5), rect(14, 90, 172, 92, body, 8, edge(body), 5),
            rect(24, 102, 72, 70, light(body, .15), 6), rect(104, 102, 72, 70, light(body, .15), 6),
            circle(86, 136, 5, knob), circle(114, 136, 5, knob)]


def tv(kind):
    if kind == 0:
        return [rect(20, 30, 160, 110, "5A4A46", 14, "3F322E", 5), rect(32, 42, 136, 86, "A9D4F5", 8),
                path("M32 110 Q80 80 168 100 L168 128 L32 128 Z", "8CC97E", op=.8),
                rect(70, 140, 60, 14, "5A4A46", 4), rect(50, 152, 100, 10, "5A4A46", 5)]
    return [rect(10, 30, 180, 120, "4A3630", 10, "2E211D", 5), rect(20, 40, 160, 100, "6B5A8E", 4),
            circle(150, 66, 14, "FFF1B8"), star(60, 60, 7, "FFFFFF"), path("M20 140 L70 90 L110 120 L140 100 L180 140 Z",
                                                                            "5FA050"),
            rect(94, 150, 12, 20, "4A3630", 3), rect(60, 168, 80, 10, "4A3630", 5)]


def tvstand(color, kind):
    parts = [rect(10, 90, 180, 86, color, 10, edge(color), 5)]
    if kind == 0:
        parts += [rect(22, 104, 74, 60, light(color, .2), 6), rect(104, 104, 74, 60, light(color, .2), 6),
                  circle(90, 134, 4, DARK), circle(110, 134, 4, DARK)]
    else:
        parts += [rect(22, 104, 156, 24, light(color, .2), 6), rect(22, 136, 156, 28, dark(color, .1), 6)] + [
            rect(x, 140, 10, 20, c, 2) for x, c in [(40, "E0525A"), (54, "8FB4EA"), (68, "FFD45C"), (82, "8CC97E")]]
    return parts + [rect(20, 176, 14, 8, DARK, 3), rect(166, 176, 14, 8, DARK, 3)]


def piano(kind):
    if kind == 0:
        return [rect(20, 30, 160, 150, "5A4A46", 10, "3F322E", 5), rect(30, 44, 140, 50, "6B5A56", 6),
                rect(14, 100, 172, 30, "4A3630", 6), rect(20, 104, 160, 22, "FFFFFF", 3)] + [
            rect(x, 104, 8, 13, DARK, 2) for x in range(30, 176, 20)] + [rect(80, 40, 40, 30, "FFFDF9", 3)]
    return [path("M10 80 L130 80 Q190 80 190 130 L190 150 L10 150 Z", "4A3630", "2E211D", 5),
            path("M20 80 L140 20 L150 30 L40 84 Z", "5A4A46", "2E211D", 4), rect(10, 120, 90, 22, "FFFFFF", 3)] + [
        rect(x, 120, 6, 12, DARK, 2) for x in range(18, 96, 14)] + [rect(30, 150, 12, 34, "4A3630", 4),
                                                                    rect(160, 150, 12, 34, "4A3630", 4)]


THEME_PATTERNS = ["plain", "stripes", "dots", "checks", "stars", "hearts", "waves", "diamonds"]


def theme(wall, floor, pattern, accent=None, window=True):
    a = accent or dark(wall, .08)
    parts = [rect(10, 10, 180, 180, wall, 24), path("M10 136 L190 136 L190 166 Q190 190 166 190 L34 190 Q10 190 10 166 Z",
                                                     floor)]
    if pattern == "stripes":
        parts += [rect(x, 10 if x > 20 else 20, 12, 126 if x > 20 else 116, a) for x in range(26, 180, 28)]
    elif pattern == "dots":
        parts += [circle(x + (y // 30 % 2) * 14, y, 5, a) for x in range(30, 180, 28) for y in range(30, 130, 30)]
    elif pattern == "checks":
        parts += [rect(x, y, 18, 18, a) for x in range(20, 178, 36) for y in range(20, 130, 36)]
    elif pattern == "stars":
        parts += [star(x + (y // 34 % 2) * 18, y, 8, a) for x in range(32, 176, 40) for y in range(32, 130, 34)]
    elif pattern == "hearts":
        parts += [heart(x + (y // 34 % 2) * 18, y, 7, a) for x in range(32, 176, 40) for y in range(32, 130, 34)]
    elif pattern == "waves":
        parts += [line(f"M16 {y} q14 -10 28 0 t28 0 t28 0 t28 0 t28 0 t28 0", a, 5) for y in (40, 76, 112)]
    elif pattern == "diamonds":
        parts += [poly([(x, y - 12), (x + 10, y), (x, y + 12), (x - 10, y)], a) for x in range(30, 180, 32)
                  for y in range(34, 130, 34)]
    if window:
        parts += [rect(120, 34, 50, 60, "FFF8EE", 8), rect(126, 40, 38, 48, "A9D4F5", 4), line("M145 40 V88 M126 64 H164",
                                                                                             "FFF8EE", 4)]
    parts.append(rect(10, 130, 180, 8, dark(wall, .15)))
    return parts


def tiles(wall, floor, tile):
    parts = [rect(10, 10, 180, 180, wall, 24)] + [rect(x, y, 24, 24, tile, 4) for x in range(22, 176, 30)
                                                for y in range(22, 112, 30)]
    parts += [path("M10 130 L190 130 L190 166 Q190 190 166 190 L34 190 Q10 190 10 166 Z", floor)] + [
        line(f"M{x} 130 L{x - 10} 190", dark(floor, .1), 3) for x in range(40, 190, 36)]
    return parts


def garden_theme(snowy):
    if snowy:
        return [rect(10, 10, 180, 180, "C9DDF2", 24), circle(150, 46, 18, "FFFFFF"),
                path("M10 120 Q100 96 190 120 L190 166 Q190 190 166 190 L34 190 Q10 190 10 166 Z", "FFFFFF"),
                ] + [circle(x, y, 4, "FFFFFF") for x, y in [(40, 40), (80, 70), (120, 30), (60, 100), (170, 90), (100, 100)]]
    return [rect(10, 10, 180, 180, "FFD3A8", 24), circle(100, 110, 40, "FFB347"),
            path("M10 120 Q100 96 190 120 L190 166 Q190 190 166 190 L34 190 Q10 190 10 166 Z", "8CC97E"),
            path("M10 150 Q100 130 190 150 L190 166 Q190 190 166 190 L34 190 Q10 190 10 166 Z", "7CC06A")]


def window(night_sky, moon=True):
    parts = [rect(30, 20, 140, 160, "FFF8EE", 14, "E8D8D0", 5), rect(44, 34, 112, 132, night_sky, 6)]
    if moon:
        parts.append(path("M118 56 A22 22 0 1 0 138 92 A16 16 0 1 1 118 56 Z", "FFE9A8"))
    else:
        parts += [circle(80, 70, 14, "FFFFFF", op=.8)]
    parts += [star(x, y, 5, "FFF1B8") for x, y in [(64, 56), (80, 120), (130, 140), (104, 100), (60, 150)]]
    parts += [line("M100 34 V166 M44 100 H156", "FFF8EE", 6)]
    return parts
