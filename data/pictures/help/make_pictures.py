#!/usr/bin/env python3
"""Writes the pictures of the help, tips, about and maker's windows. Run from this folder after
changing a drawing."""

def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}" '
            f'stroke-linecap="round" stroke-linejoin="round">{body}</svg>\n')

PICTURES = {
    # The tips window: a light bulb.
    "tip": svg(48, 48,
        '<circle cx="24" cy="20" r="13" fill="#ffd54a" stroke="#c99a00" stroke-width="1.5"/>'
        '<path d="M19 31h10v6H19z" fill="#b0b7c0" stroke="#7d8794" stroke-width="1.5"/>'
        '<path d="M20 40h8" stroke="#7d8794" stroke-width="2"/>'
        '<path d="M19 25c1.5-3 3.5-3 5 0s3.5 3 5 0" fill="none" stroke="#c99a00" stroke-width="1.5"/>'
        '<path d="M21 31v-5M27 31v-5" stroke="#c99a00" stroke-width="1.5"/>'
        '<path d="M16 12a10 10 0 0 1 6-4" fill="none" stroke="#ffffff" stroke-width="2" stroke-opacity="0.8"/>'),
    # The maker's mark: three stacked planes of a cube in the maker's blues.
    "maker": svg(96, 96,
        '<path d="M48 8l36 20-36 20-36-20z" fill="#4f8ef7"/>'
        '<path d="M12 28l36 20v40L12 68z" fill="#1a5fd0"/>'
        '<path d="M84 28L48 48v40l36-20z" fill="#0d3b8c"/>'
        '<path d="M48 8l36 20v40L48 88 12 68V28z" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="2"/>'),
    # The small lemon of the maker's window.
    "lemon": svg(40, 40,
        '<ellipse cx="20" cy="22" rx="15" ry="11" transform="rotate(-20 20 22)" fill="#ffe14d" stroke="#d4a800" stroke-width="1.5"/>'
        '<path d="M31 11c2-3 5-4 7-3-1 3-4 4-7 3z" fill="#4caf50" stroke="#2e7d32" stroke-width="1"/>'
        '<path d="M12 20a9 7 -20 0 1 8-6" fill="none" stroke="#ffffff" stroke-width="2" stroke-opacity="0.7"/>'),
    # The lemon window: a glass of lemonade with a lemon slice.
    "lemonade": svg(220, 220,
        '<circle cx="110" cy="110" r="104" fill="#fff7d1"/>'
        '<path d="M62 52h96l-12 132a10 10 0 0 1-10 9H84a10 10 0 0 1-10-9z" fill="#ffffff" fill-opacity="0.6" stroke="#9aa5b1" stroke-width="3"/>'
        '<path d="M67 92h86l-8 90a8 8 0 0 1-8 7H83a8 8 0 0 1-8-7z" fill="#ffe66b"/>'
        '<circle cx="92" cy="130" r="5" fill="#ffffff" fill-opacity="0.7"/><circle cx="120" cy="150" r="4" fill="#ffffff" fill-opacity="0.7"/>'
        '<circle cx="108" cy="112" r="3" fill="#ffffff" fill-opacity="0.7"/>'
        '<path d="M128 30l-10 120" stroke="#e35d6a" stroke-width="6"/>'
        '<circle cx="160" cy="58" r="26" fill="#ffe14d" stroke="#d4a800" stroke-width="3"/>'
        '<circle cx="160" cy="58" r="19" fill="#fff3a6"/>'
        '<path d="M160 39v38M141 58h38M147 45l26 26M173 45l-26 26" stroke="#ffe14d" stroke-width="3"/>'),
}

for name, body in PICTURES.items():
    with open(f"{name}.svg", "w", encoding="utf-8") as out:
        out.write(body)
