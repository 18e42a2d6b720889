"""The pet: its body in every skin, its mouths, and the costumes of each layer.

Costumes are drawn in the pet's own frame (the 400 x 480 canvas of bunny/body:
head centred at 200,215, body at 200,370) inside a larger square so wings and
auras may reach past the body. Screen data lays every costume over the whole
pet, so a worn item sits right in every pose, also when the pet lies asleep.
"""

import math

from svgkit import (circle, dark, edge, ellipse, gradient, group, heart, light, line, mix, path, poly, rect, soft,
                    sparkle, star, svg)

# The costume frame: the pet's canvas grown by 100 units left and right and 60 up and down.
FRAME = (-100, -60, 600, 600)
FUR = "FFF8F0"
FUR_SHADE = "E8D3C4"
PINK = "FFC6CC"
NOSE = "F28C9B"
TEXT = "66473D"
DARK = "4A3630"

HEAD = (200, 215, 120, 105)
BODY = (200, 370, 130, 100)


def frame_svg(body):
    x, y, w, h = FRAME
    return svg(w, h, body, f"{x} {y} {w} {h}")


# --- The body --------------------------------------------------------------------------------------------

def body(fur=FUR, shade=FUR_SHADE, inner=PINK, belly=None, feet=None, nose=NOSE, on_body=(), on_head=(),
         defs="", op=None):
    """The pet without eyes or mouth, in one skin."""
    belly = belly or light(fur, 0.5) if not fur.startswith("url(") else "FFFFFF"
    feet = feet or fur
    s = {"stroke": shade, "sw": 6}
    parts = [defs,
             path("M130 150 C90 60 110 0 140 10 C170 20 178 90 168 150 Z", fur, **s),
             path("M138 130 C118 70 126 36 142 40 C158 46 160 92 156 130 Z", inner),
             path("M270 150 C310 60 290 0 260 10 C230 20 222 90 232 150 Z", fur, **s),
             path("M262 130 C282 70 274 36 258 40 C242 46 240 92 244 130 Z", inner),
             ellipse(200, 370, 130, 100, fur, **s),
             ellipse(130, 450, 48, 22, feet, **s),
             ellipse(270, 450, 48, 22, feet, **s),
             ellipse(200, 385, 72, 58, belly, op=0.55 if fur.startswith("url(") else None),
             *on_body,
             ellipse(200, 215, 120, 105, fur, **s),
             *on_head,
             ellipse(128, 250, 24, 15, inner, op=0.8),
             ellipse(272, 250, 24, 15, inner, op=0.8),
             path("M188 238 Q200 230 212 238 Q206 250 200 250 Q194 250 188 238 Z", nose)]
    return group([p for p in parts if p], op=op)


MOUTH = line("M200 250 V262 M200 262 Q188 274 178 264 M200 262 Q212 274 222 264", TEXT, 5)
SICK_MOUTH = line("M172 272 Q182 262 192 272 Q202 282 212 272 Q222 262 230 270", "6E9E4F", 6)


def spots(color, places):
    return [ellipse(x, y, rx, ry, color) for x, y, rx, ry in places]


def motifs(draw, color, size):
    """A motif scattered over the head, body and ears."""
    head = [(150, 140), (262, 150), (110, 215), (292, 210), (200, 300)]
    bod = [(120, 340), (280, 330), (200, 430), (150, 410), (255, 415)]
    return ([draw(x, y, size, color) for x, y in head], [draw(x, y, size * 1.1, color) for x, y in bod])


def _snow(x, y, s, c):
    return line(f"M{x} {y - s} V{y + s} M{x - s * .87:.1f} {y - s / 2:.1f} L{x + s * .87:.1f} {y + s / 2:.1f} "
                f"M{x - s * .87:.1f} {y + s / 2:.1f} L{x + s * .87:.1f} {y - s / 2:.1f}", c, 4)


def _clover(x, y, s, c):
    return group([circle(x - s * .45, y - s * .2, s * .45, c), circle(x + s * .45, y - s * .2, s * .45, c),
                  circle(x, y - s * .7, s * .45, c), line(f"M{x} {y} q2 {s * .6:.1f} {s * .5:.1f} {s}", c, 3)])


def _drop(x, y, s, c):
    return path(f"M{x} {y - s} Q{x + s * .8:.1f} {y + s * .1:.1f} {x} {y + s * .6:.1f} Q{x - s * .8:.1f} "
                f"{y + s * .1:.1f} {x} {y - s} Z", c)


def _flower(x, y, s, c):
    return group([circle(x + s * .5 * math.cos(a), y + s * .5 * math.sin(a), s * .38, c)
                  for a in [i * math.pi * 2 / 5 for i in range(5)]] + [circle(x, y, s * .3, "FFE07A")])


def _sun(x, y, s, c):
    return group([circle(x, y, s * .5, c)] + [line(
        f"M{x + s * .7 * math.cos(a):.1f} {y + s * .7 * math.sin(a):.1f} L{x + s * math.cos(a):.1f} "
        f"{y + s * math.sin(a):.1f}", c, 3) for a in [i * math.pi / 4 for i in range(8)]])


def _wave(x, y, s, c):
    return line(f"M{x - s} {y} q{s / 2:g} {-s / 2:g} {s} 0 t{s} 0", c, 4)


def _leaf(x, y, s, c):
    return path(f"M{x - s} {y + s * .6:.1f} Q{x - s:g} {y - s:g} {x + s:g} {y - s:g} Q{x + s:g} {y + s * .6:.1f} "
                f"{x - s} {y + s * .6:.1f} Z", c)


def _pumpkin(x, y, s, c):
    return group([ellipse(x, y, s * .8, s * .6, c), line(f"M{x} {y - s * .6:.1f} v{-s * .35:.1f}", "6DBB5E", 3)])


def _acorn(x, y, s, c):
    return group([ellipse(x, y + s * .2, s * .45, s * .55, c), path(
        f"M{x - s * .6:.1f} {y} Q{x:g} {y - s * .8:.1f} {x + s * .6:.1f} {y} Z", dark(c, .3))])


def _holly(x, y, s, c):
    return group([_leaf(x - s * .4, y, s * .55, "6DBB5E"), _leaf(x + s * .4, y, s * .55, "6DBB5E"),
                  circle(x, y - s * .1, s * .3, c)])


def _heart(x, y, s, c):
    return heart(x, y, s * .7, c)


def _star(x, y, s, c):
    return star(x, y, s * .8, c)


