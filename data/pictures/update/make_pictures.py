#!/usr/bin/env python3
"""Writes the update window's five status pictures (40 x 40), one per state of the check:
not checked, up to date, newer version, failed, checking. Run from this folder after changing
a drawing."""

HEAD = ('<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40" '
        'fill="none" stroke-linecap="round" stroke-linejoin="round">')

def disc(color):
    return (f'<circle cx="20" cy="20" r="17" fill="{color}"/>'
            f'<circle cx="20" cy="20" r="17" stroke="#000000" stroke-opacity="0.15" stroke-width="1"/>')

WHITE = 'stroke="#ffffff" stroke-width="3.4"'

PICTURES = {
    # 0: nothing checked yet, a question mark on grey.
    "status0": disc('#7d8794') + f'<path d="M15.5 15.5a4.5 4.5 0 1 1 6.3 4.1c-1.2.6-1.8 1.5-1.8 2.9" {WHITE}/>'
               '<circle cx="20" cy="28" r="2" fill="#ffffff"/>',
    # 1: up to date, a tick on green.
    "status1": disc('#2e9d4a') + f'<path d="M12 20.5l5.5 5.5L28.5 14" {WHITE}/>',
    # 2: a newer version, a download arrow on blue.
    "status2": disc('#1a73e8') + f'<path d="M20 11v14M14 19.5l6 6 6-6M13 29h14" {WHITE}/>',
    # 3: failed, a cross on red.
    "status3": disc('#d93b3b') + f'<path d="M14 14l12 12M26 14L14 26" {WHITE}/>',
    # 4: under way, two turning arrows on amber.
    "status4": disc('#e8a317') + f'<path d="M28 18a8.5 8.5 0 0 0-15.2-3.6M12 22a8.5 8.5 0 0 0 15.2 3.6" {WHITE}/>'
               f'<path d="M12.4 9.8v4.8h4.8M27.6 30.2v-4.8h-4.8" {WHITE}/>',
}

for name, body in PICTURES.items():
    with open(f"{name}.svg", "w", encoding="utf-8") as out:
        out.write(HEAD + body + "</svg>\n")
