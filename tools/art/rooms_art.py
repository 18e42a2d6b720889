"""The catalogue's room items: furniture, themes and garden things, by id."""

import creatures as cr
import things as t
from svgkit import group, circle, dark, edge, ellipse, heart, light, line, path, poly, rect, sparkle, star

DARK = "4A3630"


def _distinct():
    d = {}
    d["teddybear0"] = t.floor_shadow(60), *cr.teddy("C98E5E")
    d["nightstand0"] = t.drawer("E8C7A0", rows=2) + [t.lamp("FFD3A8", "table")[2]]
    d["bench0"] = t.bench("FFC6CC", "bedroom")
    d["lotion0"] = [rect(70, 60, 60, 120, "FFE0E6", 16, "F2C4CF", 5), rect(86, 30, 28, 32, "F49BC0", 6), rect(94, 14, 12, 18,
                                                                                                          "F49BC0", 3),
                    heart(100, 120, 16, "FFFFFF")]
    d["pics0"] = [rect(20, 40, 60, 56, "F2C48D", 6, "D9A066", 4), rect(28, 48, 44, 40, "A9D4F5", 3), circle(50, 66, 9, "FFFFFF"),
                  rect(120, 40, 60, 56, "F2C48D", 6, "D9A066", 4), rect(128, 48, 44, 40, "FFD3E2", 3),
                  heart(150, 66, 10, "FF7A85"), rect(70, 110, 60, 56, "F2C48D", 6, "D9A066", 4),
                  rect(78, 118, 44, 40, "C3F27E", 3), circle(100, 140, 10, "FFE058")]
    d["slippers0"] = [ellipse(70, 140, 30, 46, "FFC6CC", "F2A3B0", 5), ellipse(130, 140, 30, 46, "FFC6CC", "F2A3B0", 5),
                      ellipse(70, 116, 26, 18, "FFFFFF"), ellipse(130, 116, 26, 18, "FFFFFF"),
                      ellipse(60, 98, 8, 14, "FFFFFF"), ellipse(80, 98, 8, 14, "FFFFFF"), ellipse(120, 98, 8, 14, "FFFFFF"),
                      ellipse(140, 98, 8, 14, "FFFFFF")]
    d["desk0"] = t.table("D9A066", "desk") + [rect(40, 50, 50, 32, "5A4A46", 4), rect(60, 80, 10, 4, "5A4A46")]
    d["alarmclock0"] = [circle(60, 50, 18, "FFD45C", "E8B33A", 4), circle(140, 50, 18, "FFD45C", "E8B33A", 4),
                        circle(100, 104, 66, "FF9AA8", "F27A8E", 5), circle(100, 104, 50, "FFFFFF"),
                        line("M100 104 V70 M100 104 L124 116", DARK, 6), line("M60 160 L48 180 M140 160 L152 180", "F27A8E", 8)]
    d["beanbag0"] = [path("M20 170 Q10 100 60 80 Q100 60 140 80 Q190 100 180 170 Q100 190 20 170 Z", "8FB4EA", "6F96CE", 5),
                     path("M50 110 Q100 90 150 110", "none", "A9CDF4", 8), t.floor_shadow(80)]
    d["roller0"] = [rect(24, 110, 152, 60, "C9B6E4", 30, "AE95D6", 5), ellipse(160, 140, 18, 30, "DCCDF2", "AE95D6", 4),
                    line("M40 120 V160 M64 120 V160 M88 120 V160 M112 120 V160", "AE95D6", 3)]
    d["table0"] = t.table("F2C48D", "round")
    d["tv0"] = t.tv(0)
    d["stringlights0"] = [path("M10 50 Q55 90 100 50 Q145 90 190 50", "none", "8C7A74", 3)] + [
        circle(x, y, 10, c) for x, y, c in [(24, 62, "FFE058"), (50, 76, "FF9AA8"), (76, 70, "A9CDF4"), (124, 70, "8CC97E"),
                                            (150, 76, "FFE058"), (176, 62, "FF9AA8")]] + [
        path("M10 120 Q55 160 100 120 Q145 160 190 120", "none", "8C7A74", 3)] + [
        circle(x, y, 10, c) for x, y, c in [(30, 134, "A9CDF4"), (62, 144, "FFE058"), (100, 122, "FF9AA8"),
                                            (138, 144, "8CC97E"), (170, 134, "FFE058")]]
    d["computer0"] = [rect(30, 30, 140, 96, "E0D6CC", 12, "C9BCB0", 5), rect(42, 42, 116, 72, "A9D4F5", 6),
                      rect(88, 126, 24, 24, "C9BCB0"), rect(60, 148, 80, 12, "E0D6CC", 6, "C9BCB0", 4),
                      rect(40, 168, 120, 16, "F4F0EC", 6, "C9BCB0", 3), heart(100, 78, 14, "FF7A85")]
    d["lamp0"] = t.lamp("FFD3A8", "table")
    d["lamp1"] = t.lamp("A9CDF4", "floor")
    d["lamp2"] = t.lamp("FFF1B8", "post")
    d["lamp3"] = t.lamp("FFD45C", "arc")
    d["closetclosed0"] = [rect(30, 14, 140, 172, "E8C7A0", 12, "CFA97E", 5), line("M100 22 V180", "CFA97E", 5),
                          rect(86, 86, 6, 30, "A9745A", 3), rect(108, 86, 6, 30, "A9745A", 3),
                          rect(40, 160, 120, 18, dark("E8C7A0", .06), 6)]
    d["nighttime0"] = t.window("3D3573")
    d["nighttime1"] = t.window("6B7FC9", moon=False)
    # garden
    d["hammock"] = [line("M20 20 V186 M180 20 V186", "A9745A", 10), path("M20 60 Q100 170 180 60", "none", "C9A57E", 4),
                    path("M24 70 Q100 180 176 70 Q100 140 24 70 Z", "FF9AA8", "F27A8E", 5),
                    line("M50 100 Q100 150 150 100", "FFFFFF", 4), ellipse(100, 186, 90, 6, DARK, op=.1)]
    d["wateringcan0"] = [rect(50, 80, 90, 90, "8FC8F4", 18, "6FA8D8", 5), path("M140 110 L186 60 L190 70 L148 130 Z",
                                                                               "8FC8F4", "6FA8D8", 4),
                         path("M60 80 Q96 20 130 80", "none", "6FA8D8", 8), ellipse(188, 62, 10, 6, "6FA8D8"),
                         circle(96, 126, 14, "FFFFFF", op=.6)]
    d["wheelbarrel"] = [path("M20 80 L160 80 L140 140 L40 140 Z", "E0525A", "B8404A", 5), circle(120, 160, 22, "5A4A46"),
                        circle(120, 160, 8, "B8B1AB"), line("M150 100 L196 90 M40 140 L30 182 M70 140 L70 182", "8C7A74", 7),
                        ellipse(90, 80, 60, 10, "A9745A")]
    d["birdfountain0"] = [path("M80 180 L120 180 L110 100 L90 100 Z", "CFCAC5", "A59E98", 5),
                          ellipse(100, 96, 80, 20, "CFCAC5", "A59E98", 5), ellipse(100, 92, 64, 12, "A9D4F5"),
                          ellipse(100, 180, 40, 8, "A59E98"), path("M100 60 Q90 40 100 20 Q110 40 100 60 Z", "A9D4F5"),
                          group(cr.bird("8FC8F4"), "translate(110 40) scale(0.3)")]
    d["flamingo0"] = [line("M100 120 V184 M108 120 L116 150 L104 184", "F27A8E", 5),
                      ellipse(96, 110, 46, 26, "FF9AC4", "F27AAE", 5), path("M130 102 Q150 60 130 40 Q120 30 110 40",
                                                                           "none", "FF9AC4", 12),
                      circle(116, 38, 14, "FF9AC4"), path("M104 38 L88 48 L102 50 Z", DARK), circle(118, 34, 3, DARK),
                      path("M70 104 Q90 96 110 110", "none", "F27AAE", 5)]
    d["grill0"] = [path("M30 70 L170 70 Q170 140 100 140 Q30 140 30 70 Z", "5A4A46", "3F322E", 5),
                   line("M40 70 H160", "B8B1AB", 6), line("M60 140 L40 184 M140 140 L160 184 M100 140 V184", "5A4A46", 6),
                   ellipse(70, 60, 18, 8, "E58F5A"), ellipse(120, 62, 20, 8, "E58F5A"),
                   line("M70 40 Q62 30 70 20 M120 40 Q112 30 120 20", "D8CEC6", 4)]
    d["pool0"] = [ellipse(100, 130, 92, 48, "8FC8F4", "6FA8D8", 6), ellipse(100, 130, 76, 36, "A9D4F5"),
                  path("M60 120 q10 -6 20 0 t20 0 M110 140 q10 -6 20 0 t20 0", "none", "FFFFFF", 4),
                  circle(140, 116, 16, "none", "FF7A85", 8)]
    d["eggplant"] = [path("M60 60 Q20 120 70 170 Q120 200 150 150 Q170 110 120 80 Q100 70 90 56 Z", "8E6CC4", "6F52A8", 5),
                     path("M70 70 Q80 40 100 50 Q110 30 116 60 Q100 70 90 62 Z", "6DBB5E"), ellipse(90, 120, 12, 24,
                                                                                                  "A98AD8", op=.7)]
    d["trampoline"] = [ellipse(100, 100, 90, 30, "4A3630", "2E211D", 5), ellipse(100, 98, 74, 20, "6B5A8E"),
                       line("M30 110 L20 180 M170 110 L180 180 M70 126 L64 184 M130 126 L136 184", "8FB4EA", 7),
                       ellipse(100, 100, 90, 30, "none", "8FB4EA", 10)]
    d["fireflies0"] = [circle(x, y, r, "FFE058", op=.35) for x, y, r in [(40, 60, 18), (120, 40, 14), (160, 110, 16),
                                                                        (70, 140, 14), (110, 100, 12)]] + [
        circle(x, y, 8, "F2C44E") for x, y in [(40, 60), (120, 40), (160, 110), (70, 140), (110, 100)]]
    d["stars0"] = [star(x, y, r, "FFE058", stroke="F2C44E", sw=3) for x, y, r in [(60, 60, 26), (140, 50, 18), (110, 130, 30),
                                                                                 (40, 150, 14), (170, 140, 14)]] + [
        sparkle(90, 30, 8, "FFFFFF"), sparkle(170, 90, 8, "FFFFFF")]
    d["birdhouse0"] = [rect(92, 120, 16, 66, "A9745A", 4), path("M50 70 L100 24 L150 70 Z", "E0525A", "B8404A", 5),
                       rect(60, 66, 80, 60, "F2C48D", 6, "D9A066", 5), circle(100, 94, 14, "6B4C3B"),
                       line("M86 118 H114", "A9745A", 6)]
    # kitchen
    d["pot0"] = [rect(40, 90, 120, 80, "B8B1AB", 16, "968E88", 5), rect(30, 80, 140, 18, "CFCAC5", 9, "968E88", 4),
                 rect(80, 60, 40, 12, "968E88", 6), line("M30 110 H10 M170 110 H190", "968E88", 10),
                 line("M80 40 Q70 30 80 20 M110 44 Q100 34 110 24", "D8CEC6", 4)]
    d["pot1"] = [rect(40, 90, 120, 80, "E0525A", 16, "B8404A", 5), rect(30, 80, 140, 18, "F07F8A", 9, "B8404A", 4),
                 circle(100, 66, 10, "B8404A"), line("M30 110 H10 M170 110 H190", "B8404A", 10)]
    d["spicerack0"] = [rect(20, 40, 160, 12, "A9745A", 4), rect(20, 110, 160, 12, "A9745A", 4), rect(20, 40, 10, 130, "A9745A", 4),
                       rect(170, 40, 10, 130, "A9745A", 4)] + [
        rect(x, y, 24, 50, "FFFFFF", 6, "E8D8D0", 3) for x in (38, 72, 106, 140) for y in (58, 126)] + [
        rect(x, y + 18, 24, 30, c, 4) for (x, y), c in zip([(38, 58), (72, 58), (106, 58), (140, 58), (38, 126), (72, 126),
                                                           (106, 126), (140, 126)],
                                                          ["E0525A", "FFD45C", "8CC97E", "A9745A", "FF9248", "6DBB5E",
                                                           "E5A052", "C0566B"])]
    d["towel0"] = [line("M30 40 H170", "A9745A", 8), path("M60 40 L140 40 L140 170 Q100 180 60 170 Z", "A9D4F5", "86AEDB", 5),
                   line("M60 140 H140 M60 150 H140", "FFFFFF", 5)]
    d["dishrack0"] = [path("M20 120 L180 120 L170 176 L30 176 Z", "CFCAC5", "A59E98", 5)] + [
        ellipse(x, 100, 14, 44, "FFFFFF", "D8CEC6", 4) for x in (50, 80, 110)] + [
        rect(130, 80, 34, 44, "A9CDF4", 8, "86AEDB", 4)]
    d["toaster0"] = [rect(30, 70, 140, 106, "FFC6CC", 30, "F2A3B0", 5), rect(56, 60, 30, 24, "F2C48D", 6),
                     rect(110, 56, 30, 28, "F2C48D", 6), rect(50, 72, 44, 8, "F2A3B0", 4), rect(106, 72, 44, 8, "F2A3B0", 4),
                     rect(160, 110, 16, 10, "8C7A74", 4), circle(100, 130, 8, "FFFFFF", op=.6)]
    d["bowloffruits0"] = [circle(70, 90, 26, "E0525A"), circle(120, 86, 24, "FFD45C"), circle(96, 66, 22, "8CC97E"),
                          path("M130 70 Q150 50 170 80 Q150 96 130 70 Z", "FFE058"),
                          path("M20 100 L180 100 Q170 170 100 170 Q30 170 20 100 Z", "A9CDF4", "86AEDB", 5)]
    d["bowlofcitrus0"] = [circle(66, 90, 26, "FF9248"), circle(120, 84, 26, "FFD45C"), circle(94, 64, 22, "A7D99A"),
                          path("M20 100 L180 100 Q170 170 100 170 Q30 170 20 100 Z", "FFFFFF", "E8D8D0", 5),
                          line("M30 130 Q100 150 170 130", "FFD45C", 5)]
    d["cookware0"] = [line("M30 30 H170", "A9745A", 8)] + [
        line(f"M{x} 30 V60", "8C7A74", 3) for x in (50, 100, 150)] + [
        circle(50, 96, 30, "5A4A46", "3F322E", 4), rect(44, 60, 12, 10, "5A4A46"),
        rect(86, 60, 28, 90, "B8B1AB", 10, "968E88", 4), ellipse(150, 100, 24, 34, "E5A052", "C98E5E", 4)]
    d["coffee0"] = [rect(40, 30, 120, 150, "5A4A46", 16, "3F322E", 5), rect(56, 50, 88, 30, "8C7A74", 8),
                    rect(64, 96, 72, 60, "3F322E", 6), rect(76, 120, 48, 36, "FFFFFF", 6), path("M124 128 q16 0 12 14 q-2 8 -12 8",
                                                                                               "none", "FFFFFF", 5),
                    circle(130, 65, 7, "8CC97E"), line("M92 112 Q88 104 94 98", "D8CEC6", 3)]
    d["cake0"] = [ellipse(100, 170, 80, 12, "FFFFFF", "E8D8D0", 4), rect(34, 90, 132, 76, "FFE0E6", 18, "F2C4CF", 5),
                  path("M34 110 Q50 126 66 110 Q82 126 100 110 Q116 126 134 110 Q150 126 166 110 L166 100 Q166 90 150 90 "
                       "L50 90 Q34 90 34 100 Z", "FFFFFF"), rect(94, 50, 12, 40, "A9CDF4", 4),
                  path("M100 48 Q108 36 100 26 Q92 36 100 48 Z", "FFB347"), circle(60, 130, 6, "E0525A"),
                  circle(100, 140, 6, "E0525A"), circle(140, 130, 6, "E0525A")]
    d["storagejars0"] = [rect(x, y, w, 180 - y, "FFFFFF", 12, "D8E4EA", 4, extra='fill-opacity="0.7"') for x, y, w in
                         [(20, 80, 50), (76, 50, 50), (132, 96, 50)]] + [
        rect(x + 4, y + 30, w - 8, 176 - y - 30, c, 8) for (x, y, w), c in
        zip([(20, 80, 50), (76, 50, 50), (132, 96, 50)], ["E5A052", "FFF1C9", "8A5A3C"])] + [
        rect(x - 2, y - 12, w + 4, 16, "C98E5E", 6) for x, y, w in [(20, 80, 50), (76, 50, 50), (132, 96, 50)]]
    d["bread0"] = [path("M20 150 Q10 80 100 76 Q190 80 180 150 Z", "E5A052", "C98E5E", 5),
                   line("M60 100 L80 120 M96 94 L116 114 M132 100 L152 120", "F2C48D", 6), rect(20, 146, 160, 20, "E5A052", 8,
                                                                                              "C98E5E", 4)]
    d["jarofcookies0"] = [rect(40, 60, 120, 120, "FFFFFF", 24, "D8E4EA", 5, extra='fill-opacity="0.7"'),
                          rect(52, 40, 96, 24, "FF9AA8", 10, "F27A8E", 4)] + [
        circle(x, y, 18, "E5A052", "C98E5E", 3) for x, y in [(76, 150), (120, 148), (98, 116), (70, 104), (128, 102)]] + [
        circle(x, y, 3, "6B4C3B") for x, y in [(72, 146), (80, 154), (118, 144), (96, 112), (126, 100)]]
    d["cookbooks0"] = [rect(x, y, 30, 180 - y, c, 6, edge(c), 4) for x, y, c in
                       [(20, 60, "E0525A"), (54, 40, "8FB4EA"), (88, 70, "FFD45C"), (122, 50, "8CC97E")]] + [
        path("M156 180 L176 70 L196 74 L178 182 Z", "C9B6E4", "AE95D6", 4)]
    d["sidetable0"] = t.drawer("D9A066", rows=1) + [t.vase("A9CDF4", 1)[3]]
    d["pillow0"] = [path("M30 60 Q100 40 170 60 Q184 110 170 160 Q100 180 30 160 Q16 110 30 60 Z", "FFD45C", "E8B33A", 5),
                    heart(100, 110, 22, "FFFFFF")]
    d["bookcase0"] = [rect(30, 14, 140, 172, "C98E5E", 8, "A9745A", 5), rect(40, 24, 120, 44, "8A5A3C"),
                      rect(40, 76, 120, 44, "8A5A3C"), rect(40, 128, 120, 48, "8A5A3C")] + [
        rect(x, y, 14, h, c, 3) for x, y, h, c in [(46, 30, 38, "E0525A"), (62, 34, 34, "8FB4EA"), (78, 28, 40, "FFD45C"),
                                                   (120, 32, 36, "8CC97E"), (48, 84, 36, "C9B6E4"), (66, 82, 38, "FF9248"),
                                                   (110, 86, 34, "8FB4EA"), (126, 82, 38, "E0525A"), (52, 136, 40, "8CC97E"),
                                                   (70, 138, 38, "FFD45C"), (130, 140, 36, "C9B6E4")]]
    d["throw0"] = [path("M30 40 L170 40 L170 170 L30 170 Z", "C9B6E4", "AE95D6", 5)] + [
        line(f"M30 {y} H170", "FFFFFF", 6, op=.6) for y in (70, 100, 130)] + [
        line(f"M{x} 170 v12", "AE95D6", 4) for x in range(36, 170, 14)]
    d["fish0"] = [rect(20, 40, 160, 130, "A9D4F5", 16, "86AEDB", 6, extra='fill-opacity="0.8"'),
                  rect(20, 150, 160, 20, "E8C7A0", 6), path("M50 150 Q46 120 56 100 M140 150 Q150 110 136 90", "none", "6DBB5E", 6),
                  *[group(cr.fish("FF9248"), "translate(50 44) scale(0.5)")],
                  circle(140, 70, 5, "FFFFFF", op=.8), circle(150, 56, 4, "FFFFFF", op=.8), rect(16, 32, 168, 12, "5A4A46", 5)]
    d["remote0"] = [rect(70, 20, 60, 160, "5A4A46", 20, "3F322E", 5), circle(100, 46, 10, "E0525A")] + [
        circle(x, y, 7, "B8B1AB") for x in (86, 114) for y in (80, 104, 128)] + [rect(88, 148, 24, 10, "8CC97E", 5)]
    d["popcorn0"] = t.popcorn()
    d["glasstable0"] = t.table("CFE8F7", "glass")
    d["tv1"] = t.tv(1)
    return d