# Month skins: a soft fur with the month's motif.
MONTHS = [
    ("januarySkin", "EAF4FF", "C7DDF2", _snow, "A9CBEB"),
    ("februarySkin", "FFE9EE", "F2C4CF", _heart, "FF7A85"),
    ("marchSkin", "EAF7E4", "C9E3BE", _clover, "6DBB5E"),
    ("aprilSkin", "EEF3FF", "CBD6F0", _drop, "8FB4EA"),
    ("maySkin", "FFF3F8", "F0D2E0", _flower, "F49BC0"),
    ("juneSkin", "FFF8DC", "EEDCA4", _sun, "FFC94D"),
    ("julySkin", "EEF0FF", "CCD0EE", _star, "FF8A7A"),
    ("augustSkin", "E6F8F8", "BFE3E3", _wave, "5BB8C9"),
    ("septemberSkin", "FFF1E0", "EBCFAE", _leaf, "E58F2E"),
    ("octoberSkin", "FFEBD6", "ECC39C", _pumpkin, "FF9248"),
    ("novemberSkin", "F6EBDD", "DCC6AE", _acorn, "B07A4F"),
    ("decemberSkin", "F0F7F0", "CFE0CF", _holly, "E0525A"),
]

# Plain skins named after their colour: (fur, shade, inner ear).
PLAIN_SKINS = {
    "redskin": ("F6A09A", "DC8079", "FFD3CF"), "yellowskin": ("FFE58A", "E8C767", "FFF3C4"),
    "greenskin": ("B6E3A8", "92C785", "E0F5D8"), "purpleskin": ("CDB6EE", "AE95D6", "EBDDFB"),
    "blueskin": ("A9CDF4", "86AEDB", "D8E9FB"), "cyanskin": ("A6EDEB", "7ED2D0", "D7FAF9"),
    "tanskin": ("E8C7A0", "CFA97E", "F6D9C8"), "beigeskin": ("F3E6CF", "DCCAAE", "FBE0E0"),
    "offwhiteskin": ("F7F2E8", "DCD3C2", "F9D3D6"), "blackskin": ("5A4A46", "3F322E", "A9787F"),
    "orangeskin": ("FBC28A", "E5A268", "FFE0C2"), "brownskin": ("B98A6E", "966A51", "E0B3A6"),
    "pinkskin": ("F8C4D8", "E2A3BC", "FFE3EC"),
}


def skin_bodies():
    """Every skin's body, by costume id."""
    skins = {}
    for sid, (fur, shade, inner) in PLAIN_SKINS.items():
        skins[sid] = body(fur, shade, inner)
    for sid, fur, shade, draw, color in MONTHS:
        on_head, on_body = motifs(draw, color, 16)
        skins[sid] = body(fur, shade, on_body=on_body, on_head=on_head)
    skins["spottedgraySkin"] = body("F4F1EE", "D6D0CA", on_body=spots("A59E98", [(140, 330, 34, 26), (262, 410, 28, 22)]),
                                    on_head=spots("A59E98", [(250, 190, 42, 36), (140, 150, 18, 14)]))
    skins["spottedbrownSkin"] = body("FFF6EC", "E3CDB8", on_body=spots("B8876A", [(260, 330, 34, 26), (140, 410, 26, 20)]),
                                     on_head=spots("B8876A", [(150, 190, 42, 36), (262, 150, 18, 14)]))
    cosmic_stars = [star(x, y, r, "FFE9A8") for x, y, r in
                    [(140, 150, 9), (270, 175, 7), (105, 230, 6), (300, 250, 8), (200, 295, 5)]]
    skins["cosmicSkin"] = body("3D3573", "2A2456", "8E7CD6", belly="5A4E9A", nose="F28C9B",
                               on_body=[star(x, y, r, "FFE9A8") for x, y, r in
                                        [(125, 340, 8), (285, 350, 7), (200, 440, 6), (240, 400, 5)]]
                               + [circle(160, 420, 3, "FFFFFF"), circle(280, 410, 3, "FFFFFF")],
                               on_head=cosmic_stars + [circle(230, 130, 3, "FFFFFF"), circle(120, 190, 3, "FFFFFF")])
    skins["holographicSkin"] = body("url(#holo)", "C9C2E8", "FFD1F0", defs=gradient(
        "holo", [(0, "FFD6F2"), (0.35, "D4E4FF"), (0.7, "CFF7EC"), (1, "FFF1C9")], x2=1, y2=1))
    skins["rainbowSkin"] = body("url(#rainbow)", "D9C7C7", "FFFFFF", defs=gradient(
        "rainbow", [(0, "FFB3B3"), (0.2, "FFD9A3"), (0.4, "FFF3A3"), (0.6, "BDEBB0"), (0.8, "A9D4F5"),
                    (1, "D7BDF2")]))
    skins["goldskin"] = body("url(#gold)", "C99A2E", "FFE6A3", defs=gradient(
        "gold", [(0, "FFE89A"), (0.5, "F3C552"), (1, "D9A53A")], x2=1, y2=1))
    skins["rosegoldSkin"] = body("url(#rosegold)", "C98E80", "FFE0D8", defs=gradient(
        "rosegold", [(0, "FBD9CF"), (0.5, "EDB3A3"), (1, "D8968A")], x2=1, y2=1))
    skins["ghostSkin"] = body("FFFFFF", "D5DEF0", "E6ECFA", belly="F4F7FD", nose="DCE3F5", op=0.78)
    return skins


# --- Outfit shapes ---------------------------------------------------------------------------------------

def _on_ellipse(e, a):
    cx, cy, rx, ry = e
    return cx + rx * math.cos(a), cy + ry * math.sin(a)


def _neck_angles():
    """Where the head's outline crosses the body's, as angles on each ellipse."""
    best = None
    for i in range(3600):
        a = math.pi + i * math.pi / 3600 / 2  # the upper left quarter of the body
        x, y = _on_ellipse(BODY, a)
        v = ((x - HEAD[0]) / HEAD[2]) ** 2 + ((y - HEAD[1]) / HEAD[3]) ** 2
        if best is None or abs(v - 1) < best[0]:
            best = (abs(v - 1), a, x, y)
    _, a_body, x, y = best
    a_head = math.atan2((y - HEAD[1]) / HEAD[3], (x - HEAD[0]) / HEAD[2])
    return a_body, a_head


A_BODY, A_HEAD = _neck_angles()


def torso(hem=440, steps=48):
    """The body below the head, cut straight at `hem`: the outline of a garment."""
    pts = []
    start, end = A_BODY, math.pi - A_BODY  # left crossing, down and round, to the right crossing
    for i in range(steps + 1):
        x, y = _on_ellipse(BODY, start + (end - start) * i / steps)
        pts.append((x, min(y, hem)))
    start, end = math.pi - A_HEAD, A_HEAD  # back along the head's lower outline, right to left
    for i in range(steps + 1):
        pts.append(_on_ellipse(HEAD, start + (end - start) * i / steps))
    return pts


def neck_band(width=26, sag=0):
    """A band under the head, following its lower outline."""
    hx, hy, hrx, hry = HEAD
    top, bottom = [], []
    a0 = A_HEAD
    for i in range(25):
        a = a0 + (math.pi - 2 * a0) * i / 24
        top.append((hx + (hrx + 2) * math.cos(a), hy + (hry - 6) * math.sin(a)))
        bottom.append((hx + (hrx - 6) * math.cos(a), hy + (hry + width) * math.sin(a) + sag * math.sin(a)))
    return top + bottom[::-1]


