#!/usr/bin/python3
"""Prints what openpyxl reads from a workbook, one line per cell with a value or a look:
reference, value type, value, then bold, italic, underline, strike-out, font colour and fill
colour (RGB, "-" for none), separated by tabs. Used by the exchange tests to check that workbooks
written by tabrino open in another program with the same values and looks.

    read_with_openpyxl.py BOOK.xlsx
"""
import sys

import openpyxl


def rgb(color):
    if color is None or color.type != "rgb" or not isinstance(color.rgb, str):
        return "-"
    return color.rgb[-6:]


book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
for row in sheet.iter_rows():
    for cell in row:
        fill = rgb(cell.fill.fgColor) if cell.fill.fill_type == "solid" else "-"
        font = cell.font
        if cell.value is None and fill == "-" and not font.b:
            continue
        print("\t".join([cell.coordinate, type(cell.value).__name__, str(cell.value),
                         str(bool(font.b)), str(bool(font.i)), str(font.u or "-"),
                         str(bool(font.strike)), rgb(font.color), fill]))
