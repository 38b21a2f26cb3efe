#!/usr/bin/python3
"""Draws Ondrel's artwork: status symbols, logo and icons.

The pictures in this directory are generated; this script is their source.
Re-run after changing it (needs Debian's python3-pil and fonts-dejavu-core):

    /usr/bin/python3 resources/make_artwork.py

It writes next to itself and gives the same bytes on every run:

    status_info.gif, status_wait.gif, status_ok.gif, status_error.gif
                                   status symbols for the window
    logo.png                       bubble and product name
    status_*@1.5x.gif, status_*@2x.gif, logo@1.5x.png, logo@2x.png
                                   the same drawn for screens of 1.5 and
                                   2 device pixels a pixel
    icon_16.png, icon_32.png, icon_48.png
                                   window icons
    icons/ondrel_24.png, icons/ondrel_64.png, icons/ondrel_128.png,
    icons/ondrel_256.png           icons for desktop menus and launchers
    ondrel.svg                     the same icon, scalable (installed under
                                   the application id)
"""

import math
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

OUT_DIR = Path(__file__).resolve().parent

SUPERSAMPLE = 8

# Edges of the GIF symbols are blended into this colour, a typical window
# face; GIF has only on/off transparency.
MATTE = (0xEF, 0xEF, 0xEF)
# Below this coverage a GIF pixel is left transparent.
MIN_OPAQUE = 0.16

WHITE = (255, 255, 255)

FONT_CANDIDATES = (
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
)


# ---------------------------------------------------------------- geometry