def room_items():
    items = _distinct()
    beds = [("C98E5E", "A9CDF4", None, "round"), ("E8C7A0", "FFC6CC", "hearts", "round"), ("8A5A3C", "8CC97E", "stripes", "square"),
            ("FFFFFF", "C9B6E4", "stars", "round"), ("D9A066", "FFD45C", "dots", "square"), ("F2C48D", "FF9AA8", "dots", "round"),
            ("5A4A46", "6B7FC9", "stars", "square")]
    for i, (f, b, p, h) in enumerate(beds):
        items[f"bed{i}"] = t.bed(f, b, pattern=p, headboard=h)
    for i, (c, p) in enumerate([("FF9AA8", None), ("A9CDF4", "dots"), ("8CC97E", "stripes"), ("FFD45C", None),
                                ("6B7FC9", "stars")]):
        items[f"curtain{i}"] = t.curtain(c, p)
    for i, (c, k) in enumerate([("E8C7A0", "FFD45C"), ("FFFFFF", "F49BC0"), ("A9CDF4", "FFFFFF"), ("8A5A3C", "FFD45C")]):
        items[f"drawer{i}"] = t.drawer(c, k, rows=3 if i % 2 == 0 else 4)
    rugs = {0: (("FFC6CC", "FFE0E6"), "oval", None), 1: (("A9CDF4", "D8E9FB"), "rect", "stripes"),
            2: (("C9B6E4", "EBDDFB"), "round", None), 3: (("E0525A", "FFE0E6"), "rect", "dots"),
            4: (("8CC97E", "D8F0D0"), "oval", "stripes"), 6: (("FFD45C", "FFF1C9"), "round", "star"),
            7: (("E5A052", "F6D9B8"), "rect", None), 8: (("8FB4EA", "FFFFFF"), "oval", "dots"),
            9: (("C0566B", "F2C4CF"), "rect", "hearts"), 10: (("F2C48D", "FFE7C7"), "oval", "hearts"),
            11: (("9FD3C7", "E0F5EF"), "round", "dots"), 12: (("B39DDB", "FFFFFF"), "rect", "star")}
    for i, (c, s, p) in rugs.items():
        items[f"rug{i}"] = t.rug(c, s, p)
    bed_walls = ["FFE0E6", "D8E9FB", "E0F5D8", "FFF1C9", "EBDDFB", "FFE7C7", "E0F5EF", "F6EBDD", "FFD3E2", "DCE3F5",
                 "F3E6CF", "C9DDF2", "FBE0E0", "E6F0D0", "FFE9D6", "D7E8F5", "F0E0F5", "FFF4D6", "E3DCD3", "3D3573"]
    bed_floors = ["D9A066", "C98E5E", "E8C7A0", "B98A6E", "D8C0AE", "A9745A"]
    for i, wall in enumerate(bed_walls):
        items[f"bedtheme{i}"] = t.theme(wall, bed_floors[i % len(bed_floors)], t.THEME_PATTERNS[i % len(t.THEME_PATTERNS)],
                                        "6B5A8E" if wall == "3D3573" else None)
    for i, (w, f, tl) in enumerate([("FFF8EE", "E8C7A0", "A9D4F5"), ("FFF1C9", "C98E5E", "FFFFFF"),
                                    ("E0F5D8", "D9A066", "8CC97E"), ("FFE0E6", "B98A6E", "FFFFFF")]):
        items[f"kitchentheme{i}"] = t.tiles(w, f, tl)
    for i, (w, f, p) in enumerate([("FFE7C7", "C98E5E", "stripes"), ("DCE3F5", "A9745A", "diamonds"),
                                   ("E0F5D8", "D9A066", "dots"), ("F0E0F5", "B98A6E", "waves")]):
        items[f"lvtheme{i}"] = t.theme(w, f, p)
    items["gardentheme0"] = t.garden_theme(False)
    items["gardentheme1"] = t.garden_theme(True)
    for i, (c, k) in {1: ("C98E5E", "park"), 2: ("FFFFFF", "curved"), 3: ("B8B1AB", "stone"), 5: ("8FB4EA", "swing"),
                      6: ("8CC97E", "park")}.items():
        items[f"bench{i}"] = t.bench(c, k)
    for i, (c, k) in enumerate([("FFFDF9", "picket"), ("C98E5E", "rail"), ("D9A066", "hedge")]):
        items[f"fence{i}"] = t.fence(c, k)
    items["tree0"] = t.tree(0)
    items["tree1"] = t.tree(1)
    flowers = {0: ("tulip", "FF7A85"), 1: ("daisy", "FFFFFF"), 2: ("rose", "E0525A"), 3: ("sunflower", None),
               4: ("bed_round", "C9B6E4"), 5: ("bed_tulip", "FFD45C"), 12: ("bell", "8FB4EA"), 13: ("bed_round", "FF9AC4")}
    for i, (kind, petal) in flowers.items():
        items[f"flowers{i}"] = (t.flower_bed(petal, kind[4:]) if kind.startswith("bed_")
                                else t.potted_flowers(kind, petal, "E5895A"))
    for i, kind in enumerate(["fern", "bush", "tree"]):
        items[f"plants{i}"] = t.potted_plant(kind, ["E5895A", "8FB4EA", "FFFFFF"][i])
    for i, (c, tb) in enumerate([("FFFDF9", "E8C7A0"), ("C98E5E", "FFE0E6"), ("8FB4EA", "FFFFFF")]):
        items[f"counter{i}"] = t.counter(tb, c)
    items["kitchentable0"] = t.table("E8C7A0")
    items["kitchentable1"] = t.table("FFFFFF", "round")
    for i, (c, k) in enumerate([("FF9AA8", 1), ("8FB4EA", 0), ("8CC97E", 2)]):
        items[f"couch{i}"] = t.couch(c, k)
    items["table1"] = t.table("C98E5E", "low")
    items["table2"] = t.table("FFFDF9", "round")
    items["table3"] = t.table("8A5A3C", "low")
    items["tvstand0"] = t.tvstand("E8C7A0", 0)
    items["tvstand1"] = t.tvstand("8A5A3C", 1)
    items["piano0"] = t.piano(0)
    items["piano1"] = t.piano(1)
    return {k: list(v) for k, v in items.items()}


