#!/usr/bin/env python3
"""Writes the shipped language files data/Lang/<id>/locales.langxm from the translations here.

English.txt is the reference: every branch and item position the editor reads, with an
identifier and the built-in English text. Each lang_XX.txt holds the same branches with
"position<TAB>text" lines. The generator refuses a translation that misses a position the
reference has, has a position the reference lacks, or drops a placeholder ("%1", "%2", "#13"),
a leading or trailing blank or a quote of the English text; positions whose English text is
empty may be left out and are written empty.

    languages/generate.py            # writes every language
    languages/generate.py --check    # only checks, writes nothing
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
LANGUAGES = {  # identifier: locale line value
    "lang_RO": "3.RO_RO", "lang_FR": "4.FR_FR", "lang_DE": "5.DE_DE", "lang_RU": "6.RU_RU",
    "lang_IT": "7.IT_IT", "lang_ES": "8.ES_SP", "lang_AR": "9.AR_AR", "lang_PR": "10.PR_PR",
}
PLACEHOLDER = re.compile(r"%\d|#13")


def read(path, with_ids):
    branches, current = {}, None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f.read().split("\n"), 1):
            if not line or line.startswith("#"):
                continue
            if line.startswith("[") and line.endswith("]"):
                current = branches.setdefault(line[1:-1], {})
                continue
            parts = line.split("\t", 2 if with_ids else 1)
            if current is None or len(parts) != (3 if with_ids else 2) or not parts[0].isdigit():
                sys.exit(f"{path}:{number}: not an item line")
            position = int(parts[0])
            if position in current:
                sys.exit(f"{path}:{number}: position {position} twice")
            current[position] = (parts[1], parts[2]) if with_ids else parts[1]
    return branches


def shape(text):
    """What a translation must keep of a text: placeholders, outer blanks and quotes."""
    lead = len(text) - len(text.lstrip(" "))
    trail = len(text) - len(text.rstrip(" "))
    core = text.strip(" ")
    quotes = (core[:1] if core[:1] in "\"'" else "", core[-1:] if core[-1:] in "\"'" else "")
    return sorted(PLACEHOLDER.findall(text)), lead, trail, quotes


def check(english, lang, translated):
    problems = []
    for branch, items in english.items():
        got = translated.get(branch)
        if got is None:
            problems.append(f"{lang}: branch {branch} missing")
            continue
        for position, (ident, text) in items.items():
            if position not in got:
                if text:
                    problems.append(f"{lang}: {branch} {position} ({ident}) missing")
                continue
            if shape(got[position]) != shape(text):
                problems.append(f"{lang}: {branch} {position} ({ident}) does not keep "
                                f"{shape(text)}: {got[position]!r}")
        for position in got:
            if position not in items:
                problems.append(f"{lang}: {branch} {position} is not in the reference")
    for branch in translated:
        if branch not in english:
            problems.append(f"{lang}: branch {branch} is not in the reference")
    return problems


def langxm(english, locale, translated):
    lines = ["Lang Locale:" + locale, "<branch>", "  Name:", "  <itemslist>", "  <end-itemslist>",
             "  <subbranches>"]
    for branch, items in english.items():
        lines += ["    <branch>", "      Name:" + branch, "      <itemslist>"]
        for position in range(max(items) + 1):
            ident, _ = items.get(position, ("-", ""))
            lines.append("        " + ident + ":|-:" + translated[branch].get(position, ""))
        lines += ["      <end-itemslist>", "      <subbranches>", "      <end-subbranches>",
                  "    <end-branch>"]
    lines += ["  <end-subbranches>", "<end-branch>"]
    return "\ufeff" + "\r\n".join(lines) + "\r\n"


def main():
    english = read(os.path.join(HERE, "English.txt"), True)
    problems = []
    outputs = {}
    for lang, locale in LANGUAGES.items():
        path = os.path.join(HERE, lang + ".txt")
        if not os.path.exists(path):
            problems.append(f"{lang}: no translation file")
            continue
        translated = read(path, False)
        found = check(english, lang, translated)
        problems += found
        if not found:
            outputs[lang] = langxm(english, locale, translated)
    for problem in problems:
        print(problem, file=sys.stderr)
    if "--check" not in sys.argv:
        for lang, text in outputs.items():
            folder = os.path.join(ROOT, "data", "Lang", lang)
            os.makedirs(folder, exist_ok=True)
            target = os.path.join(folder, "locales.langxm")
            with open(target + ".tmp", "w", encoding="utf-8", newline="") as f:
                f.write(text)
                f.flush()
                os.fsync(f.fileno())
            os.replace(target + ".tmp", target)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
