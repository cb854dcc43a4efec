#!/usr/bin/env python3
"""Writes the shipped templates: for each folder a "template.tabrino" in the document format,
a "config.txt" (line 1 the name, line 2 the description) and a "cover.png" drawn here. The
folder "default" is the blank document the new-document window offers first.
Run from anywhere after changing a template: python3 make_templates.py

Only the standard library: the covers are drawn with signed distances (each shape's edge
anti-aliased by its distance to the pixel's centre) and written as PNG with zlib."""

import math
import pathlib
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent
SEPARATOR = "\u2800|\u2800"
TITLE_MARK = "<|="
# The check token of a document without a password (the engine writes it for every document).
OPEN_TOKEN = "36DD85EEB1"

NAMED_COLOURS = {
    0x000000: "clBlack", 0x000080: "clMaroon", 0x008000: "clGreen", 0x008080: "clOlive",
    0x800000: "clNavy", 0x800080: "clPurple", 0x808000: "clTeal", 0x808080: "clGray",
    0xC0C0C0: "clSilver", 0x0000FF: "clRed", 0x00FF00: "clLime", 0x00FFFF: "clYellow",
    0xFF0000: "clBlue", 0xFF00FF: "clFuchsia", 0xFFFF00: "clAqua", 0xFFFFFF: "clWhite",
    0xC0DCC0: "clMoneyGreen", 0xF0CAA6: "clSkyBlue", 0xF0FBFF: "clCream", 0xA4A0A0: "clMedGray",
}


def rgb(hex_text):
    """'#RRGGBB' as an (r, g, b) tuple."""
    h = hex_text.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def colour_text(hex_text):
    """A colour as the document writes it: its name, or "$" and the 0x00BBGGRR value."""
    r, g, b = rgb(hex_text)
    value = (b << 16) | (g << 8) | r
    return NAMED_COLOURS.get(value, "$%08X" % value)


def cell(text, align=None, colour=None, fill=None, bold=False, italic=False):
    """A cell string: the style code (when any part is set) and the text."""
    parts = ""
    if align is not None:
        parts += 'FonAlg"%d"' % align
    if colour:
        parts += 'FonClr"%s"' % colour_text(colour)
    if fill:
        parts += 'CellClr"%s"' % colour_text(fill)
    style = ("italic" if italic else "") + ("bold" if bold else "")
    if style:
        parts += 'FonSty"%s"' % style
    for reserved in (SEPARATOR, TITLE_MARK, "\r", "\n"):
        assert reserved not in text, text
    return ("{$STR-ITM:%s}" % parts if parts else "") + text


def document(columns, rows, lines, colours, page_lines=16, bold_titles=True, top_lines=False):
    """The bytes of a document: `columns` titles, `rows` lists of cell strings (the rest of the
    `lines` lines empty), `colours` a dict of the seven grid colours."""
    count = len(columns)
    order = ("Text", "InfoText", "Lines", "TopBox", "BackGround", "LineHigh", "CellHigh")
    def b(v):
        return "true" if v else "false"
    head = [
        "<=TABRINO DOCUMENT=>",
        "IsEncrypted: false %s SH:100" % OPEN_TOKEN,
        "ArraySize: X$%d Y$%d" % (lines, count),
        "Colon Prefrences: X$%d Y$%d" % (count, page_lines),
        "Doc-Engine: 1.0",
        "Image-Settings: ENB:falsePTH:",
        "Color-Settings: " + "".join("[%s]" % colour_text(colours[k]) for k in order),
        "Grid-Settings: %s,Tahoma,true,%s,true,true,150" % (b(bold_titles), b(top_lines)),
        "TopBox: " + "".join("%d%s%s" % (j, TITLE_MARK, t) for j, t in enumerate(columns))
        + "%d%s" % (count, TITLE_MARK),
        "[DOCUMENT-START]",
    ]
    body = []
    for y in range(lines):
        row = rows[y] if y < len(rows) else []
        assert len(row) <= count, row
        cells = list(row) + [""] * (count - len(row))
        body.append("".join(c + SEPARATOR for c in cells))
    return ("\ufeff" + "\r\n".join(head + body) + "\r\n").encode("utf-8")


