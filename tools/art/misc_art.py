"""Moods, the cleaning clicker's dirt, tools and puff, the level furniture and the splash."""

import math

from svgkit import (circle, dark, edge, ellipse, group, heart, light, line, path, poly, rect, sparkle, star)

DARK = "4A3630"

# --- Moods: a round face each, in the mood's colour --------------------------------------------------------

MOOD_COLORS = {"best": "FFD54F", "good": "AED581", "okay": "E0D6CC", "bad": "FFB74D", "awful": "E57373",
               "cool": "4FC3F7", "crying": "90CAF9", "love": "F48FB1", "sleepy": "B39DDB", "worried": "BCAAA4",
               "angry": "EF5350", "nervous": "FFCC80", "dizzy": "CE93D8", "annoyed": "FF8A65", "sick": "9CCC65"}


def _dots(r=6):
    return [circle(36, 44, r, DARK), circle(64, 44, r, DARK)]


def _z(x, y, s):
    return line(f"M{x} {y} h{s} l{-s} {s} h{s}", DARK, 3)


MOOD_FEATURES = {
    "best": [line("M28 44 Q36 34 44 44 M56 44 Q64 34 72 44", DARK, 4), path("M30 58 Q50 84 70 58 Z", "C0566B"),
             sparkle(84, 18, 8, "FFFFFF")],
    "good": _dots() + [line("M34 62 Q50 74 66 62", DARK, 4)],
    "okay": _dots() + [line("M36 66 H64", DARK, 4)],
    "bad": _dots() + [line("M36 70 Q50 62 64 70", DARK, 4)],
    "awful": [line("M28 40 L42 46 M72 40 L58 46", DARK, 4), *_dots(5), path("M32 76 Q50 56 68 76 Z", "8A3A44"),
              path("M70 54 Q74 64 70 68 Q66 64 70 54 Z", "A9D4F5")],
    "cool": [path("M22 38 H78 Q78 56 64 56 Q54 56 52 44 H48 Q46 56 36 56 Q22 56 22 38 Z", DARK),
             line("M38 66 Q54 72 64 62", DARK, 4)],
    "crying": _dots(5) + [line("M38 70 Q50 62 62 70", DARK, 4), path("M30 50 Q26 66 30 84", "none", "5FA8E8", 6),
                          path("M70 50 Q74 66 70 84", "none", "5FA8E8", 6)],
    "love": [heart(36, 44, 10, "E0525A"), heart(64, 44, 10, "E0525A"), line("M36 62 Q50 74 64 62", DARK, 4)],
    "sleepy": [line("M28 46 Q36 52 44 46 M56 46 Q64 52 72 46", DARK, 4), ellipse(50, 68, 6, 5, DARK), _z(70, 10, 10),
               _z(84, 24, 7)],
    "worried": [line("M28 36 L42 32 M72 36 L58 32", DARK, 4), *_dots(5), line("M36 68 q7 -6 14 0 t14 0", DARK, 4)],
    "angry": [line("M26 32 L44 42 M74 32 L56 42", DARK, 5), *_dots(5), line("M36 70 Q50 60 64 70", DARK, 4)],
    "nervous": _dots(5) + [line("M32 66 l6 -5 l6 5 l6 -5 l6 5 l6 -5 l6 5", DARK, 3),
                           path("M80 24 Q88 38 80 42 Q72 38 80 24 Z", "A9D4F5")],
    "dizzy": [line("M36 44 m-8 0 a8 8 0 1 1 8 8 a5 5 0 1 1 -4 -6 M64 44 m-8 0 a8 8 0 1 1 8 8 a5 5 0 1 1 -4 -6", DARK, 3),
              ellipse(50, 68, 8, 6, DARK)],
    "annoyed": [line("M28 42 H44 M56 42 H72", DARK, 4), circle(38, 47, 4, DARK), circle(66, 47, 4, DARK),
                line("M40 68 H62 L66 64", DARK, 4)],
    "sick": [line("M28 46 Q36 42 44 46 M56 46 Q64 42 72 46", DARK, 4), line("M36 68 q7 -6 14 0 t14 0", "4A6E34", 4),
             path("M22 22 Q34 4 56 10 Q60 24 44 30 Q28 34 22 22 Z", "A9D4F5", "86AEDB", 3),
             path("M74 50 Q80 62 74 66 Q68 62 74 50 Z", "A9D4F5")],
}


