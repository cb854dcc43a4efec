#!/usr/bin/env python3
"""Writes the help topics "<locale>/document<n>.rtf" from the plain sources "sources/<locale>.txt".
Run from this folder after changing a source: python3 make_topics.py [locale...]

Source format (UTF-8): "@topic N" starts topic N; "# " a title; "## " a heading; "- " a list
item; any other non-empty line is a paragraph (consecutive lines join into one). Inside a line,
**bold**, *italic* and __underline__. Blank lines separate paragraphs. Lines starting with
";" are comments.

The RTF keeps to what the program's reader knows: groups, \\par, \\b, \\i, \\ul, \\fs, a colour
table with \\cf, \\qc, escaped characters and \\u escapes for everything beyond ASCII."""

import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
HEADER = ("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss Calibri;}}"
          "{\\colortbl;\\red31\\green58\\blue147;\\red90\\green90\\blue90;}"
          "{\\*\\generator make_topics.py;}\n")


def escape(text):
    out = []
    for ch in text:
        code = ord(ch)
        if ch in "\\{}":
            out.append("\\" + ch)
        elif 32 <= code < 127:
            out.append(ch)
        elif code > 0xFFFF:
            code -= 0x10000
            for unit in (0xD800 + (code >> 10), 0xDC00 + (code & 0x3FF)):
                out.append("\\u%d?" % (unit - 65536))
        else:
            out.append("\\u%d?" % (code if code < 32768 else code - 65536))
    return "".join(out)


INLINE = re.compile(r"\*\*(.+?)\*\*|__(.+?)__|\*(.+?)\*")


def inline(text):
    out, pos = [], 0
    for match in INLINE.finditer(text):
        out.append(escape(text[pos:match.start()]))
        if match.group(1) is not None:
            out.append("{\\b " + escape(match.group(1)) + "}")
        elif match.group(2) is not None:
            out.append("{\\ul " + escape(match.group(2)) + "}")
        else:
            out.append("{\\i " + escape(match.group(3)) + "}")
        pos = match.end()
    out.append(escape(text[pos:]))
    return "".join(out)


# Languages written right to left: each paragraph starts with a right-to-left mark, so that a
# paragraph that opens with a Latin word (a key, a code) still runs right to left.
RIGHT_TO_LEFT = {"lang_AR"}


def render(blocks, rtl=False):
    body = []
    mark = escape("\u200f") if rtl else ""
    for kind, text in blocks:
        if kind == "title":
            body.append("\\pard\\fs36\\b\\cf1 " + mark + inline(text) + "\\cf0\\b0\\fs20\\par\n")
        elif kind == "heading":
            body.append("\\pard\\fs26\\b\\cf1 " + mark + inline(text) + "\\cf0\\b0\\fs20\\par\n")
        elif kind == "item":
            body.append("\\pard\\fs20 " + mark + "\\bullet  " + inline(text) + "\\par\n")
        else:
            body.append("\\pard\\fs20 " + mark + inline(text) + "\\par\n")
    return HEADER + "".join(body) + "}\n"


def parse(source):
    topics, blocks, paragraph, topic = {}, None, [], None

    def flush():
        if paragraph and blocks is not None:
            blocks.append(("text", " ".join(paragraph)))
        paragraph.clear()

    for raw in source.splitlines():
        line = raw.strip()
        if line.startswith(";"):
            continue
        if line.startswith("@topic "):
            flush()
            topic = int(line.split()[1])
            blocks = topics.setdefault(topic, [])
        elif not line:
            flush()
        elif line.startswith("## "):
            flush()
            blocks.append(("heading", line[3:]))
        elif line.startswith("# "):
            flush()
            blocks.append(("title", line[2:]))
        elif line.startswith("- "):
            flush()
            blocks.append(("item", line[2:]))
        else:
            paragraph.append(line)
    flush()
    return topics


def main(locales):
    sources = sorted((HERE / "sources").glob("*.txt"))
    for source in sources:
        locale = source.stem
        if locales and locale not in locales:
            continue
        folder = HERE / locale
        folder.mkdir(exist_ok=True)
        for number, blocks in parse(source.read_text(encoding="utf-8")).items():
            (folder / f"document{number}.rtf").write_text(render(blocks, locale in RIGHT_TO_LEFT),
                                                          encoding="ascii", newline="\r\n")


if __name__ == "__main__":
    main(sys.argv[1:])