DEFAULT_COLOURS = {"Text": "#000000", "InfoText": "#000000", "Lines": "#808080",
                   "TopBox": "#D1D1D1", "BackGround": "#F3F3F3", "LineHigh": "#00FFFF",
                   "CellHigh": "#1A82D7"}


def blank():
    return document([str(i) for i in range(8)], [], 1728, DEFAULT_COLOURS, page_lines=12,
                    bold_titles=False)


def budget():
    green, ink, soft = "#2E6B4F", "#1F2A24", "#E4F1E8"
    right = 3
    items = [("Rent", "Home", 950, 950, "Paid on the 1st"),
             ("Groceries", "Food", 400, 362, ""),
             ("Electricity & water", "Home", 160, 171, "Winter rate"),
             ("Transport", "Travel", 120, 95, "Monthly pass"),
             ("Phone & internet", "Home", 60, 60, ""),
             ("Insurance", "Health", 85, 85, ""),
             ("Eating out", "Food", 150, 118, ""),
             ("Savings", "Savings", 300, 300, "Emergency fund")]
    rows = []
    for name, category, planned, actual, note in items:
        rows.append([cell(name), cell(category, colour="#5B6B62"), cell(str(planned), right),
                     cell(str(actual), right), cell("=eq([2,y]-[3,y])", right), cell(note)])
    last = len(items) - 1
    total = lambda col: "=eq(" + "+".join("[%d,%d]" % (col, y) for y in range(len(items))) + ")"
    rows.append([])
    bold = dict(bold=True, fill=soft)
    rows.append([cell("Total spending", **bold), cell("", fill=soft),
                 cell(total(2), right, **bold), cell(total(3), right, **bold),
                 cell("=eq([2,y]-[3,y])", right, **bold), cell("", fill=soft)])
    rows.append([cell("Income", bold=True), cell("Salary", colour="#5B6B62"),
                 cell("2400", right), cell("2450", right), cell("=eq([3,y]-[2,y])", right),
                 cell("After tax")])
    total_line, income_line = last + 2, last + 3
    rows.append([cell("Left this month", bold=True, colour=green), cell(""), cell(""),
                 cell("=eq([3,%d]-[3,%d])" % (income_line, total_line), right, bold=True,
                      colour=green), cell(""), cell("After spending", italic=True)])
    colours = {"Text": ink, "InfoText": "#FFFFFF", "Lines": "#B9CFC2", "TopBox": green,
               "BackGround": "#FAFCFA", "LineHigh": "#CDE8D6", "CellHigh": "#3C8C66"}
    return document(["Item", "Category", "Planned", "Actual", "Remaining", "Notes"], rows, 250,
                    colours)


