#!/usr/bin/env python3
"""Draws Tidewell's generated art: the pet's body and costumes, every catalogue item, the placed pets' poses,
the moods, the attendance plaque's metals, the statistics' crowns, the cleaning clicker's dirt, tools and puff,
the level furniture and the splash.

    tools/art/make_art.py            writes the SVGs under assets/images/
    tools/art/make_art.py --check    exits 1 when a written SVG differs from what this draws
"""

import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bunny_art as b  # noqa: E402
import creatures as cr  # noqa: E402
import misc_art as m  # noqa: E402
import rooms_art as ra  # noqa: E402
from svgkit import Sheet, group, line, svg, ellipse, path  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "images"))
PET = (0, 0, 400, 480)


def hand_drawn(name):
    """The shapes of a hand-drawn sprite, without its <svg> wrapper."""
    with open(os.path.join(ROOT, name + ".svg"), encoding="utf-8") as f:
        text = f.read()
    return re.sub(r"^\s*<svg[^>]*>|</svg>\s*$", "", text).strip()


def boxed(view, parts, size=200):
    x, y, s = view
    return svg(size, size, parts, f"{x:g} {y:g} {s:g} {s:g}")


def pet_svg(parts):
    return svg(400, 480, parts)


def main(argv):
    check = "--check" in argv
    sheet = Sheet()
    eyes_open, eyes_shut = hand_drawn("bunny/eyes_normal"), hand_drawn("bunny/eyes_sleep")

    # The pet itself: the body, and the mouths of the "Mouths" layer.
    sheet.add("bunny/body", pet_svg(b.body()))
    sheet.add("bunny/mouth", pet_svg(b.MOUTH))
    sheet.add("bunny/mouth_sick", pet_svg(b.SICK_MOUTH))
    mannequin = [b.body(), eyes_open, b.MOUTH]

    # Costumes: one picture in the pet's frame for the layer, one framed for the store.
    face = (60, 100, 280)
    whole = (-40, 0, 480)
    slots = [
        (b.hats(), (50, -55, 300), []),
        (b.glasses(), face, mannequin),
        (b.eyes(), face, [b.body(), b.MOUTH]),
        (b.eyebrows(), face, mannequin),
        (b.cheeks(), face, mannequin),
        (b.mustaches(), face, mannequin),
        (b.mouths(), face, [b.body(), eyes_open]),
        (b.outfits(), whole, mannequin),
        (b.necklaces(), (20, 60, 360), mannequin),
        (b.capes(), (-80, -20, 560), mannequin),
        (b.auras(), b.FRAME[:3], mannequin),
        (b.effects(), b.FRAME[:3], mannequin),
    ]
    for drawings, view, under in slots:
        for cid, parts in drawings.items():
            sheet.add(f"costumes/{cid}", b.frame_svg(parts))
            if cid != "sparkles1":  # the rare skins' sparkles are no catalogue item
                sheet.add(f"items/{cid}", boxed(view, under + parts))
    for sid, pet in b.skin_bodies().items():
        sheet.add(f"costumes/{sid}", b.frame_svg(pet))
        sheet.add(f"items/{sid}", boxed(whole, [pet, eyes_open, b.MOUTH]))
    for hid, parts in ra.held().items():
        held = [group(parts, "translate(-6 280) scale(0.78)"), ellipse(118, 392, 26, 19, b.FUR, b.FUR_SHADE, 5)]
        sheet.add(f"costumes/{hid}", b.frame_svg(held))
        sheet.add(f"items/{hid}", boxed((0, 0, 200), parts))
    zzz = line("M300 60 h30 l-30 30 h30 M350 20 h20 l-20 20 h20", b.TEXT, 7)
    sheet.add("items/pose0", boxed((-40, -20, 480), [group([b.body(), eyes_shut], "rotate(-90 200 240)"), zzz]))

    # Room items and placeable items, and the four poses of every placed cat and dog.
    for iid, parts in {**ra.room_items(), **ra.placeables()}.items():
        sheet.add(f"items/{iid}", boxed((0, 0, 200), parts))
    for kind, table, draw in (("cat", cr.CATS, cr.cat), ("dog", cr.DOGS, cr.dog)):
        for i, (fur, accent) in enumerate(table):
            for pose in range(1, 5):
                sheet.add(f"pets/{kind}{i}_pose{pose}", boxed((0, 0, 200), draw(fur, accent, pose)))

    for mood in m.MOOD_COLORS:
        sheet.add(f"moods/{mood}", svg(100, 100, m.mood(mood)))
    for metal in m.PLAQUE_METALS:
        sheet.add(f"plaques/{metal}", svg(200, 200, m.plaque_look(metal)))
    sheet.add("plaques/sparkles", svg(200, 200, m.plaque_sparkles()))
    for place in range(len(m.CROWN_METALS)):
        sheet.add(f"stats/crown{place}", svg(100, 100, m.crown(place)))
    for kind, parts in m.DIRT.items():
        sheet.add(f"cleaning/dirt_{kind}", svg(130, 90, parts))
    for tool, parts in m.TOOLS.items():
        sheet.add(f"cleaning/{tool}", svg(100, 100, parts))
    sheet.add("cleaning/poof", svg(220, 220, m.poof()))
    for name, parts in m.furniture().items():
        sheet.add(f"furniture/{name}", svg(200, 120, parts))
    sheet.add("rooms/snow", svg(1080, 1300, m.snow()))
    sheet.add("rooms/tv_on", svg(200, 200, m.tv_on()))
    sheet.add("rooms/string_lights", svg(1080, 80, m.string_lights()))
    sheet.add("splash/logo", svg(300, 300, m.logo()))
    wave = [path("M320 300 C370 280 380 220 350 200 C330 190 316 210 322 230 C326 250 310 270 300 280 Z", b.FUR,
                 b.FUR_SHADE, 6), line("M352 180 q10 -8 18 0 M364 200 q12 -6 18 4", b.FUR_SHADE, 5)]
    sheet.add("splash/bunny", pet_svg([b.body(), eyes_open, b.MOUTH] + wave))

    if check:
        stale = sheet.stale(ROOT)
        for name in stale:
            print(f"make_art: {name}.svg is not what tools/art/make_art.py draws; run it again", file=sys.stderr)
        return 1 if stale else 0
    sheet.write(ROOT)
    print(f"make_art: wrote {len(sheet.files)} pictures under {ROOT}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
