#!/usr/bin/python3
"""Makes the workbook fixtures of the exchange tests: workbooks written by other programs
(openpyxl, LibreOffice) and small damaged or hostile ones. Run from anywhere:

    /usr/bin/python3 tests/exchange/data/make_fixtures.py

Needs python3-openpyxl and LibreOffice (soffice). The outputs are committed; rerun only to
change them. damaged_directory.xlsx is not made here: it is an input the fuzzer found.
"""
import datetime
import os
import shutil
import subprocess
import tempfile
import zipfile

import openpyxl
from openpyxl.styles import Font, PatternFill, Color

here = os.path.dirname(os.path.abspath(__file__))


def openpyxl_book():
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Styles"
    ws["A1"] = "plain"
    ws["B1"] = "bold"
    ws["B1"].font = Font(bold=True)
    ws["C1"] = "italic"
    ws["C1"].font = Font(italic=True)
    ws["D1"] = "underline"
    ws["D1"].font = Font(underline="single")
    ws["E1"] = "strike"
    ws["E1"].font = Font(strike=True)
    ws["F1"] = "red text"
    ws["F1"].font = Font(color="FFFF0000")
    ws["G1"] = "yellow fill"
    ws["G1"].fill = PatternFill("solid", fgColor="FFFFFF00")
    ws["H1"] = "white on black"
    ws["H1"].font = Font(color="FFFFFFFF")
    ws["H1"].fill = PatternFill("solid", fgColor="FF000000")
    ws["A2"] = 3.5
    ws["B2"] = True
    ws["C2"] = datetime.date(2024, 1, 31)
    ws["D2"] = datetime.datetime(2024, 1, 31, 13, 45, 30)
    ws["E2"] = datetime.time(12, 0, 0)
    ws["F2"] = "#DIV/0!"  # openpyxl stores error codes as error values
    ws["G2"] = "white fill, black text"
    ws["G2"].font = Font(color="FF000000")
    ws["G2"].fill = PatternFill("solid", fgColor="FFFFFFFF")
    ws["H2"] = "double underline"
    ws["H2"].font = Font(underline="double")
    ws["A3"] = "accent 1, lighter"
    ws["A3"].font = Font(color=Color(theme=4, tint=0.4))
    ws["B3"] = 1234567.125
    ws["C3"] = False
    ws["D3"] = "=1+1"  # a formula without a cached value
    wb.create_sheet("Empty")
    third = wb.create_sheet("Third")
    third["B2"] = "offset"
    third["C4"] = 7
    wb.save(os.path.join(here, "openpyxl_styles.xlsx"))


FODS = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
 <office:automatic-styles>
  <number:date-style style:name="N1"><number:year number:style="long"/><number:text>-</number:text><number:month number:style="long"/><number:text>-</number:text><number:day number:style="long"/></number:date-style>
  <style:style style:name="bold" style:family="table-cell"><style:text-properties fo:font-weight="bold"/></style:style>
  <style:style style:name="ital" style:family="table-cell"><style:text-properties fo:font-style="italic"/></style:style>
  <style:style style:name="ul" style:family="table-cell"><style:text-properties style:text-underline-style="solid" style:text-underline-width="auto" style:text-underline-color="font-color"/></style:style>
  <style:style style:name="st" style:family="table-cell"><style:text-properties style:text-line-through-style="solid"/></style:style>
  <style:style style:name="red" style:family="table-cell"><style:text-properties fo:color="#ff0000"/></style:style>
  <style:style style:name="fill" style:family="table-cell"><style:table-cell-properties fo:background-color="#ffff00"/></style:style>
  <style:style style:name="mix" style:family="table-cell"><style:table-cell-properties fo:background-color="#0000ff"/><style:text-properties fo:color="#ffffff" fo:font-weight="bold" fo:font-style="italic"/></style:style>
  <style:style style:name="date" style:family="table-cell" style:data-style-name="N1"/>
 </office:automatic-styles>
 <office:body><office:spreadsheet>
  <table:table table:name="Colours">
   <table:table-row>
    <table:table-cell table:style-name="bold" office:value-type="string"><text:p>bold</text:p></table:table-cell>
    <table:table-cell table:style-name="ital" office:value-type="string"><text:p>italic</text:p></table:table-cell>
    <table:table-cell table:style-name="ul" office:value-type="string"><text:p>underline</text:p></table:table-cell>
    <table:table-cell table:style-name="st" office:value-type="string"><text:p>strike</text:p></table:table-cell>
    <table:table-cell table:style-name="red" office:value-type="string"><text:p>red</text:p></table:table-cell>
    <table:table-cell table:style-name="fill" office:value-type="string"><text:p>yellow</text:p></table:table-cell>
    <table:table-cell table:style-name="mix" office:value-type="string"><text:p>white on blue</text:p></table:table-cell>
   </table:table-row>
   <table:table-row>
    <table:table-cell office:value-type="float" office:value="3.5"><text:p>3.5</text:p></table:table-cell>
    <table:table-cell table:formula="of:=1/0" office:value-type="float" office:value="0"><text:p>#DIV/0!</text:p></table:table-cell>
    <table:table-cell table:formula="of:=TRUE()" office:value-type="boolean" office:boolean-value="true"><text:p>TRUE</text:p></table:table-cell>
    <table:table-cell table:style-name="date" office:value-type="date" office:date-value="2024-01-31"><text:p>2024-01-31</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Łódź café 東京</text:p></table:table-cell>
    <table:table-cell table:formula="of:=2+3" office:value-type="float" office:value="5"><text:p>5</text:p></table:table-cell>
   </table:table-row>
  </table:table>
  <table:table table:name="Second">
   <table:table-row><table:table-cell office:value-type="string"><text:p>second sheet</text:p></table:table-cell></table:table-row>
  </table:table>
  <table:table table:name="Empty"><table:table-row><table:table-cell/></table:table-row></table:table>
 </office:spreadsheet></office:body>