def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def hex_rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def dist_to_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = clamp01(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def near_polyline(px, py, points, half_width):
    """Thick polyline with round caps and joins."""
    return any(dist_to_segment(px, py, *a, *b) <= half_width
               for a, b in zip(points, points[1:]))


def in_round_rect(px, py, x0, y0, x1, y1, radius):
    if not (x0 <= px <= x1 and y0 <= py <= y1):
        return False
    cx = min(max(px, x0 + radius), x1 - radius)
    cy = min(max(py, y0 + radius), y1 - radius)
    return math.hypot(px - cx, py - cy) <= radius


def in_triangle(px, py, tri, inset=0.0):
    """True if the point is inside the triangle shrunk by inset."""
    area2 = ((tri[1][0] - tri[0][0]) * (tri[2][1] - tri[0][1])
             - (tri[2][0] - tri[0][0]) * (tri[1][1] - tri[0][1]))
    sign = 1.0 if area2 > 0 else -1.0
    for (ax, ay), (bx, by) in zip(tri, tri[1:] + tri[:1]):
        edge = math.hypot(bx - ax, by - ay)
        inside = sign * ((bx - ax) * (py - ay) - (by - ay) * (px - ax)) / edge
        if inside < inset:
            return False
    return True


def render(width, height, shade, scale=1):
    """Supersamples shade(x, y) -> (rgb, alpha) into an RGBA image.

    Coordinates are in output pixels divided by scale; pixel (i, j) covers
    [i, i+1) x [j, j+1) / scale. At scale 1 the samples are those the 1x
    pictures always had, so those stay the same bytes.
    """
    n = SUPERSAMPLE
    offsets = [(k + 0.5) / n for k in range(n)]
    if scale != 1:
        shade = _scaled(shade, scale)
    img = Image.new("RGBA", (width, height))
    pixels = []
    for j in range(height):
        for i in range(width):
            r = g = b = a = 0.0
            for oy in offsets:
                for ox in offsets:
                    rgb, alpha = shade(i + ox, j + oy)
                    if alpha > 0.0:
                        r += rgb[0] * alpha
                        g += rgb[1] * alpha
                        b += rgb[2] * alpha
                        a += alpha
            if a > 0.0:
                pixels.append((round(r / a), round(g / a), round(b / a),
                               round(255 * a / (n * n))))
            else:
                pixels.append((0, 0, 0, 0))
    img.putdata(pixels)
    return img


def _scaled(shade, scale):
    return lambda x, y: shade(x / scale, y / scale)


# The pictures the window shows come in these device-pixel ratios, by file
# name suffix. Qt takes "@2x" as ratio 2 by itself; the window's loader sets
# the ratio of each from this same table.
PICTURE_SCALES = ((1, ""), (1.5, "@1.5x"), (2, "@2x"))


def scaled_name(name, suffix):
    stem, dot, ext = name.rpartition(".")
    return f"{stem}{suffix}{dot}{ext}"


def scaled_size(size, scale):
    """Pixels for size at scale; the window's sizes give whole numbers."""
    pixels = size * scale
    if pixels != int(pixels):
        sys.exit(f"make_artwork.py: {size} px at {scale}x is no whole pixel")
    return int(pixels)


# ---------------------------------------------------------- status symbols

SYMBOL_SIZE = 32
CENTRE = 16.0
OUTER_RADIUS = 15.0
RIM_WIDTH = 1.0
RING_INNER_RADIUS = 8.0


def gloss_fill(x, y, light, dark):
    """Aqua-style shading: bright top-left, deep middle, glow at the foot."""
    t = clamp01(math.hypot(x - CENTRE + 2.0, y - 8.0) / 19.0)
    colour = mix(light, dark, t ** 1.15)
    glow = clamp01(1.0 - math.hypot(x - CENTRE, y - 33.0) / 14.0)
    return mix(colour, light, 0.45 * glow)


def highlight_alpha(x, y):
    """Soft white sheen over the upper part of the symbol."""
    hx, hy, ax, ay = CENTRE, 8.6, 10.0, 6.4
    if ((x - hx) / ax) ** 2 + ((y - hy) / ay) ** 2 > 1.0:
        return 0.0
    t = clamp01((y - (hy - ay)) / (2.0 * ay))
    return 0.78 * (1.0 - t) ** 1.6


def letter_i(x, y):
    return (math.hypot(x - CENTRE, y - 8.8) <= 2.3
            or in_round_rect(x, y, 14.0, 12.6, 18.0, 24.6, 0.6))


def tick(x, y):
    return near_polyline(x, y, ((9.3, 16.4), (13.9, 21.0), (22.7, 11.2)), 1.9)


def cross(x, y):
    return (near_polyline(x, y, ((11.0, 11.0), (21.0, 21.0)), 1.8)
            or near_polyline(x, y, ((21.0, 11.0), (11.0, 21.0)), 1.8))


def status_shader(light, dark, rim, glyph=None, ring=False):
    shadow = mix(dark, (0, 0, 0), 0.35)

    def shade(x, y):
        r = math.hypot(x - CENTRE, y - CENTRE)
        if r > OUTER_RADIUS:
            return WHITE, 0.0
        if ring and r < RING_INNER_RADIUS:
            return WHITE, 0.0
        on_rim = r > OUTER_RADIUS - RIM_WIDTH or (
            ring and r < RING_INNER_RADIUS + RIM_WIDTH)
        if on_rim:
            return rim, 1.0
        colour = gloss_fill(x, y, light, dark)
        colour = mix(colour, WHITE, highlight_alpha(x, y))
        if glyph is not None:
            if glyph(x, y):
                return WHITE, 1.0
            if glyph(x - 0.3, y - 0.7):
                colour = mix(colour, shadow, 0.45)
        return colour, 1.0

    return shade


STATUS_SYMBOLS = {
    "status_info.gif": status_shader(
        hex_rgb("#7DBEF7"), hex_rgb("#1559B5"), hex_rgb("#858B93"),
        glyph=letter_i),
    "status_wait.gif": status_shader(
        hex_rgb("#7FF0E4"), hex_rgb("#0E9189"), hex_rgb("#4F8783"),
        ring=True),
    "status_ok.gif": status_shader(
        hex_rgb("#98E272"), hex_rgb("#2C8A1E"), hex_rgb("#1F6415"),
        glyph=tick),
    "status_error.gif": status_shader(
        hex_rgb("#F79084"), hex_rgb("#B81E15"), hex_rgb("#858B93"),
        glyph=cross),
}


def to_transparent_gif(rgba):
    """Palette image: index 0 transparent, 1..255 the opaque colours."""
    opaque_positions, opaque_colours = [], []
    for pos, (r, g, b, a) in enumerate(rgba.getdata()):
        coverage = a / 255.0
        if coverage < MIN_OPAQUE:
            continue
        rgb = tuple(round(c * coverage + m * (1.0 - coverage))
                    for c, m in zip((r, g, b), MATTE))
        opaque_positions.append(pos)
        opaque_colours.append(rgb)

    if len(set(opaque_colours)) <= 255:
        palette = sorted(set(opaque_colours))
        lookup = {c: k for k, c in enumerate(palette)}
        indices = [lookup[c] for c in opaque_colours]
    else:
        strip = Image.new("RGB", (len(opaque_colours), 1))
        strip.putdata(opaque_colours)
        quantised = strip.quantize(colors=255,
                                   method=Image.Quantize.MEDIANCUT,
                                   dither=Image.Dither.NONE)
        flat = quantised.getpalette()
        palette = [tuple(flat[k:k + 3]) for k in range(0, len(flat), 3)]
        indices = list(quantised.getdata())

    entries = [MATTE] + palette[:255]
    entries += [(0, 0, 0)] * (256 - len(entries))
    data = [0] * (rgba.width * rgba.height)
    for pos, index in zip(opaque_positions, indices):
        data[pos] = index + 1

    gif = Image.new("P", rgba.size)
    gif.putpalette([c for entry in entries for c in entry])
    gif.putdata(data)
    return gif


def make_status_symbols():
    for name, shade in STATUS_SYMBOLS.items():
        for scale, suffix in PICTURE_SCALES:
            size = scaled_size(SYMBOL_SIZE, scale)
            gif = to_transparent_gif(render(size, size, shade, scale))
            gif.save(OUT_DIR / scaled_name(name, suffix), format="GIF",
                     transparency=0, optimize=False, background=0)


# ------------------------------------------------------------ mark & icons

# The mark is a speech bubble carrying two subtitle lines. Each icon size has
# its own pixel-aligned layout so lines and edges land on pixel boundaries.
MARK_LAYOUTS = {
    16: dict(body=(0, 1, 16, 12), radius=3.0,
             tail=((3, 9), (9, 9), (3, 15)),
             lines=((5, 4, 11, 6), (3, 7, 13, 9)), line_radius=0.0,
             border=1.0),
    32: dict(body=(1, 3, 31, 24), radius=5.0,
             tail=((6, 21), (14, 21), (4, 30)),
             lines=((9, 9, 23, 12), (6, 15, 26, 18)), line_radius=1.0,
             border=1.0),
    48: dict(body=(2, 4, 46, 36), radius=8.0,
             tail=((10, 32), (21, 32), (7, 45)),
             lines=((13, 13, 35, 18), (9, 22, 39, 27)), line_radius=2.5,
             border=1.2),
    24: dict(body=(1, 2, 23, 18), radius=4.0,
             tail=((5, 16), (11, 16), (3, 23)),
             lines=((7, 6, 17, 9), (5, 11, 19, 14)), line_radius=1.0,
             border=1.0),
    64: dict(body=(3, 5, 61, 48), radius=11.0,
             tail=((13, 43), (28, 43), (9, 60)),
             lines=((17, 17, 47, 24), (12, 29, 52, 36)), line_radius=3.5,
             border=1.5),
    128: dict(body=(5, 11, 123, 96), radius=21.0,
              tail=((27, 85), (56, 85), (19, 120)),
              lines=((35, 35, 93, 48), (24, 59, 104, 72)), line_radius=6.5,
              border=3.0),
    256: dict(body=(11, 21, 245, 192), radius=43.0,
              tail=((53, 171), (112, 171), (37, 240)),
              lines=((69, 69, 187, 96), (48, 117, 208, 144)),
              line_radius=13.5, border=6.0),
}

# The window uses these sizes (icon_N.png); the others are
# for desktop menus and launchers and go to icons/ondrel_N.png.
WINDOW_ICON_SIZES = (16, 32, 48)
DESKTOP_ICON_SIZES = (24, 64, 128, 256)
DESKTOP_ICON_DIR = OUT_DIR / "icons"
# The scalable icon follows the largest layout, one unit per pixel.
SVG_ICON_NAME = "ondrel.svg"
SVG_ICON_SIZE = 256

MARK_TOP = hex_rgb("#5AA7F0")
MARK_BOTTOM = hex_rgb("#1D5FB8")
MARK_BORDER = hex_rgb("#143F7A")


def mark_shader(size):
    lay = MARK_LAYOUTS[size]
    x0, y0, x1, y1 = lay["body"]
    radius, tail, w = lay["radius"], lay["tail"], lay["border"]

    def in_body(x, y, inset):
        return in_round_rect(x, y, x0 + inset, y0 + inset, x1 - inset,
                             y1 - inset, max(radius - inset, 0.0))

    def shade(x, y):
        if not (in_body(x, y, 0.0) or in_triangle(x, y, tail)):
            return WHITE, 0.0
        if not (in_body(x, y, w) or in_triangle(x, y, tail, w)):
            return MARK_BORDER, 1.0
        for lx0, ly0, lx1, ly1 in lay["lines"]:
            if in_round_rect(x, y, lx0, ly0, lx1, ly1, lay["line_radius"]):
                return WHITE, 1.0
        t = clamp01((y - y0) / (y1 - y0))
        return mix(MARK_TOP, MARK_BOTTOM, t), 1.0

    return shade


def make_icons():
    icons = {}
    for size in WINDOW_ICON_SIZES:
        icon = render(size, size, mark_shader(size))
        icon.save(OUT_DIR / f"icon_{size}.png", format="PNG")
        icons[size] = icon
    return icons


def make_desktop_icons():
    DESKTOP_ICON_DIR.mkdir(exist_ok=True)
    for size in DESKTOP_ICON_SIZES:
        icon = render(size, size, mark_shader(size))
        icon.save(DESKTOP_ICON_DIR / f"ondrel_{size}.png", format="PNG")


# ------------------------------------------------------------ scalable icon

def inset_triangle(tri, inset):
    """Corners of the triangle whose edges lie inset inside tri's edges.

    This is the region in_triangle(x, y, tri, inset) accepts.
    """
    area2 = ((tri[1][0] - tri[0][0]) * (tri[2][1] - tri[0][1])
             - (tri[2][0] - tri[0][0]) * (tri[1][1] - tri[0][1]))
    sign = 1.0 if area2 > 0 else -1.0
    # Each edge as n . p = c with n the unit normal pointing inwards.
    edges = []
    for (ax, ay), (bx, by) in zip(tri, tri[1:] + tri[:1]):
        length = math.hypot(bx - ax, by - ay)
        nx, ny = -sign * (by - ay) / length, sign * (bx - ax) / length
        edges.append((nx, ny, nx * ax + ny * ay + inset))
    corners = []
    # Corner k sits between the edge arriving at it and the edge leaving it.
    for k in range(3):
        n1x, n1y, c1 = edges[k - 1]
        n2x, n2y, c2 = edges[k]
        det = n1x * n2y - n1y * n2x
        corners.append(((c1 * n2y - c2 * n1y) / det,
                        (n1x * c2 - n2x * c1) / det))
    return corners


def svg_number(v):
    text = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def svg_colour(rgb):
    return "#" + "".join(f"{round(c):02x}" for c in rgb)


def svg_round_rect(x0, y0, x1, y1, radius, fill):
    n = svg_number
    corner = f' rx="{n(radius)}" ry="{n(radius)}"' if radius > 0 else ""
    return (f'<rect x="{n(x0)}" y="{n(y0)}" width="{n(x1 - x0)}" '
            f'height="{n(y1 - y0)}"{corner} fill="{fill}"/>')


def svg_polygon(points, fill):
    coords = " ".join(f"{svg_number(x)},{svg_number(y)}" for x, y in points)
    return f'<polygon points="{coords}" fill="{fill}"/>'


def make_svg_icon():
    """Same painting order as mark_shader: outline, gradient face, lines."""
    size = SVG_ICON_SIZE
    lay = MARK_LAYOUTS[size]
    x0, y0, x1, y1 = lay["body"]
    radius, tail, w = lay["radius"], lay["tail"], lay["border"]
    border = svg_colour(MARK_BORDER)
    face = "url(#face)"
    white = svg_colour(WHITE)
    n = svg_number
    shapes = [
        svg_round_rect(x0, y0, x1, y1, radius, border),
        svg_polygon(tail, border),
        svg_round_rect(x0 + w, y0 + w, x1 - w, y1 - w,
                       max(radius - w, 0.0), face),
        svg_polygon(inset_triangle(tail, w), face),
    ]
    for lx0, ly0, lx1, ly1 in lay["lines"]:
        shapes.append(svg_round_rect(lx0, ly0, lx1, ly1, lay["line_radius"],
                                     white))
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" version="1.1"'
        f' width="{size}" height="{size}" viewBox="0 0 {size} {size}">',
        '  <defs>',
        # The shader clamps the gradient at the body's edges; the tail
        # below the body keeps the bottom colour, as with spreadMethod pad.
        '    <linearGradient id="face" gradientUnits="userSpaceOnUse"'
        f' x1="0" y1="{n(y0)}" x2="0" y2="{n(y1)}">',
        f'      <stop offset="0" stop-color="{svg_colour(MARK_TOP)}"/>',
        f'      <stop offset="1" stop-color="{svg_colour(MARK_BOTTOM)}"/>',
        '    </linearGradient>',
        '  </defs>',
    ]
    lines += ["  " + shape for shape in shapes]
    lines.append("</svg>")
    with open(OUT_DIR / SVG_ICON_NAME, "w", encoding="utf-8",
              newline="\n") as out:
        out.write("\n".join(lines) + "\n")