def mood(name):
    c = MOOD_COLORS[name]
    return [circle(50, 50, 44, c, edge(c), 4), ellipse(36, 28, 12, 7, light(c, .5), op=.7)] + MOOD_FEATURES[name] + (
        [ellipse(26, 58, 7, 4, "FF8FA0", op=.6), ellipse(74, 58, 7, 4, "FF8FA0", op=.6)]
        if name in ("best", "good", "love", "okay") else [])


# --- Cleaning: dirt (130 x 90), tools (100 x 100), the puff (220 x 220) -------------------------------------

DIRT = {
    "dust": [ellipse(65, 52, 46, 28, "B8B1AB", "968E88", 4), circle(40, 40, 14, "CFCAC5"), circle(86, 38, 12, "CFCAC5"),
             circle(55, 50, 4, DARK), circle(75, 50, 4, DARK), line("M20 60 l-10 4 M110 58 l12 2 M30 30 l-8 -8", "968E88", 3)],
    "paper": [path("M34 70 L28 36 L52 20 L84 28 L104 24 L100 60 L76 76 Z", "FFFDF9", "D8CEC6", 4),
              line("M40 40 L60 50 L84 36 M52 64 L70 52 L92 56", "D8CEC6", 3)],
    "sock": [path("M30 20 L66 20 L66 50 Q66 76 40 76 Q16 76 18 60 Q20 48 36 48 Z", "A9CDF4", "86AEDB", 4),
             rect(28, 16, 40, 12, "FFFFFF", 4), circle(90, 64, 10, "B8B1AB", op=.7), circle(106, 54, 6, "B8B1AB", op=.7)],
    "crumbs": [circle(x, y, r, c) for x, y, r, c in [(30, 60, 6, "E5A052"), (52, 46, 8, "D9A066"), (74, 62, 5, "E5A052"),
                                                     (96, 48, 7, "C98E5E"), (62, 70, 4, "D9A066"), (108, 66, 5, "E5A052"),
                                                     (40, 36, 4, "C98E5E")]],
    "weeds": [path(f"M{x} 80 Q{x - 10} 50 {x - 16} 30 M{x} 80 Q{x + 4} 44 {x + 14} 24", "none", "6DBB5E", 6)
              for x in (30, 66, 100)] + [ellipse(65, 82, 56, 8, "A9745A", op=.6)],
    "leaves": [path("M20 60 Q20 30 50 30 Q50 60 20 60 Z", "E58F2E"), path("M60 70 Q60 40 92 40 Q92 70 60 70 Z", "FFB347"),
               path("M86 40 Q90 14 116 18 Q112 44 86 40 Z", "D9604F"), line("M20 60 L50 30 M60 70 L92 40 M86 40 L116 18",
                                                                           "8A5A3C", 2)],
    "mud": [path("M14 60 Q20 30 56 36 Q80 20 106 36 Q126 50 112 70 Q70 86 30 76 Q10 72 14 60 Z", "8A5A3C", "6B4C3B", 4),
            circle(46, 50, 6, "A9745A"), circle(88, 46, 5, "A9745A"), circle(118, 24, 6, "8A5A3C")],
    "twigs": [line("M16 70 L110 40 M50 58 L60 34 M80 48 L100 64 M30 40 L70 76", "A9745A", 6)],
    "spill": [path("M20 54 Q14 30 44 30 Q64 14 90 28 Q120 30 112 56 Q108 76 70 72 Q30 80 20 54 Z", "FFB347", op=.8),
              ellipse(50, 44, 10, 5, "FFFFFF", op=.6)],
    "plate": [ellipse(65, 50, 56, 32, "FFFFFF", "D8CEC6", 4), ellipse(65, 50, 36, 20, "F4F0EC"),
              circle(54, 46, 8, "E5A052"), circle(76, 54, 6, "E0525A"), line("M100 20 L120 60", "B8B1AB", 5)],
    "peel": [path("M64 50 Q40 20 20 40 Q40 44 52 56 Q30 70 36 86 Q52 70 64 60 Q80 78 100 74 Q84 60 74 50 Q100 36 96 20 Q76 "
                  "30 64 50 Z", "FFE058", "E8C24A", 4), circle(64, 52, 6, "A9745A")],
    "wrapper": [path("M30 36 L90 30 L100 60 L40 66 Z", "FF9AA8", "F27A8E", 4), path("M30 36 L14 26 L20 52 L40 66", "FFC6CC"),
                path("M90 30 L110 20 L116 50 L100 60", "FFC6CC"), line("M50 48 H80", "FFFFFF", 4)],
    "stain": [ellipse(64, 50, 50, 28, "C98E5E", op=.55), ellipse(40, 30, 12, 8, "C98E5E", op=.5),
              ellipse(100, 70, 10, 6, "C98E5E", op=.5)],
}