</office:document>
"""


def libreoffice_book():
    work = tempfile.mkdtemp()
    try:
        src = os.path.join(work, "libreoffice_styles.fods")
        with open(src, "w", encoding="utf-8") as f:
            f.write(FODS)
        subprocess.run(["soffice", "-env:UserInstallation=file://" + work + "/profile", "--headless",
                        "--convert-to", "xlsx", "--outdir", work, src],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shutil.copy(os.path.join(work, "libreoffice_styles.xlsx"), here)
    finally:
        shutil.rmtree(work)


CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>"""
ROOT_RELS = """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>"""
BOOK = """<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets>%s</sheets></workbook>"""
BOOK_RELS = """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>
</Relationships>"""
SST = """<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2" uniqueCount="2"><si><t>zero</t></si><si><r><t>one </t></r><r><rPr><b/></rPr><t>rich</t></r><rPh><t>ignored</t></rPh></si></sst>"""


def sheet(cells, dimension="A1"):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<worksheet xmlns="http://schemas.openxmlformats.org/'
            'spreadsheetml/2006/main"><dimension ref="%s"/><sheetData>%s</sheetData></worksheet>'
            % (dimension, cells))


def small_book(name, sheet_xml, sheets='<sheet name="One" sheetId="1" r:id="rId1"/>', extra=None):
    with zipfile.ZipFile(os.path.join(here, name), "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml", CONTENT_TYPES)
        z.writestr("_rels/.rels", ROOT_RELS)
        z.writestr("xl/workbook.xml", BOOK % sheets)
        z.writestr("xl/_rels/workbook.xml.rels", BOOK_RELS)
        z.writestr("xl/sharedStrings.xml", SST)
        if sheet_xml is not None:
            z.writestr("xl/worksheets/sheet1.xml", sheet_xml)
        for member, data in (extra or {}).items():
            z.writestr(member, data)


def hostile_books():
    # Hand-made parts: shared and inline strings, rich text, escapes, cells out of order.
    small_book("handmade.xlsx", sheet(
        '<row r="2"><c r="C2" t="s"><v>1</v></c><c r="B2" t="s"><v>0</v></c></row>'
        '<row r="4"><c r="D4" t="inlineStr"><is><t>tab_x0009_here</t></is></c>'
        '<c r="E4" t="str"><f>A1</f><v>cached</v></c><c r="F4" t="e"><v>#N/A</v></c></row>'))
    # A dimension of a million columns (and of every row) around a single cell.
    small_book("huge_dimension.xlsx", sheet('<row r="1"><c r="A1"><v>1</v></c></row>', "A1:XFD1048576"))
    small_book("beyond_limits.xlsx", sheet('<row r="1"><c r="XFE1"><v>1</v></c></row>'))
    small_book("beyond_rows.xlsx", sheet('<row r="1048577"><c r="A1048577"><v>1</v></c></row>'))
    small_book("bad_shared_index.xlsx", sheet('<row r="1"><c r="A1" t="s"><v>7</v></c></row>'))
    small_book("truncated.xlsx", sheet('<row r="1"><c r="A1"><v>1</v></c></row>')[:-40])
    small_book("no_worksheet.xlsx", None, sheets="")
    small_book("doctype.xlsx", '<?xml version="1.0"?><!DOCTYPE lol [<!ENTITY a "aaaaaaaaaa">]>'
               '<worksheet><sheetData><row><c t="inlineStr"><is><t>&a;</t></is></c></row></sheetData></worksheet>')
    # A sheet that unpacks to 24 MB of one repeated row from a few tens of kilobytes.
    rows = '<row><c t="inlineStr"><is><t>x</t></is></c></row>' * 500000
    small_book("bomb.xlsx", sheet(rows))
    # Rows of one cell in the last column: each would take a line of 16,384 cells.
    wide = ''.join('<row r="%d"><c r="XFD%d"><v>1</v></c></row>' % (i, i) for i in range(1, 20001))
    small_book("wide_bomb.xlsx", sheet(wide))
    with open(os.path.join(here, "not_a_zip.xlsx"), "w") as f:
        f.write("id,name\n1,plain text with an .xlsx name\n")


if __name__ == "__main__":
    openpyxl_book()
    libreoffice_book()
    hostile_books()