def placeables():
    p = {}
    p["perfectattendance"] = t.plaque()
    p["petrock"] = cr.petrock()
    p["betafish"] = [circle(100, 110, 76, "D8EEFB", "A9CDF4", 5, extra='fill-opacity="0.7"'), rect(50, 30, 100, 16, "A9CDF4", 8)] + [
        group(cr.betafish(), "translate(20 20) scale(0.8)")]
    p["chinchilla0"] = cr.chinchilla()
    p["hamster0"] = cr.hamster()
    p["coffee1"] = t.mug("FFFFFF")
    p["tropicaldrink0"] = t.tropical()
    p["christmastree0"] = t.christmastree()
    p["stocking0"] = t.stocking()
    p["minitrees0"] = t.minitrees()
    p["wreath0"] = t.wreath()
    p["pumpkins0"] = t.pumpkins()
    p["tissue0"] = t.tissue()
    p["picnicblanket0"] = t.picnic()
    p["sandwich0"] = t.sandwich()
    flower_kinds = [("tulip", "FF9AC4", "8FB4EA"), ("daisy", "FFFFFF", "E5895A"), ("rose", "FF7A85", "FFFFFF"),
                    ("sunflower", None, "A9745A"), ("bell", "C9B6E4", "FFD45C"), ("round", "FFB347", "8CC97E")]
    for i, (k, petal, potc) in enumerate(flower_kinds):
        p[f"flowers{6 + i}"] = t.potted_flowers(k, petal, potc)
    for i, k in enumerate(["monstera", "snake", "succulent", "ivy", "bamboo", "palm"]):
        p[f"plants{3 + i}"] = t.potted_plant(k, ["FFFFFF", "E5895A", "FFC6CC", "8FB4EA", "FFD45C", "C98E5E"][i])
    p["cup0"] = t.mug("FF9AA8", steam=False)
    p["poster0"] = t.poster()
    p["bird0"] = cr.bird()
    p["squirrel0"] = cr.squirrel()
    p["teapot0"] = t.teapot()
    p["eggs0"] = t.eggs()
    p["pizza0"] = t.pizza()
    p["herbs0"] = t.herbs()
    p["art0"] = t.art0()
    p["candles0"] = t.candles()
    p["photobun0"] = t.photobun()
    p["art1"] = t.art1()
    p["cactus0"] = t.cactus()
    p["ducky0"] = cr.duck()
    p["frog0"] = cr.frog()
    p["hedgehog"] = cr.hedgehog()
    p["pot1"] = _distinct()["pot1"]
    p["teacup0"] = t.teacup()
    p["turtle0"] = cr.turtle()
    p["vase0"] = t.vase("8FB4EA", 0)
    p["vase1"] = t.vase("FFC6CC", 1)
    for i, (fur, acc) in enumerate(cr.CATS):
        p[f"cat{i}"] = cr.cat(fur, acc)
    for i, (fur, ear) in enumerate(cr.DOGS):
        p[f"dog{i}"] = cr.dog(fur, ear)
    return p


def held():
    """The held items, in the 200 box; the costume places them in the paw."""
    return {
        "snail0": cr.snail(), "teddybear2": cr.teddy("FFB3CF"), "turtle1": cr.turtle("8FC8B8"), "popcorn1": t.popcorn(),
        "ducky1": cr.duck(), "wand0": t.wand("0"), "wand1": t.wand("1"), "wand2": t.wand("2"), "wand3": t.wand("3"),
        "cane0": t.cane(), "bubbletea0": t.cup("E8C7A0", boba=True, straw="8A5A3C"),
        "icedcoffee0": t.cup("A9745A", ice=True, straw="FFFFFF"), "pretzel": t.pretzel(), "book0": t.book(),
        "phone0": t.phone(), "coffee2": t.mug("8FB4EA"), "tropicaldrink1": t.tropical("A7E3A1"),
        "sandwich1": t.sandwich(), "sparkler0": t.sparkler(),
    }