ROOM_DIRT = [["dust", "paper", "sock", "crumbs"], ["weeds", "leaves", "mud", "twigs"],
             ["spill", "crumbs", "plate", "peel"], ["dust", "wrapper", "stain", "crumbs"]]

TOOLS = {
    "bin": [path("M24 30 L76 30 L70 90 L30 90 Z", "8FB4EA", "6F96CE", 4), rect(18, 20, 64, 12, "A9CDF4", 6, "6F96CE", 3),
            rect(42, 12, 16, 10, "6F96CE", 4), line("M40 42 L42 80 M50 42 V80 M60 42 L58 80", "6F96CE", 3)],
    "duster": [line("M72 94 L50 50", "A9745A", 8), rect(42, 44, 16, 14, "E8B33A", 4,
                                                         extra='transform="rotate(-27 50 51)"'),
               *[ellipse(50, 24, 9, 24, c, edge(c), 2, extra=f'transform="rotate({a} 50 48)"')
                 for a, c in [(-60, "C9B6E4"), (-30, "FF9AC4"), (0, "FFB3CF"), (30, "FF9AC4"), (60, "C9B6E4")]]],
    "scrub": [rect(18, 44, 64, 34, "FFD45C", 12, "E8B33A", 4), rect(18, 30, 64, 18, "8CC97E", 8, "6DA85F", 3),
              circle(30, 20, 7, "FFFFFF", "D8E4EA", 2), circle(46, 14, 5, "FFFFFF", "D8E4EA", 2),
              circle(70, 18, 8, "FFFFFF", "D8E4EA", 2)],
    "trashbag": [path("M26 48 Q14 90 50 92 Q86 90 74 48 Q68 36 50 36 Q32 36 26 48 Z", "5A4A46", "3F322E", 4),
                 path("M40 36 L34 16 L50 28 L66 16 L60 36 Z", "5A4A46", "3F322E", 3), line("M36 60 Q44 70 40 82", "8C7A74", 3)],
    "rake": [line("M50 92 L50 36", "A9745A", 7), rect(20, 22, 60, 10, "B8B1AB", 4)] + [
        line(f"M{x} 30 V12", "B8B1AB", 4) for x in (24, 36, 50, 64, 76)],
    "shovel": [line("M50 10 V52", "A9745A", 7), rect(38, 6, 24, 8, "A9745A", 4),
               path("M30 52 L70 52 L66 80 Q50 96 34 80 Z", "B8B1AB", "968E88", 4)],
    "seedbag": [path("M26 30 L74 30 L80 90 L20 90 Z", "E8C7A0", "C9A57E", 4), path("M26 30 L36 16 L64 16 L74 30 Z", "D9B896"),
                circle(50, 60, 14, "8CC97E"), path("M50 72 V52 Q40 48 42 40 Q52 42 50 52", "none", "5FA050", 3)] + [
        ellipse(x, 94, 3, 2, "A9745A") for x in (40, 56, 66)],
    "spray": [rect(30, 40, 40, 54, "9FD3C7", 10, "7FB8AB", 4), rect(38, 24, 24, 18, "FFFFFF", 4, "D8CEC6", 3),
              path("M62 26 L82 22 L80 34 L62 34 Z", "FFFFFF", "D8CEC6", 3), circle(90, 20, 3, "A9D4F5"),
              circle(94, 30, 3, "A9D4F5"), circle(88, 10, 2, "A9D4F5"), rect(36, 58, 28, 20, "FFFFFF", 6, op=.7)],
}


def poof():
    puffs = [(110, 110, 64), (62, 96, 40), (158, 96, 42), (80, 150, 40), (142, 150, 42), (110, 64, 40)]
    return ([circle(x, y, r, "FFFFFF", "EDE4DC", 5) for x, y, r in puffs]
            + [circle(x, y, r - 8, "FFFFFF") for x, y, r in puffs]
            + [sparkle(x, y, r, "FFD45C") for x, y, r in [(30, 40, 16), (196, 50, 14), (190, 190, 12), (24, 180, 10)]])


