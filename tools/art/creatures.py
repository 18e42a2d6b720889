"""Animals, as placed pets, held toys and placeable figures: parametrised by colour and pose."""

from svgkit import circle, dark, edge, ellipse, group, light, line, path, poly, rect, soft, star

DARK = "4A3630"


def _eye(x, y, r=6, closed=False):
    if closed:
        return line(f"M{x - r} {y} Q{x} {y + r} {x + r} {y}", DARK, 4)
    return group([circle(x, y, r, DARK), circle(x + r * .35, y - r * .35, r * .35, "FFFFFF")])


def cat(fur, accent=None, pose=1):
    """A cat: 1 sitting, 2 sleeping curled, 3 playing with a ball, 4 stretching."""
    s, a = edge(fur), accent or dark(fur, .12)
    ear = lambda x, d: path(f"M{x - 18 * d} 70 L{x - 4 * d} 34 L{x + 16 * d} 64 Z", fur, s, 5)
    if pose == 2:
        return [ellipse(100, 140, 72, 40, fur, s, 5), path("M40 150 Q20 110 60 104", "none", a, 12),
                ellipse(66, 128, 34, 30, fur, s, 5), path("M44 108 L48 84 L64 102 Z", fur, s, 4),
                path("M72 100 L86 82 L90 106 Z", fur, s, 4), _eye(56, 128, 6, True), _eye(78, 128, 6, True),
                ellipse(67, 138, 4, 3, "F28C9B"), ellipse(130, 126, 20, 14, a, op=.6)]
    if pose == 4:
        return [path("M30 140 Q40 90 100 100 Q150 104 170 80 L176 100 Q160 130 150 150", "none", fur, 0),
                ellipse(110, 118, 62, 26, fur, s, 5), rect(60, 120, 14, 40, fur, 7, s, 4), rect(150, 116, 14, 44, fur, 7, s, 4),
                path("M172 110 Q196 80 184 56", "none", a, 10), ellipse(48, 132, 30, 26, fur, s, 5),
                path("M28 118 L26 94 L44 110 Z", fur, s, 4), path("M52 108 L62 88 L68 112 Z", fur, s, 4),
                _eye(40, 130, 5), _eye(58, 130, 5), ellipse(50, 140, 4, 3, "F28C9B"), rect(20, 150, 40, 10, fur, 5, s, 4)]
    parts = [ellipse(100, 140, 50, 46, fur, s, 5), path("M146 150 Q190 140 176 96", "none", a, 12),
             ear(72, 1), ear(128, -1), circle(100, 88, 40, fur, s, 5),
             ellipse(100, 146, 26, 30, light(fur, .4)), _eye(86, 86), _eye(114, 86), ellipse(100, 100, 5, 4, "F28C9B"),
             line("M60 96 L40 92 M60 104 L40 108 M140 96 L160 92 M140 104 L160 108", dark(fur, .25), 3)]
    if accent:
        parts.insert(4, ellipse(84, 70, 20, 14, accent))
    if pose == 3:
        parts += [circle(160, 170, 18, "FF9AA8", "F27A8E", 4), line("M146 160 Q160 150 172 164", "FFFFFF", 3)]
    return parts


def dog(fur, ear_color=None, pose=1):
    s, e = edge(fur), ear_color or dark(fur, .2)
    if pose == 2:
        return [ellipse(104, 146, 74, 36, fur, s, 5), ellipse(56, 134, 36, 30, fur, s, 5),
                ellipse(34, 130, 12, 24, e), ellipse(80, 118, 12, 22, e), _eye(50, 132, 6, True), _eye(68, 130, 6, True),
                ellipse(40, 146, 8, 6, DARK), path("M176 140 Q190 130 186 118", "none", fur, 10)]
    if pose == 4:
        return [ellipse(110, 112, 62, 28, fur, s, 5), rect(60, 112, 16, 48, fur, 8, s, 4), rect(148, 112, 16, 48, fur, 8, s, 4),
                path("M170 100 Q192 80 190 60", "none", fur, 10), ellipse(48, 140, 34, 28, fur, s, 5),
                ellipse(26, 128, 10, 22, e), ellipse(70, 124, 10, 22, e), _eye(40, 136, 5), _eye(58, 136, 5),
                ellipse(36, 152, 8, 6, DARK), rect(14, 156, 48, 12, fur, 6, s, 4)]
    parts = [ellipse(100, 144, 52, 44, fur, s, 5), path("M148 156 Q186 130 176 104", "none", fur, 12),
             circle(100, 88, 42, fur, s, 5), ellipse(60, 92, 14, 30, e), ellipse(140, 92, 14, 30, e),
             ellipse(100, 106, 22, 16, light(fur, .45)), _eye(84, 82), _eye(116, 82), ellipse(100, 100, 9, 7, DARK),
             path("M96 114 Q100 128 106 114 Z", "FF8FA0")]
    if pose == 3:
        parts += [path("M150 168 L190 160 L192 172 L152 178 Z", "E8C7A0", "C9A57E", 4), circle(190, 160, 8, "E8C7A0"),
                  circle(190, 174, 8, "E8C7A0")]
    return parts