def _torso_path(hem=440):
    pts = torso(hem)
    return "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + " Z"


def garment(color, hem=440, extra=()):
    return [path(_torso_path(hem), color, edge(color), 5), *extra]


# --- Hats ------------------------------------------------------------------------------------------------

def _brimmed(crown, brim, band=None, brim_w=120, brim_y=132, crown_top=40, crown_w=70, dent=True):
    d = (f"M{200 - crown_w} {brim_y} C{200 - crown_w} {crown_top + 20} {200 - crown_w + 20} {crown_top} 200 "
         f"{crown_top + (12 if dent else 0)} C{200 + crown_w - 20} {crown_top} {200 + crown_w} {crown_top + 20} "
         f"{200 + crown_w} {brim_y} Z")
    parts = [path(d, crown, edge(crown), 5)]
    if band:
        parts.append(path(f"M{200 - crown_w + 2} {brim_y - 22} Q200 {brim_y - 14} {200 + crown_w - 2} {brim_y - 22} "
                          f"L{200 + crown_w} {brim_y - 4} Q200 {brim_y + 4} {200 - crown_w} {brim_y - 4} Z", band))
    parts.append(ellipse(200, brim_y, brim_w, 20, brim, edge(brim), 5))
    return parts


def cowboy(color):
    return [path("M60 118 Q80 150 200 150 Q320 150 340 118 Q330 138 200 140 Q70 138 60 118 Z", dark(color, .1),
                 edge(color), 5),
            path("M128 134 C120 70 140 40 170 48 Q200 62 230 48 C260 40 280 70 272 134 Q200 146 128 134 Z", color,
                 edge(color), 5),
            path("M130 116 Q200 128 270 116 L272 132 Q200 144 128 132 Z", dark(color, .35)),
            path("M60 118 Q70 142 200 146 Q330 142 340 118 Q340 160 200 162 Q60 160 60 118 Z", color, edge(color), 5)]


def beanie(color, cuff, pom):
    return [circle(200, 30, 24, pom, edge(pom), 5),
            path("M100 140 C100 40 300 40 300 140 Z", color, edge(color), 5),
            *[line(f"M{x} 132 Q{x + (x - 200) * .08:.0f} 90 {200 + (x - 200) * .5:.0f} 52", dark(color, .12), 4)
              for x in (140, 170, 230, 260)],
            rect(92, 118, 216, 36, cuff, 18, edge(cuff), 5)]


def santa(color, trim, pom="FFFFFF"):
    return [path("M110 132 C110 40 220 20 290 60 C320 80 330 110 322 140 C300 100 270 90 250 100 C270 110 290 120 "
                 "290 132 Z", color, edge(color), 5),
            circle(322, 146, 22, pom, edge(pom), 5),
            rect(96, 112, 208, 38, trim, 19, edge(trim), 5)]


def beret(color):
    return [path("M96 126 C80 80 150 60 220 64 C300 68 330 100 310 124 Q200 150 96 126 Z", color, edge(color), 5),
            path("M214 66 q4 -18 14 -20", "none", dark(color, .2), 7),
            path("M110 124 Q200 140 300 122", "none", dark(color, .15), 6)]


def bucket(color, band, pattern=()):
    return [path("M60 142 Q80 110 130 106 L270 106 Q320 110 340 142 Q200 164 60 142 Z", color, edge(color), 5),
            path("M132 110 C132 60 152 46 200 46 C248 46 268 60 268 110 Z", color, edge(color), 5),
            path("M132 92 Q200 100 268 92 L268 110 Q200 118 132 110 Z", band), *pattern]


def chef(tall):
    top = 20 if tall else 60
    return [path(f"M130 132 L126 {top + 70} C90 {top + 60} 96 {top} 140 {top + 6} C150 {top - 30} 250 {top - 30} 260 "
                 f"{top + 6} C304 {top} 310 {top + 60} 274 {top + 70} L270 132 Z", "FFFFFF", "E6DCD4", 5),
            rect(124, 108, 152, 30, "F6F1EC", 10, "E6DCD4", 5),
            line(f"M170 {top + 40} V118 M230 {top + 40} V118", "EFE6DF", 5)]


def sunhat(straw, ribbon):
    return [ellipse(200, 134, 150, 34, straw, edge(straw), 5),
            path("M124 132 C124 70 150 56 200 56 C250 56 276 70 276 132 Z", straw, edge(straw), 5),
            path("M124 112 Q200 124 276 112 L276 130 Q200 142 124 130 Z", ribbon),
            path("M262 120 q30 10 40 36 q-26 -4 -40 -26 Z", ribbon),
            line("M80 128 Q200 150 320 128", dark(straw, .12), 4)]


def _pointy(color, trim, tip_x, tip_y, extra=()):
    return [path(f"M110 136 C130 90 {tip_x - 40} {tip_y + 40} {tip_x} {tip_y} C{tip_x - 10} {tip_y + 60} 260 90 290 136 "
                 "Q200 150 110 136 Z", color, edge(color), 5),
            path("M108 120 Q200 136 292 120 L292 140 Q200 156 108 140 Z", trim, edge(trim), 4), *extra]