# --- Level furniture (200 x 120) ---------------------------------------------------------------------------

def furniture():
    f = {}
    f["shoerack"] = [rect(20, 20, 160, 96, "C98E5E", 8, "A9745A", 4), rect(28, 30, 144, 34, "8A5A3C"),
                     rect(28, 72, 144, 34, "8A5A3C"),
                     *[path(f"M{x} 60 Q{x} 44 {x + 14} 44 L{x + 30} 52 Q{x + 34} 60 {x + 30} 60 Z", c) for x, c in
                       [(36, "FF9AA8"), (86, "8FB4EA"), (132, "FFD45C")]],
                     *[path(f"M{x} 102 Q{x} 86 {x + 14} 86 L{x + 30} 94 Q{x + 34} 102 {x + 30} 102 Z", c) for x, c in
                       [(40, "8CC97E"), (96, "E0525A")]]]
    f["hangingclothes"] = [line("M20 20 H180", "A9745A", 6)] + sum(
        [[path(f"M{x} 20 v10", "none", "8C7A74", 3),
          path(f"M{x - 26} 44 L{x - 10} 30 L{x + 10} 30 L{x + 26} 44 L{x + 18} 54 L{x + 14} 48 L{x + 14} 104 L{x - 14} 104 "
               f"L{x - 14} 48 L{x - 18} 54 Z", c, edge(c), 3)] for x, c in [(50, "FF9AA8"), (100, "A9CDF4"),
                                                                             (150, "FFD45C")]], [])
    for i in range(4):
        f[f"seeds{i}"] = [ellipse(100, 100, 86, 14, "A9745A", "8A5A3C", 3)] + [
            path(f"M{x} 96 Q{x - 6} {80 - i * 10} {x - 10} {70 - i * 12} M{x} 96 Q{x + 4} {76 - i * 10} {x + 12} "
                 f"{66 - i * 12}", "none", "6DBB5E", 4 + i) for x in (40, 80, 120, 160)] + (
            [circle(x - 10, 66 - i * 12, 6, "FF9AA8") for x in (40, 80, 120, 160)] if i == 3 else [])
    f["leftshelfkitchenware"] = [rect(10, 60, 180, 10, "A9745A", 4), rect(10, 110, 180, 10, "A9745A", 4),
                                 rect(30, 20, 30, 40, "FFFFFF", 6, "D8CEC6", 3), rect(70, 30, 40, 30, "A9CDF4", 8, "86AEDB", 3),
                                 circle(146, 40, 18, "FFC6CC", "F2A3B0", 3), rect(30, 80, 50, 30, "E8C7A0", 6, "C9A57E", 3),
                                 ellipse(130, 100, 36, 10, "FFFFFF", "D8CEC6", 3), ellipse(130, 92, 30, 8, "FFFFFF", "D8CEC6", 3)]
    f["leftcounterpantry"] = [rect(20, 10, 160, 104, "E8C7A0", 8, "C9A57E", 4), line("M100 14 V110", "C9A57E", 4),
                              rect(86, 52, 6, 20, "A9745A", 3), rect(108, 52, 6, 20, "A9745A", 3),
                              rect(30, 20, 60, 14, "FFF1C9", 4), rect(110, 20, 60, 14, "FFF1C9", 4)]
    return f


# --- Splash ---------------------------------------------------------------------------------------------

def logo():
    """The app's mark: a round badge with the pet's ears and a tick (300 x 300)."""
    return [circle(150, 160, 128, "FFB38A", "E99A72", 8),
            path("M112 120 C92 60 100 24 118 28 C136 32 140 80 134 120 Z", "FFF8F0", "E8D3C4", 5),
            path("M188 120 C208 60 200 24 182 28 C164 32 160 80 166 120 Z", "FFF8F0", "E8D3C4", 5),
            ellipse(150, 170, 82, 70, "FFF8F0", "E8D3C4", 5), ellipse(120, 160, 10, 13, DARK), ellipse(180, 160, 10, 13, DARK),
            circle(124, 154, 4, "FFFFFF"), circle(184, 154, 4, "FFFFFF"), ellipse(106, 186, 14, 8, "FFC6CC"),
            ellipse(194, 186, 14, 8, "FFC6CC"), path("M142 180 Q150 174 158 180 Q154 188 150 188 Q146 188 142 180 Z", "F28C9B"),
            line("M124 206 L144 222 L180 196", "8CC97E", 9)]