def inventory():
    blue, ink = "#2F4E7A", "#1C2431"
    right, centre = 3, 2
    items = [("A-1001", "Large box", "Shelf A1", 120, 40, "0.85", "Packwell"),
             ("A-1002", "Small box", "Shelf A1", 260, 80, "0.40", "Packwell"),
             ("B-2010", "Packing tape", "Shelf A2", 34, 20, "2.10", "Stickfast"),
             ("B-2011", "Bubble wrap", "Shelf A3", 8, 10, "14.50", "Packwell"),
             ("C-3100", "Labels, 500", "Drawer 2", 15, 5, "9.90", "LabelHouse"),
             ("C-3105", "Marker pen", "Drawer 1", 42, 12, "1.20", "OfficeCo"),
             ("D-4020", "Pallet", "Yard", 6, 4, "18.00", "Timberline"),
             ("D-4025", "Stretch film", "Shelf B1", 3, 6, "11.75", "Packwell")]
    rows = []
    for sku, name, place, stock, reorder, cost, supplier in items:
        low = stock < reorder
        rows.append([cell(sku, colour="#5A6B85"), cell(name), cell(place, centre),
                     cell(str(stock), right, colour="#B3261E" if low else None, bold=low,
                          fill="#FBE3E1" if low else None),
                     cell(str(reorder), right), cell(cost, right),
                     cell("=eq([3,y]*[5,y])", right), cell(supplier)])
    rows.append([])
    rows.append([cell("", fill="#E3EAF4"), cell("Stock value", bold=True, fill="#E3EAF4"),
                 cell("", fill="#E3EAF4"), cell("", fill="#E3EAF4"), cell("", fill="#E3EAF4"),
                 cell("", fill="#E3EAF4"),
                 cell("=eq(" + "+".join("[6,%d]" % y for y in range(len(items))) + ")", right,
                      bold=True, fill="#E3EAF4"),
                 cell("Red: reorder", italic=True, fill="#E3EAF4")])
    colours = {"Text": ink, "InfoText": "#FFFFFF", "Lines": "#B8C4D6", "TopBox": blue,
               "BackGround": "#FBFCFE", "LineHigh": "#D6E2F3", "CellHigh": "#3F6FB0"}
    return document(["SKU", "Item", "Location", "In stock", "Reorder", "Unit cost", "Value",
                     "Supplier"], rows, 1000, colours)


def contacts():
    plum, ink = "#6A3D6E", "#2A2030"
    people = [("Ada Lindqvist", "+1 555 0101", "ada@example.com", "Portland", "14 March",
               "Trade fair"),
              ("Bilal Haddad", "+1 555 0102", "bilal@example.org", "Detroit", "2 July",
               "Prefers calls"),
              ("Chiara Rossi", "+39 555 0103", "rossi@example.org", "Bologna", "21 October",
               "Neighbour"),
              ("Daniel Okafor", "+1 555 0104", "dan@example.com", "Austin", "9 January", ""),
              ("Elena Petrova", "+1 555 0105", "elena@example.org", "Chicago", "30 May",
               "Logo designer"),
              ("Farid Nasser", "+1 555 0106", "farid@example.org", "Boston", "17 August",
               "Book club")]
    rows = []
    for name, phone, mail, city, birthday, note in people:
        rows.append([cell(name, bold=True), cell(phone), cell(mail, colour="#3A5BA0"),
                     cell(city), cell(birthday, 2), cell(note, italic=bool(note))])
    colours = {"Text": ink, "InfoText": "#FFFFFF", "Lines": "#D3C4D6", "TopBox": plum,
               "BackGround": "#FDFBFD", "LineHigh": "#EEDDF0", "CellHigh": "#8E5A94"}
    return document(["Name", "Phone", "E-mail", "City", "Birthday", "Notes"], rows, 1000,
                    colours)


# ----------------------------------------------------------------------------------------------
# Covers: 960 x 600 pixels (the window's preview is 480 x 300, so they stay crisp at scale 2).

W, H = 960, 600