def hats():
    h = {}
    h["wizardhat0"] = [path("M112 140 C150 70 170 10 236 -44 C214 4 240 70 288 140 Q200 158 112 140 Z", "7B5CC4",
                            edge("7B5CC4"), 5),
                       path("M116 120 Q200 140 284 120 L290 140 Q200 158 110 140 Z", "5B41A0"),
                       star(180, 80, 16, "FFD45C"), star(226, 48, 11, "FFD45C"), star(238, 98, 9, "FFE9A8"),
                       circle(200, 24, 4, "FFE9A8"), sparkle(236, -44, 12, "FFD45C")]
    h["bulbhat0"] = [circle(200, 56, 58, "FFE58A", "F2C44E", 5), path("M186 108 Q192 80 182 64 M214 108 Q208 80 218 64",
                                                                        "none", "E8A93A", 4),
                     rect(170, 104, 60, 34, "C9C2BC", 8, "AFA7A0", 5), line("M172 116 H228 M172 126 H228", "AFA7A0", 4),
                     ellipse(180, 36, 12, 18, "FFFBE6", op=.8),
                     *[line(f"M{200 + 78 * math.cos(a):.0f} {56 + 78 * math.sin(a):.0f} L{200 + 96 * math.cos(a):.0f} "
                            f"{56 + 96 * math.sin(a):.0f}", "FFD45C", 6) for a in
                       [math.radians(d) for d in (-150, -115, -90, -65, -30)]]]
    h["cheesehat0"] = [path("M96 138 L304 138 L304 84 L120 62 Q96 70 96 88 Z", "FFD45C", "E8B33A", 5),
                       path("M120 62 L304 84 L250 30 Z", "FFE58A", "E8B33A", 5),
                       circle(150, 104, 12, "F2BE3C"), circle(214, 118, 9, "F2BE3C"), circle(262, 100, 14, "F2BE3C"),
                       circle(240, 64, 7, "F2BE3C")]
    h["cowboyhat1"] = cowboy("9C6B4E")
    h["cowboyhat"] = cowboy("D9A066")
    h["peterhat0"] = [path("M100 138 C110 70 180 40 320 60 C280 80 290 110 300 138 Q200 150 100 138 Z", "7CC06A",
                           edge("7CC06A"), 5),
                      path("M100 138 Q200 152 300 138 L296 120 Q200 132 104 120 Z", "5FA050"),
                      path("M240 112 C260 40 300 0 330 -20 C320 30 290 80 250 116 Z", "F07F6E", edge("F07F6E"), 4),
                      line("M246 112 C270 60 300 20 326 -14", "D9604F", 3)]
    h["poophat0"] = [ellipse(200, 124, 100, 26, "A9745A", edge("A9745A"), 5),
                     ellipse(200, 92, 78, 24, "B98A6E", edge("B98A6E"), 5),
                     ellipse(200, 62, 54, 20, "A9745A", edge("A9745A"), 5),
                     path("M170 48 Q200 -4 222 20 Q232 34 214 48 Z", "B98A6E", edge("B98A6E"), 5),
                     ellipse(174, 86, 10, 6, "FFFFFF", op=.4)]
    h["beanie1"] = beanie("8FB4EA", "6F96CE", "FFFFFF")
    h["beanie0"] = beanie("F28B82", "E0525A", "FFE9A8")
    h["doctorhat0"] = [path("M90 150 Q200 110 310 150", "none", "9FA7AE", 12),
                       circle(200, 100, 36, "DDE3E8", "AEB8C0", 6), circle(200, 100, 14, "FFFFFF"),
                       circle(188, 88, 6, "FFFFFF")]
    h["pumpkinhat0"] = [ellipse(200, 84, 104, 62, "FF9248", edge("FF9248"), 5),
                        ellipse(200, 84, 54, 62, "FFA562", edge("FF9248"), 4), ellipse(200, 84, 18, 62, "FF9248"),
                        path("M194 26 q-2 -22 18 -32 l6 8 q-12 8 -10 26 Z", "6DBB5E", edge("6DBB5E"), 4),
                        path("M218 20 q26 -16 40 0 q-20 12 -40 0 Z", "8CC97E")]
    h["pilothat0"] = [path("M96 150 C96 40 304 40 304 150 Q200 126 96 150 Z", "A9745A", edge("A9745A"), 5),
                      line("M200 48 V130", dark("A9745A", .15), 4),
                      rect(110, 96, 180, 14, "6B4C3B", 7),
                      circle(160, 104, 24, "A8D8EA", "8C99A3", 7), circle(240, 104, 24, "A8D8EA", "8C99A3", 7),
                      ellipse(152, 96, 7, 5, "FFFFFF", op=.8), ellipse(232, 96, 7, 5, "FFFFFF", op=.8)]
    h["planthat0"] = [path("M150 70 L250 70 L238 136 L162 136 Z", "E5895A", edge("E5895A"), 5),
                      rect(142, 62, 116, 22, "F09E6E", 8, edge("E5895A"), 5), ellipse(200, 66, 50, 6, "8A5A3C"),
                      line("M200 64 Q196 30 204 0", "5FA050", 6),
                      path("M202 30 Q240 0 262 16 Q236 44 202 30 Z", "8CC97E", edge("8CC97E"), 4),
                      path("M200 14 Q160 -16 140 2 Q164 28 200 14 Z", "8CC97E", edge("8CC97E"), 4)]
    h["antennahat0"] = [path("M96 146 Q200 96 304 146", "none", "8CC97E", 16),
                        line("M150 118 Q130 70 120 30 M250 118 Q270 70 280 30", "7AB86D", 6),
                        circle(120, 26, 18, "C3F27E", edge("C3F27E"), 5), circle(280, 26, 18, "C3F27E", edge("C3F27E"), 5),
                        circle(114, 20, 5, "FFFFFF"), circle(274, 20, 5, "FFFFFF")]
    h["nursehat"] = [path("M116 138 L130 64 Q200 44 270 64 L284 138 Q200 120 116 138 Z", "FFFFFF", "E2D8D0", 5),
                     rect(188, 70, 24, 52, "F07F8A", 4), rect(174, 84, 52, 24, "F07F8A", 4)]
    h["sunhat1"] = sunhat("F3D9A4", "FF9AA8")
    h["sunhat0"] = sunhat("FFF1C9", "8FB4EA")
    h["paperhat"] = [path("M96 140 L200 20 L304 140 Z", "F6F3EE", "D8D0C6", 5),
                     path("M96 140 L200 104 L304 140 Z", "E9E3DA", "D8D0C6", 4),
                     line("M150 88 H250 M136 104 H230 M168 72 H232", "C9C0B6", 3)]
    h["umbrellahat"] = [line("M200 36 V128", "A9745A", 6), path("M94 124 Q200 88 306 124", "none", "A9745A", 10),
                        path("M80 40 Q90 -30 200 -36 Q310 -30 320 40 Q300 26 280 40 Q260 24 240 40 Q220 24 200 40 Q180 "
                             "24 160 40 Q140 24 120 40 Q100 26 80 40 Z", "FF7A85", edge("FF7A85"), 5),
                        path("M160 40 Q170 -20 200 -36 Q230 -20 240 40 Q220 24 200 40 Q180 24 160 40 Z", "FFE58A"),
                        path("M80 40 Q90 -20 130 -30 Q110 0 120 40 Q100 26 80 40 Z", "8FB4EA"),
                        path("M320 40 Q310 -20 270 -30 Q290 0 280 40 Q300 26 320 40 Z", "8CC97E")]
    h["chefhat1"] = chef(True)
    h["chefhat0"] = chef(False)
    h["hardhat"] = [path("M110 132 C110 40 290 40 290 132 Z", "FFD45C", "E8B33A", 5),
                    rect(80, 118, 240, 26, "F2C23E", 13, "E8B33A", 5), rect(186, 44, 28, 80, "FFE58A", 10),
                    ellipse(160, 80, 12, 20, "FFF1B8", op=.7)]
    h["halo"] = [ellipse(200, 60, 92, 24, "none", "FFD45C", 16), ellipse(200, 58, 92, 24, "none", "FFF1B8", 5),
                 sparkle(300, 30, 12, "FFE58A"), sparkle(104, 40, 9, "FFE58A")]
    h["nightcap0"] = [path("M106 134 C110 50 220 20 300 70 C340 96 350 150 346 200 C324 150 300 120 272 112 C286 118 "
                           "292 126 294 134 Z", "8FA8E8", edge("8FA8E8"), 5),
                      star(180, 80, 10, "FFF1B8"), star(260, 74, 8, "FFF1B8"), star(320, 140, 7, "FFF1B8"),
                      circle(346, 206, 22, "FFF1B8", edge("FFF1B8"), 5),
                      rect(94, 114, 212, 34, "C9D6F7", 17, edge("C9D6F7"), 5)]
    h["tophat0"] = [rect(136, 0, 128, 126, "4A3630", 10, "2E211D", 5), rect(136, 92, 128, 22, "C0566B"),
                    ellipse(200, 132, 108, 18, "4A3630", "2E211D", 5), ellipse(164, 40, 8, 30, "6B5650", op=.8)]
    h["santahat0"] = santa("E0525A", "FFFFFF")
    h["santahat1"] = santa("6DBB5E", "FFFFFF", "FFD45C")
    h["santahat2"] = santa("6F96CE", "FFFFFF")
    for i, c in enumerate(["E0525A", "4C6EA8", "5A4A46", "F49BC0"]):
        h[f"beret{i}"] = beret(c)
    for i, (c, dots) in enumerate([("F49BC0", None), ("E0525A", "FFFFFF")]):
        bow = [path("M200 110 C160 60 110 70 116 110 C110 150 160 160 200 110 Z", c, edge(c), 5),
               path("M200 110 C240 60 290 70 284 110 C290 150 240 160 200 110 Z", c, edge(c), 5),
               circle(200, 110, 20, dark(c, .12), edge(c), 4)]
        if dots:
            bow += [circle(x, y, 6, dots) for x, y in [(140, 96), (150, 124), (258, 96), (250, 124)]]
        h[f"bowtie{i}"] = [group(bow, "translate(60 -10) rotate(12 200 110) scale(0.8)")]
    h["buckethat0"] = bucket("E8C7A0", "C9A57E")
    h["buckethat1"] = bucket("8FB4EA", "6F96CE", [line("M150 60 Q160 90 150 104 M250 60 Q240 90 250 104", "A9CDF4", 3)])
    h["buckethat2"] = bucket("A7D99A", "6DBB5E", [rect(x, y, 18, 18, "8CC97E") for x, y in
                                                  [(140, 56), (176, 56), (212, 56), (158, 74), (194, 74), (230, 74),
                                                   (80, 118), (130, 122), (230, 122), (290, 118)]])
    h["buckethat3"] = bucket("FFD3E0", "F49BC0", [_flower(x, y, 14, "FFFFFF") for x, y in
                                                  [(160, 70), (232, 64), (110, 128), (290, 128), (200, 136)]])
    h["elfhat0"] = _pointy("6DBB5E", "E0525A", 340, 10, [circle(344, 12, 14, "FFD45C", edge("FFD45C"), 4)])
    h["crown0"] = [path("M116 138 L106 56 L150 96 L200 36 L250 96 L294 56 L284 138 Z", "FFD45C", "E8B33A", 5),
                   rect(116, 116, 168, 24, "F2C23E", 6, "E8B33A", 4),
                   circle(200, 100, 10, "E0525A"), circle(150, 126, 7, "8FB4EA"), circle(250, 126, 7, "8CC97E"),
                   circle(106, 52, 7, "FFF1B8"), circle(294, 52, 7, "FFF1B8"), circle(200, 32, 8, "FFF1B8")]
    h["froghat0"] = [path("M100 142 C100 44 300 44 300 142 Z", "8CC97E", edge("8CC97E"), 5),
                     circle(150, 52, 30, "8CC97E", edge("8CC97E"), 5), circle(250, 52, 30, "8CC97E", edge("8CC97E"), 5),
                     circle(150, 52, 17, "FFFFFF"), circle(250, 52, 17, "FFFFFF"),
                     circle(153, 54, 9, DARK), circle(247, 54, 9, DARK),
                     line("M160 108 Q200 128 240 108", "5FA050", 5), rect(92, 126, 216, 22, "6DBB5E", 11)]
    h["flowerhat0"] = [path("M96 150 Q200 86 304 150", "none", "8CC97E", 8)] + [
        _flower(x, y, 20, c) for (x, y), c in zip([(104, 142), (140, 118), (180, 106), (220, 106), (260, 118),
                                                   (296, 142)],
                                                  ["FF9AA8", "FFE58A", "C9B6E4", "FF9AA8", "A9CDF4", "FFE58A"])]
    h["grayhat0"] = [ellipse(200, 136, 124, 22, "A59E98", edge("A59E98"), 5),
                     path("M126 136 C120 70 140 50 170 56 Q200 70 230 56 C260 50 280 70 274 136 Z", "B8B1AB",
                          edge("B8B1AB"), 5),
                     path("M124 110 Q200 122 276 110 L276 130 Q200 142 124 130 Z", "5A4A46")]
    h["hairband0"] = [path("M92 160 C100 90 300 90 308 160", "none", "F49BC0", 16),
                      path("M240 104 C250 70 290 70 292 92 C300 110 270 120 240 104 Z", "FF9AA8", edge("FF9AA8"), 4),
                      path("M240 104 C220 76 190 84 196 104 C196 124 222 120 240 104 Z", "FF9AA8", edge("FF9AA8"), 4),
                      circle(240, 104, 10, "F07F8A")]
    h["partyhat0"] = [group([path("M140 136 L200 -10 L260 136 Z", "8FB4EA", edge("8FB4EA"), 5),
                             path("M176 48 L224 48 L236 78 L164 78 Z", "FFE58A"),
                             path("M152 108 L248 108 L256 130 L144 130 Z", "FF9AA8"),
                             circle(200, -14, 16, "FF7A85", edge("FF7A85"), 4)], "rotate(12 200 136)")]
    h["porkhat0"] = [ellipse(200, 136, 116, 20, "A9745A", edge("A9745A"), 5),
                     rect(132, 70, 136, 68, "B98A6E", 16, edge("B98A6E"), 5), ellipse(200, 72, 66, 12, "C9A088"),
                     rect(132, 110, 136, 18, "4A3630")]
    h["prophat0"] = [path("M104 142 C104 46 296 46 296 142 Z", "FF9AA8", edge("FF9AA8"), 5),
                     path("M200 56 C150 56 112 90 106 142 L160 142 C162 100 176 70 200 56 Z", "FFE58A"),
                     path("M200 56 C250 56 288 90 294 142 L240 142 C238 100 224 70 200 56 Z", "8FB4EA"),
                     line("M200 56 V24", "A59E98", 6), ellipse(160, 20, 44, 10, "E0525A", edge("E0525A"), 4),
                     ellipse(240, 20, 44, 10, "8CC97E", edge("8CC97E"), 4), circle(200, 20, 9, "FFD45C")]
    h["tennishat0"] = [path("M100 140 C100 96 300 96 300 140 Z", "FFFFFF", "E2D8D0", 5),
                       path("M104 128 Q200 112 296 128 L298 144 Q200 128 102 144 Z", "8CC97E"),
                       path("M150 138 Q200 128 250 138 Q262 168 200 172 Q138 168 150 138 Z", "8CC97E", edge("8CC97E"), 5),
                       circle(246, 112, 14, "E8F27E", "C9D45E", 3), line("M236 104 Q246 112 240 124", "FFFFFF", 2)]
    h["tiara0"] = [path("M112 140 Q200 112 288 140", "none", "D8DEE4", 10),
                   path("M140 128 L160 96 L180 120 L200 70 L220 120 L240 96 L260 128 Q200 112 140 128 Z", "E6EBF0",
                        "B8C2CC", 4),
                   circle(200, 92, 10, "F49BC0", "D86E96", 3), circle(160, 108, 6, "A9CDF4"), circle(240, 108, 6, "A9CDF4")]
    return h