# -------------------------------------------------------------------- logo

LOGO_SIZE = (114, 56)
LOGO_TEXT = "Ondrel"
LOGO_TEXT_COLOUR = hex_rgb("#23344A")


def find_font_path():
    for path in FONT_CANDIDATES:
        if Path(path).is_file():
            return path
    sys.exit("make_artwork.py: no font found; install fonts-dejavu-core. "
             "Looked for:\n  " + "\n  ".join(FONT_CANDIDATES))


def make_logo(mark, scale=1, name="logo.png"):
    """The logo at scale: the 1x layout, the bubble drawn anew, not resized.

    mark is the 1x bubble; at other scales it gives the layout and the
    letters take the 1x size times scale, so both keep their places.
    """
    mark_size = mark.width
    size = tuple(scaled_size(v, scale) for v in LOGO_SIZE)
    logo = Image.new("RGB", size, WHITE)
    mark_pos = (0, (LOGO_SIZE[1] - mark_size) // 2)
    if scale != 1:
        mark = render(scaled_size(mark_size, scale),
                      scaled_size(mark_size, scale), mark_shader(mark_size),
                      scale)
    logo.paste(mark, tuple(scaled_size(v, scale) for v in mark_pos), mark)

    body = MARK_LAYOUTS[mark_size]["body"]
    text_left = mark_pos[0] + body[2] + 4
    room = LOGO_SIZE[0] - 2 - text_left
    font_path = find_font_path()
    points = None
    for candidate_points in range(24, 8, -1):
        candidate = ImageFont.truetype(font_path, candidate_points)
        left, top, right, bottom = candidate.getbbox(LOGO_TEXT)
        if right - left <= room:
            points = candidate_points
            break
    if points is None:
        sys.exit(f"make_artwork.py: {font_path} too wide for the logo")
    font = ImageFont.truetype(font_path, scaled_size(points, scale))
    left, top, right, bottom = font.getbbox(LOGO_TEXT)
    if right - left > room * scale:
        sys.exit(f"make_artwork.py: {font_path} too wide for the logo at "
                 f"{scale}x")

    # Centre the letters on the bubble's body, not on the whole mark.
    body_middle = (mark_pos[1] + (body[1] + body[3]) / 2) * scale
    x = text_left * scale - left
    y = round(body_middle - (top + bottom) / 2)
    ImageDraw.Draw(logo).text((x, y), LOGO_TEXT, font=font,
                              fill=LOGO_TEXT_COLOUR)
    logo.save(OUT_DIR / name, format="PNG")


def main():
    make_status_symbols()
    icons = make_icons()
    make_desktop_icons()
    make_svg_icon()
    for scale, suffix in PICTURE_SCALES:
        make_logo(icons[48], scale, scaled_name("logo.png", suffix))


if __name__ == "__main__":
    main()