CATS = [("F2B27A", None), ("5A4A46", None), ("FFFFFF", "F2B27A"), ("A59E98", None), ("E8C7A0", "8A5A3C"),
        ("FFF1E4", "5A4A46"), ("C98E5E", None), ("D8D0C8", "8C857E"), ("F7D9B0", "E58F2E"), ("8C857E", "FFFFFF")]
DOGS = [("E8C7A0", "A9745A"), ("FFFFFF", "A9745A"), ("5A4A46", "3F322E"), ("F2C48D", "D9A066"), ("D8D0C8", "8C857E")]


def bird(color="8FC8F4"):
    return [ellipse(100, 110, 50, 40, color, edge(color), 5), circle(126, 80, 28, color, edge(color), 5),
            path("M70 104 Q40 120 60 146 Q90 140 100 118 Z", dark(color, .15)), path("M152 78 L172 86 L152 92 Z", "FFB347"),
            _eye(132, 74, 5), line("M90 150 v22 M110 150 v22", "E58F2E", 4), ellipse(112, 124, 22, 16, light(color, .5))]


def duck():
    return [ellipse(100, 130, 66, 44, "FFE066", "E8C24A", 5), circle(72, 80, 32, "FFE066", "E8C24A", 5),
            path("M40 82 Q14 84 22 96 Q40 100 48 92 Z", "FF9248"), _eye(68, 74, 5),
            path("M120 110 Q150 100 160 124 Q130 132 120 110 Z", "F2CF4A"), path("M160 112 L182 100 L176 126 Z", "FFE066",
                                                                                   "E8C24A", 4)]


def turtle(shell="7CC06A"):
    return [ellipse(100, 150, 70, 14, dark(shell, .1), op=.5), circle(166, 120, 20, "B6E3A8", "92C785", 4),
            ellipse(58, 150, 14, 10, "B6E3A8"), ellipse(142, 150, 14, 10, "B6E3A8"),
            path("M30 140 Q40 64 100 64 Q160 64 170 140 Z", shell, edge(shell), 5),
            poly([(100, 80), (124, 96), (118, 124), (82, 124), (76, 96)], dark(shell, .15)), _eye(172, 114, 4)]


def snail():
    return [path("M20 160 Q30 130 70 140 L170 140 Q186 150 170 160 Z", "FFD3A8", "E8B48A", 5),
            line("M40 140 Q30 110 26 96 M52 140 Q50 110 54 96", "E8B48A", 4), circle(26, 94, 6, DARK), circle(54, 94, 6, DARK),
            circle(116, 104, 48, "C98E5E", "A9745A", 5), path("M116 104 m-30 0 a30 30 0 1 1 30 30 a18 18 0 1 1 -16 -20",
                                                              "none", "F2C48D", 7)]


def teddy(color="C98E5E"):
    s = edge(color)
    return [circle(60, 48, 20, color, s, 5), circle(140, 48, 20, color, s, 5), ellipse(100, 144, 54, 46, color, s, 5),
            circle(100, 80, 44, color, s, 5), ellipse(100, 96, 18, 13, light(color, .4)), circle(60, 48, 9, light(color, .4)),
            circle(140, 48, 9, light(color, .4)), _eye(84, 74, 5), _eye(116, 74, 5), ellipse(100, 90, 7, 5, DARK),
            ellipse(52, 136, 16, 24, color, s, 4), ellipse(148, 136, 16, 24, color, s, 4),
            ellipse(72, 184, 20, 12, color, s, 4), ellipse(128, 184, 20, 12, color, s, 4), ellipse(100, 146, 26, 24, light(color, .3))]


def hamster(color="F2C48D"):
    return [ellipse(100, 126, 66, 52, color, edge(color), 5), circle(64, 82, 14, color, edge(color), 4),
            circle(136, 82, 14, color, edge(color), 4), ellipse(100, 140, 40, 30, "FFF6EC"), _eye(80, 108, 6), _eye(120, 108, 6),
            ellipse(100, 122, 6, 4, "F28C9B"), ellipse(66, 126, 10, 7, "FFC6CC", op=.8), ellipse(134, 126, 10, 7, "FFC6CC", op=.8)]