# --- Room effects -----------------------------------------------------------------------------------------

def snow():
    """Snowflakes over the whole garden (1080 x 1300)."""
    import random
    rng = random.Random(7)  # the same flakes on every run
    flakes = []
    for _ in range(70):
        x, y, r = rng.uniform(20, 1060), rng.uniform(20, 1280), rng.uniform(5, 14)
        flakes.append(circle(round(x), round(y), round(r, 1), "FFFFFF", op=0.85))
    return [rect(0, 0, 1080, 1300, "FFFFFF", op=0.12)] + flakes


def tv_on():
    """The glow of the switched-on television, laid over it (200 x 200)."""
    return [rect(20, 40, 160, 100, "BFE4FF", 4, op=0.55), sparkle(150, 70, 10, "FFFFFF"),
            path("M86 70 L86 110 L120 90 Z", "FFFFFF", op=0.9)]


def string_lights():
    """The bedroom's string of lights along the top of the wall (1080 x 80)."""
    colors = ["FFE058", "FF9AA8", "A9CDF4", "8CC97E"]
    bulbs = [circle(30 + i * 60, 40 + 14 * math.sin(i * 1.1), 11, colors[i % 4]) for i in range(18)]
    glow = [circle(30 + i * 60, 40 + 14 * math.sin(i * 1.1), 20, colors[i % 4], op=0.35) for i in range(18)]
    wire = line("M0 30 " + " ".join(f"Q{30 + i * 60 - 30} {60 if i % 2 else 10} {30 + i * 60} "
                                     f"{40 + 14 * math.sin(i * 1.1):.1f}" for i in range(18)), "8C7A74", 3)
    return [wire] + glow + bulbs


# --- The perfect-attendance plaque in its metals, and the statistics' crowns -------------------------------

# Frame, plate and medal of each look: wood at first, then metals as the best streak grows.
PLAQUE_METALS = {
    "wood": ("C98E5E", "FFE7A3", "E8B33A"),
    "bronze": ("B8733F", "F3C9A0", "CD7F32"),
    "silver": ("9EA7B3", "EEF1F5", "C0C7D1"),
    "gold": ("D9A520", "FFF1B8", "FFC928"),
    "cyan": ("3FB7C9", "D8F7FB", "5ED9EA"),
    "opal": ("B7A4DB", "F6F0FF", "9FE3E0"),
}


def plaque_look(metal):
    """The plaque in one metal, in a 200 x 200 frame; its number is written over the lower plate."""
    frame, plate, medal = PLAQUE_METALS[metal]
    parts = [rect(40, 22, 120, 160, frame, 14, dark(frame, .2), 5), rect(54, 36, 92, 132, plate, 8, dark(plate, .12), 4),
             path("M86 86 L78 118 L92 110 L100 122 L100 88 Z", "FF7A85"),
             path("M114 86 L122 118 L108 110 L100 122 L100 88 Z", "E0525A"),
             circle(100, 74, 26, medal, dark(medal, .2), 4), star(100, 74, 16, light(medal, .6)),
             rect(66, 128, 68, 30, light(plate, .4), 6, dark(plate, .15), 3)]
    if metal == "opal":  # a play of colours over the medal
        parts += [circle(92, 66, 7, "F8BBD0", op=.8), circle(108, 80, 6, "B2EBF2", op=.8)]
    return parts


def plaque_sparkles():
    return [sparkle(38, 30, 14, "FFF59D"), sparkle(168, 58, 11, "FFFFFF"), sparkle(172, 150, 15, "FFF59D"),
            sparkle(30, 160, 10, "FFFFFF")]


CROWN_METALS = ["FFC928", "C0C7D1", "CD7F32"]  # first, second and third of the month


def crown(place):
    gold = CROWN_METALS[place]
    return [path("M14 74 L18 34 L36 52 L50 22 L64 52 L82 34 L86 74 Z", gold, dark(gold, .25), 4),
            rect(14, 70, 72, 14, dark(gold, .08), 4, dark(gold, .25), 4),
            circle(50, 22, 6, light(gold, .5)), circle(18, 34, 5, light(gold, .5)), circle(82, 34, 5, light(gold, .5)),
            circle(50, 58, 6, "F06292")]