# --- Faces: glasses, eyes, brows, cheeks, mustaches, mouths -------------------------------------------

EYES = ((152, 205), (248, 205))


def _pair(draw):
    return [draw(x, y, i) for i, (x, y) in enumerate(EYES)]


def glasses():
    g = {}
    g["glasses0"] = _pair(lambda x, y, i: circle(x, y, 36, "FFFFFF", "8A5A3C", 7, extra='fill-opacity="0.25"')) + [
        line("M188 200 Q200 192 212 200", "8A5A3C", 6), line("M116 196 L86 186 M284 196 L314 186", "8A5A3C", 6)]
    g["glasses1"] = _pair(lambda x, y, i: rect(x - 38, y - 28, 76, 56, "FFFFFF", 12, "4A3630", 8,
                                               extra='fill-opacity="0.2"')) + [
        line("M190 200 H210", "4A3630", 7), line("M114 196 L86 188 M286 196 L314 188", "4A3630", 7)]
    g["glasses2"] = _pair(lambda x, y, i: heart(x, y + 2, 38, "F07F8A", stroke="D9606F", sw=5)) + [
        line("M188 196 Q200 188 212 196", "D9606F", 6),
        *_pair(lambda x, y, i: ellipse(x - 14, y - 10, 8, 5, "FFFFFF", op=.7))]
    g["glasses3"] = _pair(lambda x, y, i: star(x, y, 44, "FFD45C", stroke="E8B33A", sw=5)) + [
        line("M190 200 H210", "E8B33A", 6), *_pair(lambda x, y, i: circle(x, y, 14, "FFF1B8", op=.8))]
    g["glasses4"] = _pair(lambda x, y, i: path(
        f"M{x - 40} {y - 20} Q{x} {y - 30} {x + 40} {y - 20} Q{x + 40} {y + 34} {x} {y + 32} Q{x - 40} {y + 30} "
        f"{x - 40} {y - 20} Z", "4A3630", "2E211D", 5)) + [
        line("M192 188 H208", "2E211D", 7), *_pair(lambda x, y, i: line(f"M{x - 22} {y - 6} l12 -10", "8C7A74", 5))]
    g["glasses5"] = _pair(lambda x, y, i: path(
        f"M{x - 38} {y - 6} Q{x - 44 if i == 0 else x + 44} {y - 34} {x} {y - 26} Q{x + 44 if i == 0 else x - 44} "
        f"{y - 34} {x + 38} {y - 6} Q{x + 30} {y + 30} {x} {y + 30} Q{x - 30} {y + 30} {x - 38} {y - 6} Z",
        "FFFFFF", "E0525A", 7, extra='fill-opacity="0.2"')) + [line("M190 200 H210", "E0525A", 6)]
    g["sleepmask0"] = [path("M82 200 Q200 180 318 200", "none", "9E8FD6", 12),
                       path("M104 184 Q150 160 200 184 Q250 160 296 184 Q304 236 250 236 Q214 236 200 218 Q186 236 150 "
                            "236 Q96 236 104 184 Z", "B9A8EE", edge("B9A8EE"), 5),
                       *_pair(lambda x, y, i: line(f"M{x - 22} {y} Q{x} {y + 16} {x + 22} {y} M{x - 16} {y + 8} l-6 8 "
                                                   f"M{x} {y + 12} v9 M{x + 16} {y + 8} l6 8", "5B4A8E", 5)),
                       star(276, 176, 8, "FFF1B8")]
    g["eyepatch0"] = [line("M96 150 L314 260", DARK, 8), line("M100 252 L200 200", DARK, 6),
                      path("M218 182 Q250 170 282 182 Q290 230 250 236 Q212 230 218 182 Z", DARK, "2E211D", 5)]
    g["monocle0"] = [circle(248, 205, 36, "FFFFFF", "E8B33A", 8, extra='fill-opacity="0.25"'),
                     line("M270 234 Q300 300 282 360", "E8B33A", 4), ellipse(234, 190, 9, 6, "FFFFFF", op=.8)]
    g["monocle1"] = [circle(248, 205, 38, "FFFFFF", "AEB8C0", 9, extra='fill-opacity="0.25"'),
                     line("M274 236 Q320 290 290 370", "AEB8C0", 4), circle(290, 374, 8, "A9CDF4", "7E9EBE", 3),
                     ellipse(232, 190, 9, 6, "FFFFFF", op=.8)]
    return g