def chinchilla():
    return hamster("B8B1AB")[:1] + [circle(58, 64, 24, "B8B1AB", edge("B8B1AB"), 4), circle(142, 64, 24, "B8B1AB", edge("B8B1AB"), 4),
                                    circle(58, 64, 12, "FFC6CC"), circle(142, 64, 12, "FFC6CC")] + hamster("B8B1AB")[3:]


def squirrel():
    return [path("M120 170 C200 170 200 40 140 40 C110 40 120 80 150 90 C160 120 130 150 120 170 Z", "D9824A", "B8683A", 5),
            ellipse(84, 136, 40, 40, "E58F5A", edge("E58F5A"), 5), circle(76, 84, 30, "E58F5A", edge("E58F5A"), 5),
            path("M60 62 L58 40 L74 56 Z", "E58F5A"), path("M86 58 L92 38 L98 60 Z", "E58F5A"), _eye(68, 80, 5),
            ellipse(84, 144, 20, 24, "FFE0C2"), ellipse(50, 92, 5, 4, DARK), ellipse(84, 116, 10, 12, "A9745A")]


def frog():
    return [ellipse(100, 130, 70, 48, "8CC97E", "6DA85F", 5), circle(66, 80, 24, "8CC97E", "6DA85F", 5),
            circle(134, 80, 24, "8CC97E", "6DA85F", 5), circle(66, 78, 13, "FFFFFF"), circle(134, 78, 13, "FFFFFF"),
            circle(68, 80, 7, DARK), circle(132, 80, 7, DARK), line("M70 130 Q100 150 130 130", "5FA050", 5),
            ellipse(100, 150, 40, 20, "C3F27E", op=.6), ellipse(58, 130, 10, 6, "FFC6CC", op=.7),
            ellipse(142, 130, 10, 6, "FFC6CC", op=.7)]


def hedgehog():
    import math
    spikes = [poly([(100 + 70 * math.cos(a - .12), 150 - 62 * math.sin(a - .12)),
                    (100 + 96 * math.cos(a), 150 - 86 * math.sin(a)),
                    (100 + 70 * math.cos(a + .12), 150 - 62 * math.sin(a + .12))], "7A5A4A", "6B5146", 3)
              for a in [0.15 + i * 0.26 for i in range(10)]]
    return spikes + [path("M30 160 Q30 84 100 84 Q170 84 172 160 Z", "8A6A58", "6B5146", 5),
                     path("M18 160 Q14 124 46 112 Q76 106 84 160 Z", "F2D3B4", "D9B896", 4), _eye(44, 130, 5),
                     circle(16, 150, 6, DARK), ellipse(58, 146, 8, 5, "FFC6CC", op=.8),
                     ellipse(60, 166, 14, 7, "D9B896"), ellipse(140, 166, 14, 7, "6B5146")]


def fish(color="FF9248"):
    return [path("M40 100 Q90 50 140 100 Q90 150 40 100 Z", color, edge(color), 5),
            path("M136 100 L176 70 Q166 100 176 130 Z", color, edge(color), 5),
            path("M80 70 Q96 46 112 70", light(color, .3), edge(color), 3), _eye(66, 94, 6),
            line("M96 80 Q106 100 96 120", light(color, .4), 4)]


def betafish():
    return [path("M100 100 Q140 40 190 60 Q170 100 190 140 Q140 160 100 100 Z", "7B8FE8", "5E70C9", 4),
            path("M60 100 Q90 70 120 100 Q90 130 60 100 Z", "8FA8F4", "6F86DA", 4),
            path("M84 84 Q96 40 120 60", "none", "7B8FE8", 10), path("M84 116 Q96 160 120 140", "none", "7B8FE8", 10),
            _eye(72, 96, 5), ellipse(100, 160, 60, 10, "CFE8F7", op=.5)]


def petrock():
    return [ellipse(100, 170, 70, 12, "D8CEC6", op=.6), path("M36 160 Q30 90 90 76 Q160 66 168 130 Q172 170 100 172 Q40 172 "
                                                             "36 160 Z", "B8B1AB", "968E88", 5),
            ellipse(76, 108, 16, 10, "CFCAC5"), _eye(82, 132, 6), _eye(122, 130, 6), line("M92 150 Q102 158 112 150", DARK, 4),
            ellipse(66, 148, 9, 6, "FFC6CC", op=.8), ellipse(138, 146, 9, 6, "FFC6CC", op=.8)]