class Canvas:
    def __init__(self, w, h, top, bottom):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0] for _ in range(w * h)]
        for y in range(h):
            t = y / (h - 1)
            c = [top[i] + (bottom[i] - top[i]) * t for i in range(3)]
            for x in range(w):
                self.px[y * w + x] = list(c)

    def shape(self, sdf, box, colour, alpha=1.0):
        """Fills where the signed distance is negative, the edge covered by its distance."""
        x0, y0, x1, y1 = (max(0, int(box[0]) - 1), max(0, int(box[1]) - 1),
                          min(self.w, int(box[2]) + 2), min(self.h, int(box[3]) + 2))
        for y in range(y0, y1):
            py = y + 0.5
            row = y * self.w
            for x in range(x0, x1):
                cover = 0.5 - sdf(x + 0.5, py)
                if cover <= 0:
                    continue
                a = alpha * (1.0 if cover >= 1 else cover)
                p = self.px[row + x]
                for i in range(3):
                    p[i] += (colour[i] - p[i]) * a

    def round_rect(self, x, y, w, h, r, colour, alpha=1.0):
        cx, cy, hx, hy = x + w / 2, y + h / 2, w / 2, h / 2
        def sdf(px, py):
            qx, qy = abs(px - cx) - hx + r, abs(py - cy) - hy + r
            outside = math.hypot(max(qx, 0), max(qy, 0))
            return outside + min(max(qx, qy), 0) - r
        self.shape(sdf, (x, y, x + w, y + h), colour, alpha)

    def rect(self, x, y, w, h, colour, alpha=1.0):
        self.round_rect(x, y, w, h, 0, colour, alpha)

    def circle(self, cx, cy, r, colour, alpha=1.0):
        self.shape(lambda px, py: math.hypot(px - cx, py - cy) - r,
                   (cx - r, cy - r, cx + r, cy + r), colour, alpha)

    def ring(self, cx, cy, r, width, colour, alpha=1.0):
        self.shape(lambda px, py: abs(math.hypot(px - cx, py - cy) - r) - width / 2,
                   (cx - r - width, cy - r - width, cx + r + width, cy + r + width), colour, alpha)

    def line(self, ax, ay, bx, by, width, colour, alpha=1.0):
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy
        def sdf(px, py):
            t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
            return math.hypot(px - ax - t * dx, py - ay - t * dy) - width / 2
        self.shape(sdf, (min(ax, bx) - width, min(ay, by) - width, max(ax, bx) + width,
                         max(ay, by) + width), colour, alpha)

    def png(self):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                raw.extend(max(0, min(255, int(round(v)))) for v in self.px[y * self.w + x])
        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data
                    + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
        return (b"\x89PNG\r\n\x1a\n"
                + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def sheet(c, accent, header_text, lines, columns, marks):
    """The miniature grid on a card: a header band in the accent colour with title stand-ins,
    ruled lines with text stand-ins, and `marks` {(row, column): colour} filled cells."""
    x, y, w, h = 70, 70, 600, 440
    c.round_rect(x + 6, y + 12, w, h, 22, (0, 0, 0), 0.10)  # shadow
    c.round_rect(x + 3, y + 6, w, h, 22, (0, 0, 0), 0.08)
    c.round_rect(x, y, w, h, 22, (255, 255, 255))
    band = 62
    c.round_rect(x, y, w, band + 22, 22, accent)
    c.rect(x, y + band, w, 22, (255, 255, 255))
    widths = columns
    total = sum(widths)
    edges = [x]
    for cw in widths:
        edges.append(edges[-1] + w * cw / total)
    row_h = (h - band) / lines
    for (r, col), colour in marks.items():
        c.rect(edges[col] + 1, y + band + r * row_h + 1, edges[col + 1] - edges[col] - 1,
               row_h - 1, colour)
    for j, cw in enumerate(widths):
        c.round_rect(edges[j] + 14, y + 22, min(90, (edges[j + 1] - edges[j]) * 0.6), 16, 8,
                     header_text, 0.9)
    for r in range(1, lines):
        c.rect(x + 2, y + band + r * row_h, w - 4, 1.5, (215, 220, 224))
    for e in edges[1:-1]:
        c.rect(e, y + band, 1.5, h - band - 18, (225, 228, 232))
    seed = 7
    for r in range(lines - 1):
        for j in range(len(widths)):
            seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
            cell_w = edges[j + 1] - edges[j]
            length = cell_w * (0.35 + (seed % 45) / 100)
            if (seed >> 8) % 7 == 0:
                continue
            c.round_rect(edges[j] + 14, y + band + r * row_h + row_h / 2 - 5, max(length - 20, 18), 10, 5,
                         (120, 128, 136), 0.55)
    return edges, y + band, row_h


def badge(c, colour, draw):
    cx, cy, r = 770, 410, 120
    c.circle(cx + 4, cy + 8, r, (0, 0, 0), 0.12)
    c.circle(cx, cy, r, colour)
    c.ring(cx, cy, r - 10, 4, (255, 255, 255), 0.35)
    draw(cx, cy)


def cover_blank():
    c = Canvas(W, H, rgb("#EEF1F5"), rgb("#DDE3EA"))
    sheet(c, rgb("#9AA6B2"), (255, 255, 255), 8, [1, 1, 1, 1, 1], {})
    def plus(cx, cy):
        c.line(cx - 52, cy, cx + 52, cy, 22, (255, 255, 255))
        c.line(cx, cy - 52, cx, cy + 52, 22, (255, 255, 255))
    badge(c, rgb("#4A78C2"), plus)
    return c.png()


def cover_budget():
    c = Canvas(W, H, rgb("#EAF5EE"), rgb("#CFE6D8"))
    edges, top, row_h = sheet(c, rgb("#2E6B4F"), (255, 255, 255), 9, [3, 2, 2, 2, 2, 3],
                              {(6, j): rgb("#E4F1E8") for j in range(6)})
    def coins(cx, cy):
        for i, h in enumerate((50, 86, 66)):
            c.round_rect(cx - 66 + i * 46, cy + 50 - h, 34, h, 8, (255, 255, 255), 0.95)
        c.circle(cx + 36, cy - 44, 34, rgb("#F2C14E"))
        c.ring(cx + 36, cy - 44, 23, 5, rgb("#C9962A"))
    badge(c, rgb("#3C8C66"), coins)
    return c.png()


def cover_inventory():
    c = Canvas(W, H, rgb("#EAF0F8"), rgb("#D2DDEC"))
    sheet(c, rgb("#2F4E7A"), (255, 255, 255), 9, [2, 4, 2, 2, 2, 2],
          {(3, 3): rgb("#FBE3E1"), (7, 3): rgb("#FBE3E1")})
    def boxes(cx, cy):
        for bx, by, s in ((cx - 60, cy - 2, 60), (cx + 4, cy - 2, 60), (cx - 28, cy - 64, 60)):
            c.round_rect(bx, by, s, s, 6, rgb("#E2B77A"))
            c.rect(bx + s / 2 - 6, by, 12, s * 0.45, rgb("#C4935A"))
    badge(c, rgb("#3F6FB0"), boxes)
    return c.png()


def cover_contacts():
    c = Canvas(W, H, rgb("#F4ECF5"), rgb("#E3D3E6"))
    sheet(c, rgb("#6A3D6E"), (255, 255, 255), 9, [3, 2, 3, 2, 2], {})
    def person(cx, cy):
        c.circle(cx, cy - 30, 32, (255, 255, 255))
        c.round_rect(cx - 58, cy + 10, 116, 70, 34, (255, 255, 255))
        c.rect(cx - 70, cy + 62, 140, 30, rgb("#8E5A94"))
    badge(c, rgb("#8E5A94"), person)
    return c.png()


TEMPLATES = {
    "default": (None, blank, cover_blank),
    "budget": (("Monthly budget",
                "Plan each month's spending against what you really spent, with totals and the "
                "money left over worked out for you."), budget, cover_budget),
    "inventory": (("Inventory",
                   "Keep track of stock, where it is kept and when to reorder; each item's stock "
                   "value is calculated, and low stock stands out in red."), inventory,
                  cover_inventory),
    "contacts": (("Contact list",
                  "Names, phone numbers, e-mail addresses, cities and birthdays of the people "
                  "you know, one per line."), contacts, cover_contacts),
}


def main():
    for folder, (config, make_document, make_cover) in TEMPLATES.items():
        target = HERE / folder
        target.mkdir(exist_ok=True)
        (target / "template.tabrino").write_bytes(make_document())
        if config:
            (target / "config.txt").write_bytes(("%s\r\n%s\r\n" % config).encode("utf-8"))
        (target / "cover.png").write_bytes(make_cover())
        print("wrote", target)


if __name__ == "__main__":
    main()