def eyes():
    e = {}
    e["eyes1"] = _pair(lambda x, y, i: heart(x, y, 24, "F0607A"))
    e["eyes1"] += _pair(lambda x, y, i: ellipse(x - 8, y - 8, 6, 4, "FFFFFF", op=.8))
    e["eyes2"] = _pair(lambda x, y, i: star(x, y, 26, "FFC94D", stroke="E8A93A", sw=3))
    e["eyes3"] = _pair(lambda x, y, i: ellipse(x, y, 22, 28, "5B4A8E")) + _pair(
        lambda x, y, i: ellipse(x, y + 8, 16, 14, "8E7CD6")) + _pair(
        lambda x, y, i: circle(x + 7, y - 10, 9, "FFFFFF")) + _pair(lambda x, y, i: circle(x - 7, y + 10, 4, "FFFFFF")) + [
        line("M128 182 l-12 -10 M136 178 l-6 -14 M272 182 l12 -10 M264 178 l6 -14", DARK, 4)]
    e["eyes4"] = _pair(lambda x, y, i: ellipse(x, y, 18, 24, "8CC97E")) + _pair(
        lambda x, y, i: ellipse(x, y, 5, 19, "2E4A2A")) + _pair(lambda x, y, i: circle(x + 6, y - 10, 5, "FFFFFF"))
    return e


def eyebrows():
    c = "8A5A3C"
    return {
        "eyebrow1": [line("M128 168 Q152 154 176 166 M224 166 Q248 154 272 168", c, 7)],
        "eyebrow2": [path("M122 170 Q150 146 182 162 Q152 160 124 176 Z", c, c, 6),
                     path("M278 170 Q250 146 218 162 Q248 160 276 176 Z", c, c, 6)],
        "eyebrow3": [line("M128 158 L178 176 M272 158 L222 176", c, 8)],
        "eyebrow4": [line("M128 172 Q150 164 176 152 M272 172 Q250 164 224 152", c, 7)],
        "eyebrow5": [ellipse(152, 164, 14, 9, c), ellipse(248, 164, 14, 9, c)],
    }


