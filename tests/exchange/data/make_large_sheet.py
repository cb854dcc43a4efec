#!/usr/bin/python3
"""Writes two workbooks of one 60,000-line sheet into the folder given: plain.xlsx and
commented.xlsx, the same but for a comment after the sheet data. Their members are stored, not
deflated, so that the sheet is several megabytes in the archive. The cells vary their attribute
order, quotes, entities, CDATA, inline and rich texts, and a few are nested. Used by the exchange tests.

    make_large_sheet.py FOLDER
"""
import os
import sys
import zipfile

LINES = 60000
MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"


def odd(i):
    """Cells that are not one after the other: now and then a cell within a cell, and in the
    last line a line within a cell."""
    n = i + 1
    if i == LINES - 1:
        return '<c r="F%d" t="s"><row/><v>3</v></c>' % n
    if i % 1000 == 7:
        return '<c r="F%d"><c r="F%d" t="s"><v>%d</v></c></c>' % (n, n, i)
    return ""


def sheet(comment):
    rows = []
    for i in range(LINES):
        n = i + 1
        inline = ('<t><![CDATA[inline %d "quoted" & \u0141\u00f3d\u017a]]></t>' % i if i % 2 else
                  '<t>inline %d &quot;quoted&quot; &amp; \u0141\u00f3d\u017a</t>' % i)
        rows.append(
            '<row r="%d">'
            '<c r="A%d"><v>%d</v></c>'
            '<c t="s" s="1" r="B%d"><v>%d</v></c>'
            '<c r="C%d" t="inlineStr"><is>%s</is></c>'
            "<c r='D%d' t='b'><v>1</v></c>"
            '<c\n r="E%d" ><v>2.5</v></c>'
            '<c r="F%d" t="inlineStr"><is><r><rPr><b/></rPr><t xml:space="preserve">rich </t></r>'
            '<r><t>%d</t></r></is></c>%s</row>\n' % (n, n, i, n, i, n, inline, n, n, n, i, odd(i)))
    end = "<!-- end -->" if comment else ""
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<worksheet xmlns="%s">'
            "<sheetData>%s</sheetData>%s</worksheet>" % (MAIN, "".join(rows), end))


def strings():
    items = "".join("<si><t>shared %d &lt;&amp;&gt;</t></si>" % i for i in range(LINES))
    return '<sst xmlns="%s" count="%d" uniqueCount="%d">%s</sst>' % (MAIN, LINES, LINES, items)


STYLES = ('<styleSheet xmlns="%s"><fonts count="2"><font/><font><b/></font></fonts>'
          '<fills count="1"><fill/></fills><cellXfs count="2"><xf/><xf fontId="1"/></cellXfs>'
          "</styleSheet>" % MAIN)
ROOT_RELS = ('<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
             '<Relationship Id="rId1" Type="%s/officeDocument" Target="xl/workbook.xml"/>'
             "</Relationships>" % REL)
BOOK_RELS = ('<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
             '<Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/>'
             '<Relationship Id="rId2" Type="%s/styles" Target="styles.xml"/>'
             '<Relationship Id="rId3" Type="%s/sharedStrings" Target="sharedStrings.xml"/>'
             "</Relationships>" % (REL, REL, REL))
BOOK = ('<workbook xmlns="%s" xmlns:r="%s"><sheets><sheet name="Large" sheetId="1" r:id="rId1"/>'
        "</sheets></workbook>" % (MAIN, REL))

for name, comment in (("plain.xlsx", False), ("commented.xlsx", True)):
    with zipfile.ZipFile(os.path.join(sys.argv[1], name), "w", zipfile.ZIP_STORED) as z:
        z.writestr("_rels/.rels", ROOT_RELS)
        z.writestr("xl/workbook.xml", BOOK)
        z.writestr("xl/_rels/workbook.xml.rels", BOOK_RELS)
        z.writestr("xl/styles.xml", STYLES)
        z.writestr("xl/sharedStrings.xml", strings())
        z.writestr("xl/worksheets/sheet1.xml", sheet(comment))
