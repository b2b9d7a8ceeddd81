#!/usr/bin/python3
"""Makes the game's screen font VORT.TTF from DejaVu Sans Mono.

The family is renamed, as the DejaVu/Bitstream Vera licence asks of a
modified font, and three characters get glyphs of the game's own, each
exactly one cell wide: 162 a plain road end, 165 a loco facing left and 166 a
loco facing right. Everything else is the base font unchanged.

usage: make_font.py BASE.ttf OUT.ttf
"""

import sys

from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

FAMILY = "VORT"


def polygon(points):
    """A closed contour, clockwise as TrueType wants outer contours."""
    pen = TTGlyphPen(None)
    pen.moveTo(points[0])
    for p in points[1:]:
        pen.lineTo(p)
    pen.closePath()
    return pen.glyph()


def main(base, out):
    font = TTFont(base)
    advance = font["hmtx"]["W"][0]
    ascent = font["OS/2"].sTypoAscender
    descent = font["OS/2"].sTypoDescender
    middle = (ascent + descent) // 2
    half = (ascent - descent) * 3 // 10
    margin = advance // 10

    glyphs = {
        # A buffer stop: a solid bar across the middle of the cell's height.
        "roadend": (0xA2, polygon([
            (advance * 3 // 8, middle - half), (advance * 3 // 8, middle + half),
            (advance * 5 // 8, middle + half), (advance * 5 // 8, middle - half)])),
        # Solid arrowheads: which way the loco faces.
        "locoleft": (0xA5, polygon([
            (margin, middle), (advance - margin, middle + half), (advance - margin, middle - half)])),
        "locoright": (0xA6, polygon([
            (advance - margin, middle), (margin, middle - half), (margin, middle + half)])),
    }

    order = font.getGlyphOrder()
    glyf = font["glyf"]
    for name, (code, glyph) in glyphs.items():
        order.append(name)
        glyf.glyphs[name] = glyph
        glyph.recalcBounds(glyf)
        font["hmtx"].metrics[name] = (advance, glyph.xMin)
        for table in font["cmap"].tables:
            if table.isUnicode():
                table.cmap[code] = name
    font.setGlyphOrder(order)
    glyf.glyphOrder = order
    # Per-glyph device tables would no longer match the glyph count.
    for tag in ("hdmx", "LTSH", "VDMX"):
        if tag in font:
            del font[tag]

    names = font["name"]
    for record in list(names.names):
        if record.nameID in (16, 17, 21, 22):
            names.removeNames(nameID=record.nameID)
    names.setName(FAMILY, 1, 3, 1, 0x409)
    names.setName("Regular", 2, 3, 1, 0x409)
    names.setName(FAMILY + " Regular", 3, 3, 1, 0x409)
    names.setName(FAMILY, 4, 3, 1, 0x409)
    names.setName(FAMILY, 6, 3, 1, 0x409)
    for record in names.names:
        if record.platformID == 1 and record.nameID in (1, 3, 4, 6):
            record.string = {1: FAMILY, 3: FAMILY + " Regular", 4: FAMILY, 6: FAMILY}[record.nameID]
    font.save(out)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