def cheeks():
    return {
        "whiskers0": [line("M150 246 L96 236 M150 256 L92 258 M152 266 L100 280 M250 246 L304 236 M250 256 L308 258 "
                           "M248 266 L300 280", "B8A398", 4)],
        "cheek1": [ellipse(128, 250, 28, 18, "FF8FA0", op=.75), ellipse(272, 250, 28, 18, "FF8FA0", op=.75)],
        "cheek2": [heart(128, 248, 18, "FF7A85"), heart(272, 248, 18, "FF7A85")]
                  + [circle(x, y, 3.5, "D99A7E") for x, y in [(112, 270), (124, 276), (138, 270), (262, 270), (276, 276),
                                                             (288, 270)]],
    }


def mustaches():
    c = "6B4C3B"
    return {
        "mustache1": [path("M200 250 C180 236 150 240 140 256 C130 270 112 266 110 252 C110 272 140 284 164 270 "
                           "C180 262 192 258 200 258 C208 258 220 262 236 270 C260 284 290 272 290 252 C288 266 270 "
                           "270 260 256 C250 240 220 236 200 250 Z", c, c, 3)],
        "mustache2": [path("M200 248 C170 236 140 244 134 268 C160 262 184 264 200 258 C216 264 240 262 266 268 "
                           "C260 244 230 236 200 248 Z", c, c, 4)],
    }


def mouths():
    r, t = "C0566B", "FF8FA0"
    m = {}
    m["mouth1"] = [path("M174 258 Q200 300 226 258 Z", r, r, 4), ellipse(200, 278, 12, 8, t)]
    m["mouth2"] = [path("M168 256 Q200 296 232 256 Z", "FFFFFF", TEXT, 5), line("M176 262 H224", TEXT, 3)]
    m["mouth3"] = [ellipse(200, 270, 12, 15, r, r, 3)]
    m["mouth4"] = [line("M180 262 Q200 272 220 262", TEXT, 5), path("M192 266 Q192 292 204 290 Q214 288 210 266 Z", t,
                                                                    "E6707F", 3)]
    m["mouth5"] = [line("M168 262 Q184 280 200 262 Q216 280 232 262", TEXT, 5)]
    m["mouth6"] = [line("M200 250 V262 M200 262 Q186 272 176 264 M200 262 Q214 272 224 264", TEXT, 5),
                   rect(190, 262, 9, 12, "FFFFFF", 2, "D8CEC6", 2), rect(201, 262, 9, 12, "FFFFFF", 2, "D8CEC6", 2)]
    m["mouth7"] = [line("M180 268 Q206 276 226 258", TEXT, 5)]
    m["mouth8"] = [heart(200, 266, 14, "F0607A")]
    m["mouth9"] = [path("M172 258 Q200 290 228 258 Z", r, r, 4), path("M180 260 l5 12 l5 -11 Z", "FFFFFF"),
                   path("M210 261 l5 11 l5 -12 Z", "FFFFFF")]
    m["mouth10"] = [path("M176 262 Q188 252 200 260 Q212 252 224 262 Q200 284 176 262 Z", "E0525A", "C43F4A", 3)]
    m["mouth11"] = [line("M186 262 Q200 274 214 262", TEXT, 5)]
    m["mouth12"] = [path("M164 254 Q200 312 236 254 Z", r, r, 4), path("M168 256 L232 256 L226 266 L174 266 Z", "FFFFFF"),
                    ellipse(200, 288, 14, 8, t)]
    m["mouth13"] = [line("M186 262 Q200 270 214 262", TEXT, 5), circle(216, 282, 24, "FFB3CF", "F28CB1", 4),
                    ellipse(208, 274, 7, 5, "FFFFFF", op=.8)]
    m["mouth14"] = [path("M174 258 Q200 296 226 258 Z", r, r, 4),
                    path("M190 270 Q190 300 200 302 Q210 300 210 270 Z", "url(#rt)", "E6707F", 2),
                    gradient("rt", [(0, "FF9AA8"), (0.33, "FFE58A"), (0.66, "A7E3A1"), (1, "A9CDF4")])]
    return m


# --- Outfits, necklaces, wings ----------------------------------------------------------------------------

def _buttons(color, xs=(200,), ys=(330, 365, 400)):
    return [circle(x, y, 6, color) for x in xs for y in ys]


def outfits():
    o = {}
    o["astronaut"] = garment("F4F4F6", 446, [rect(172, 340, 56, 40, "8FB4EA", 8, "6F96CE", 4),
                                              circle(186, 352, 5, "E0525A"), circle(204, 352, 5, "FFD45C"),
                                              rect(182, 364, 36, 6, "FFFFFF", 3), line("M120 420 H280", "D8D8E0", 6),
                                              circle(200, 196, 150, "DCEBFA", "BFD5EE", 8, extra='fill-opacity="0.28"'),
                                              path("M110 150 Q140 80 210 66", "none", "FFFFFF", 10)])
    o["pjs0"] = garment("A9CDF4", 444, [circle(x, y, 7, "FFFFFF") for x, y in
                                         [(130, 340), (160, 390), (250, 350), (280, 400), (210, 420), (120, 400)]]
                        + [path("M160 300 L200 336 L240 300 Z", "8FB4EA", "6F96CE", 4)] + _buttons("FFFFFF"))
    o["blackrobe0"] = garment("4A3F5C", 446, [path("M150 300 L200 440 L250 300", "none", "FFD45C", 6),
                                               star(140, 390, 10, "FFD45C"), star(270, 360, 8, "FFD45C")])
    for i, (c, lapel) in enumerate([("8FB4EA", "6F96CE"), ("E0525A", "B8404A"), ("8CC97E", "6DA85F"),
                                    ("FFD45C", "E8B33A")]):
        o[f"jacket{i}"] = garment(c, 442, [path("M165 300 L200 400 L235 300 Z", "FFF8F0", op=.9),
                                           path("M158 302 L196 396 L170 330 Z", lapel),
                                           path("M242 302 L204 396 L230 330 Z", lapel),
                                           rect(108, 380, 40, 10, dark(c, .2), 5), rect(252, 380, 40, 10, dark(c, .2), 5)]
                                  + _buttons(dark(c, .3), (186,), (360, 390)))
    o["pinktutu"] = [path(_torso_path(392), "FFC6DA", edge("FFC6DA"), 5)] + [
        ellipse(200 + dx, 410, 44, 26, "FFB3CF", "F49BC0", 4) for dx in (-96, -48, 0, 48, 96)] + [
        ellipse(200 + dx, 398, 40, 20, "FFD3E2", "F49BC0", 3) for dx in (-72, -24, 24, 72)]
    o["elfoutfit0"] = garment("6DBB5E", 446, [rect(80, 388, 240, 22, "6B4C3B", 4), rect(184, 384, 32, 30, "FFD45C", 6,
                                                                                       "E8B33A", 4),
                                              path("M150 296 L176 336 L200 300 L224 336 L250 296 Z", "E0525A"),
                                              circle(176, 340, 7, "FFD45C"), circle(224, 340, 7, "FFD45C")])
    o["santaoutfit0"] = garment("E0525A", 446, [rect(190, 300, 20, 140, "FFFFFF", 6), rect(80, 388, 240, 22, "4A3630", 4),
                                                rect(182, 384, 36, 30, "FFD45C", 6, "E8B33A", 4),
                                                path("M150 296 Q200 330 250 296", "none", "FFFFFF", 16)])
    return o


