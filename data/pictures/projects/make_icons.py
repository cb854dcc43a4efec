#!/usr/bin/env python3
"""Writes the project list's eleven pictures, by icon index: 32 x 32 coloured drawings that read
on light and dark backgrounds alike. Run from this folder after changing a drawing."""

HEAD = ('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32" '
        'fill="none" stroke-width="2" stroke-linecap="round" stroke-linejoin="round">')

# index: (file name, drawing)
ICONS = [
    ("list", '<rect x="4" y="4" width="24" height="24" rx="4" fill="#3b82f6" stroke="#1d4ed8"/>'
             '<path d="M10 11h12M10 16h12M10 21h8" stroke="#ffffff"/>'),
    ("bell", '<path d="M9 22V14a7 7 0 0 1 14 0v8l2 2H7z" fill="#f59e0b" stroke="#b45309"/>'
             '<path d="M13.5 26a2.5 2.5 0 0 0 5 0" stroke="#b45309"/>'),
    ("bookshelf", '<path d="M4 27h24" stroke="#78350f"/>'
                  '<rect x="6" y="7" width="5" height="20" fill="#ef4444" stroke="#991b1b"/>'
                  '<rect x="12" y="10" width="5" height="17" fill="#10b981" stroke="#047857"/>'
                  '<path d="M19 11l4-1.2 4 16.2-4 1.2z" fill="#6366f1" stroke="#4338ca"/>'),
    ("clockring", '<circle cx="16" cy="17" r="10" fill="#f3f4f6" stroke="#dc2626"/>'
                  '<path d="M16 11v6l4 3" stroke="#111827"/>'
                  '<path d="M5 8l4-3M27 8l-4-3" stroke="#dc2626"/>'),
    ("drawpaper", '<path d="M7 4h13l6 6v18H7z" fill="#ffffff" stroke="#6b7280"/>'
                  '<path d="M20 4v6h6" stroke="#6b7280"/>'
                  '<path d="M11 22l8-8 3 3-8 8h-3z" fill="#f472b6" stroke="#be185d"/>'),
    ("key", '<circle cx="11" cy="16" r="6" fill="#facc15" stroke="#a16207"/>'
            '<circle cx="10" cy="16" r="2" stroke="#a16207"/>'
            '<path d="M17 16h11M24 16v4M28 16v3" stroke="#a16207"/>'),
    ("lock", '<rect x="7" y="14" width="18" height="14" rx="2" fill="#9ca3af" stroke="#374151"/>'
             '<path d="M11 14V10a5 5 0 0 1 10 0v4" stroke="#374151"/>'
             '<path d="M16 19v4" stroke="#111827"/>'),
    ("picture", '<rect x="4" y="6" width="24" height="20" rx="2" fill="#dbeafe" stroke="#2563eb"/>'
                '<path d="M4 22l7-7 5 5 4-4 8 8" fill="#22c55e" stroke="#15803d"/>'
                '<circle cx="21" cy="12" r="2.5" fill="#fbbf24" stroke="#d97706"/>'),
    ("star", '<path d="M16 4l3.6 7.4 8.1 1.2-5.9 5.7 1.4 8.1L16 22.6l-7.2 3.8 1.4-8.1-5.9-5.7 8.1-1.2z" '
             'fill="#fde047" stroke="#ca8a04"/>'),
    ("bubbledscreen", '<rect x="4" y="5" width="24" height="17" rx="2" fill="#0ea5e9" stroke="#0369a1"/>'
                      '<path d="M12 27h8M16 22v5" stroke="#0369a1"/>'
                      '<circle cx="11" cy="12" r="2" fill="#ffffff" stroke="none"/>'
                      '<circle cx="18" cy="15" r="3" fill="#ffffff" stroke="none"/>'
                      '<circle cx="22" cy="10" r="1.5" fill="#ffffff" stroke="none"/>'),
    ("error", '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
              '<stop offset="0" stop-color="#f87171"/><stop offset="1" stop-color="#b91c1c"/>'
              '</linearGradient></defs>'
              '<circle cx="16" cy="16" r="12" fill="url(#g)" stroke="#7f1d1d"/>'
              '<path d="M11 11l10 10M21 11L11 21" stroke="#ffffff" stroke-width="3"/>'),
]

if __name__ == "__main__":
    for index, (name, body) in enumerate(ICONS):
        with open(f"{index:02d}-{name}.svg", "w", encoding="utf-8") as f:
            f.write(HEAD + body + "</svg>\n")
