"""Small building blocks for hand-drawn SVG: shapes, colour shades and files."""

import os


def hexrgb(color):
    return tuple(int(color[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    """The colour t of the way from a to b."""
    ra, rb = hexrgb(a), hexrgb(b)
    return "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(ra, rb))


def dark(color, t=0.14):
    return mix(color, "4A3630", t)


def light(color, t=0.35):
    return mix(color, "FFFFFF", t)


def _attrs(fill=None, stroke=None, sw=None, op=None, extra=None):
    parts = []
    if fill is not None:
        parts.append(f'fill="{fill if fill == "none" or fill.startswith("url(") else "#" + fill}"')
    if stroke is not None:
        parts.append(f'stroke="#{stroke}" stroke-width="{sw or 5}" stroke-linecap="round" stroke-linejoin="round"')
    if op is not None:
        parts.append(f'opacity="{op}"')
    if extra:
        parts.append(extra)
    return " ".join(parts)


def edge(fill):
    """The soft outline of a shape: its own darker shade."""
    return "E0C9B8" if fill.startswith("url(") else dark(fill, 0.16)


def gradient(gid, stops, x2=0, y2=1, x1=0, y1=0):
    """A linear gradient over the shape's box, stops as (offset, colour)."""
    s = "".join(f'<stop offset="{o:g}" stop-color="#{c}"/>' for o, c in stops)
    return (f'<defs><linearGradient id="{gid}" x1="{x1:g}" y1="{y1:g}" x2="{x2:g}" y2="{y2:g}">{s}'
            f"</linearGradient></defs>")


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=None, op=None, extra=None):
    return f'<ellipse cx="{cx:g}" cy="{cy:g}" rx="{rx:g}" ry="{ry:g}" {_attrs(fill, stroke, sw, op, extra)}/>'


def circle(cx, cy, r, fill, stroke=None, sw=None, op=None, extra=None):
    return f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}" {_attrs(fill, stroke, sw, op, extra)}/>'


def rect(x, y, w, h, fill, r=0, stroke=None, sw=None, op=None, extra=None):
    return f'<rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}" rx="{r:g}" {_attrs(fill, stroke, sw, op, extra)}/>'


def path(d, fill, stroke=None, sw=None, op=None, extra=None):
    return f'<path d="{d}" {_attrs(fill, stroke, sw, op, extra)}/>'


def line(d, stroke, sw=5, op=None):
    """An open stroke with round ends."""
    return path(d, "none", stroke, sw, op)


def poly(points, fill, stroke=None, sw=None, op=None, closed=True):
    d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in points) + (" Z" if closed else "")
    return path(d, fill, stroke, sw, op)


def group(content, transform=None, op=None):
    attrs = (f' transform="{transform}"' if transform else "") + (f' opacity="{op}"' if op is not None else "")
    return f"<g{attrs}>{''.join(content) if isinstance(content, list) else content}</g>"


def soft(shape_fn, *args, fill, sw=5, **kw):
    """A shape filled and outlined in its own shade."""
    return shape_fn(*args, fill=fill, stroke=edge(fill), sw=sw, **kw)


def star(cx, cy, r, fill, points=5, inner=0.45, rot=-90, **kw):
    import math
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + i * 180 / points)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts, fill, **kw)


def heart(cx, cy, s, fill, **kw):
    """A heart of width about 2s centred on (cx, cy)."""
    d = (f"M{cx:g} {cy + s * 0.9:g} C{cx - s * 1.3:g} {cy + s * 0.1:g} {cx - s * 1.1:g} {cy - s * 0.9:g} {cx:g} {cy - s * 0.35:g} "
         f"C{cx + s * 1.1:g} {cy - s * 0.9:g} {cx + s * 1.3:g} {cy + s * 0.1:g} {cx:g} {cy + s * 0.9:g} Z")
    return path(d, fill, **kw)


def sparkle(cx, cy, r, fill, **kw):
    """A four-pointed twinkle."""
    q = r * 0.22
    d = (f"M{cx:g} {cy - r:g} Q{cx + q:g} {cy - q:g} {cx + r:g} {cy:g} Q{cx + q:g} {cy + q:g} {cx:g} {cy + r:g} "
         f"Q{cx - q:g} {cy + q:g} {cx - r:g} {cy:g} Q{cx - q:g} {cy - q:g} {cx:g} {cy - r:g} Z")
    return path(d, fill, **kw)


def svg(width, height, body, view_box=None):
    vb = view_box or f"0 0 {width:g} {height:g}"
    content = "\n  ".join(body if isinstance(body, list) else [body])
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width:g}" height="{height:g}" viewBox="{vb}">\n'
            f"  {content}\n</svg>\n")


class Sheet:
    """The set of files one run writes: name -> SVG text, checked or written at the end."""

    def __init__(self):
        self.files = {}

    def add(self, name, text):
        if name in self.files:
            raise ValueError(f"drawn twice: {name}")
        self.files[name] = text

    def write(self, root):
        for name, text in sorted(self.files.items()):
            target = os.path.join(root, name + ".svg")
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "w", encoding="utf-8") as out:
                out.write(text)

    def stale(self, root):
        """Names whose file under root is missing or differs."""
        out = []
        for name, text in sorted(self.files.items()):
            target = os.path.join(root, name + ".svg")
            try:
                with open(target, encoding="utf-8") as f:
                    if f.read() != text:
                        out.append(name)
            except OSError:
                out.append(name)
        return out