def scarf(color, stripe=None, dots=None):
    band = neck_band(30)
    parts = [poly(band, color, edge(color), 5),
             path("M240 318 Q260 380 250 430 L290 424 Q286 370 268 312 Z", color, edge(color), 5)]
    if stripe:
        parts += [line("M246 350 L280 344 M250 390 L286 384", stripe, 8), line("M140 322 Q150 330 160 336", stripe, 8)]
    if dots:
        parts += [circle(x, y, 5, dots) for x, y in [(130, 322), (180, 340), (230, 334), (262, 372), (268, 410)]]
    parts.append(line("M250 432 v10 M262 430 v12 M274 428 v12 M286 426 v10", dark(color, .1), 4))
    return parts


def necklaces():
    n = {f"scarf{i}": scarf(*args) for i, args in enumerate([
        ("E0525A",), ("8FB4EA", "FFFFFF"), ("6DBB5E", "FFD45C"), ("FFD45C", None, "FFFFFF"), ("C9B6E4", "8E7CD6"),
        ("FF9AA8", None, "FFFFFF"), ("FF9248", "FFE58A")])}
    boa = neck_band(10)
    n["pinkboa"] = [circle(x, y + 14, 20, "FF9AC4", "F27AAE", 3) for x, y in boa[:25:2]] + [
        circle(x + 4, y + 10, 9, "FFC6DA") for x, y in boa[:25:2]]
    return n


def _feather_wing(color, side):
    s = -1 if side == 0 else 1
    cx = 200 + s * 110
    parts = [path(f"M{200 + s * 60} 330 C{200 + s * 150} 360 {200 + s * 270} 300 {200 + s * 280} 180 C{200 + s * 240} "
                  f"200 {200 + s * 170} 190 {200 + s * 110} 250 Z", color, edge(color), 5)]
    for i, (dx, dy) in enumerate([(170, 300), (210, 270), (240, 230)]):
        parts.append(path(f"M{200 + s * 80} 320 Q{200 + s * dx} {dy + 40} {200 + s * (dx + 30)} {dy}", "none",
                          dark(color, .12), 4))
    return parts


def capes():
    c = {}
    c["angelwings"] = _feather_wing("FFFFFF", 0) + _feather_wing("FFFFFF", 1)
    c["goldenwings"] = _feather_wing("FFD45C", 0) + _feather_wing("FFD45C", 1) + [
        sparkle(20, 200, 14, "FFF1B8"), sparkle(380, 190, 14, "FFF1B8")]
    bat = []
    for s in (-1, 1):
        bat.append(path(f"M{200 + s * 60} 320 C{200 + s * 120} 300 {200 + s * 200} 240 {200 + s * 270} 190 "
                        f"Q{200 + s * 260} 250 {200 + s * 280} 290 Q{200 + s * 240} 280 {200 + s * 220} 320 "
                        f"Q{200 + s * 190} 310 {200 + s * 170} 350 Q{200 + s * 130} 330 {200 + s * 60} 350 Z",
                        "6B5A8E", edge("6B5A8E"), 5))
    c["darkwings"] = bat
    return c


# --- Auras and effects ------------------------------------------------------------------------------------

def _around(draw, n=8, rx=230, ry=250, cy=250, phase=0.3):
    return [draw(200 + rx * math.cos(phase + i * 2 * math.pi / n), cy + ry * math.sin(phase + i * 2 * math.pi / n), i)
            for i in range(n)]


AURAS = [
    ("aura0", "FF9AC4", lambda x, y, i: heart(x, y, 14, "FF7A9E")),
    ("aura1", "8FC8F4", lambda x, y, i: circle(x, y, 10 + i % 3 * 3, "FFFFFF", "8FC8F4", 3, extra='fill-opacity="0.4"')),
    ("aura2", "8CC97E", lambda x, y, i: path(f"M{x - 12:.0f} {y + 6:.0f} Q{x - 12:.0f} {y - 12:.0f} {x + 12:.0f} "
                                             f"{y - 12:.0f} Q{x + 12:.0f} {y + 6:.0f} {x - 12:.0f} {y + 6:.0f} Z",
                                             "7CC06A")),
    ("aura3", "FFD45C", lambda x, y, i: star(x, y, 14, "FFC94D")),
    ("aura4", "C9B6E4", lambda x, y, i: sparkle(x, y, 14, "B39DDB")),
    ("aura5", "FF9248", lambda x, y, i: path(f"M{x:.0f} {y - 18:.0f} Q{x + 14:.0f} {y:.0f} {x:.0f} {y + 10:.0f} "
                                             f"Q{x - 14:.0f} {y:.0f} {x:.0f} {y - 18:.0f} Z", "FFB347")),
    ("aura6", "F7A6D9", lambda x, y, i: circle(x, y, 10, ["FF9AA8", "FFD9A3", "FFF3A3", "BDEBB0", "A9D4F5",
                                                          "D7BDF2", "FF9AA8", "FFF3A3"][i])),
    ("aura7", "9FE3D0", lambda x, y, i: sparkle(x, y, 12, "FFFFFF")),
    ("aura8", "BFD9F5", lambda x, y, i: _snow(round(x), round(y), 12, "FFFFFF")),
    ("aura9", "6B5A8E", lambda x, y, i: path(f"M{x + 6:.0f} {y - 14:.0f} A15 15 0 1 0 {x + 6:.0f} {y + 14:.0f} "
                                             f"A11 11 0 1 1 {x + 6:.0f} {y - 14:.0f} Z", "FFE9A8")),
]


def auras():
    a = {}
    for aid, color, draw in AURAS:
        a[aid] = [ellipse(200, 250, 270, 290, color, op=0.22), ellipse(200, 250, 230, 250, light(color, .4), op=0.3),
                  *_around(draw)]
    return a


def effects():
    return {
        "sparkles0": [sparkle(x, y, r, c) for x, y, r, c in [(40, 120, 22, "FFFFFF"), (360, 90, 18, "FFF1B8"),
                                                             (380, 330, 24, "FFFFFF"), (30, 380, 16, "FFF1B8"),
                                                             (200, -20, 14, "FFFFFF"), (320, 470, 12, "FFFFFF")]]
                     + [circle(x, y, 5, "FFFFFF") for x, y in [(90, 40), (320, 20), (10, 260), (400, 230)]],
        "sparkles1": [sparkle(x, y, r, "FFD45C") for x, y, r in [(50, 100, 20), (350, 70, 16), (390, 300, 22),
                                                                 (20, 350, 14), (300, 490, 12), (90, 480, 10)]],
    }
