#!/usr/bin/env python3
"""Writes the ribbon's pictures: 24 x 24 line drawings in black, recoloured by the program to
the active style's text colour. Run from this folder after changing a drawing."""

HEAD = '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" ' \
       'fill="none" stroke="#000000" stroke-width="1.6" stroke-linecap="round" stroke-linejoin="round">'
ACCENT = '#1a73e8'

ICONS = {
    "new": '<path d="M6 3h8l4 4v14H6z"/><path d="M14 3v4h4"/><path d="M12 11v6M9 14h6"/>',
    "open": '<path d="M3 6h6l2 2h9v11H3z"/><path d="M3 10h17"/>',
    "save": '<path d="M4 4h13l3 3v13H4z"/><path d="M8 4v5h8V4"/><rect x="7" y="13" width="10" height="7"/>',
    "saveas": '<path d="M4 4h11l3 3v5"/><path d="M4 4v16h8"/><path d="M8 4v5h7V4"/><path d="M14 20l1-3 5-5 2 2-5 5z"/>',
    "reload": '<path d="M19 12a7 7 0 1 1-2-5"/><path d="M19 4v4h-4"/>',
    "import": '<path d="M12 3v11"/><path d="M8 10l4 4 4-4"/><path d="M4 16v4h16v-4"/>',
    "export": '<path d="M12 14V3"/><path d="M8 7l4-4 4 4"/><path d="M4 16v4h16v-4"/>',
    "project": '<rect x="3" y="5" width="8" height="6"/><rect x="13" y="5" width="8" height="6"/><rect x="3" y="13" width="8" height="6"/><rect x="13" y="13" width="8" height="6"/>',
    "print": '<path d="M7 9V3h10v6"/><rect x="3" y="9" width="18" height="8" rx="1"/><path d="M7 14h10v7H7z"/>',
    "favorites": '<path d="M12 3l2.7 5.6 6.1.9-4.4 4.3 1 6.1L12 17l-5.4 2.9 1-6.1L3.2 9.5l6.1-.9z"/>',
    "search": '<circle cx="10" cy="10" r="6"/><path d="M15 15l6 6"/>',
    "instant": '<path d="M13 2L5 13h6l-1 9 8-11h-6z"/>',
    "undo": '<path d="M9 7H15a5 5 0 0 1 0 10H8"/><path d="M9 3L5 7l4 4"/>',
    "redo": '<path d="M15 7H9a5 5 0 0 0 0 10h7"/><path d="M15 3l4 4-4 4"/>',
    "editcoord": '<rect x="3" y="3" width="18" height="18" rx="1"/><path d="M3 9h18M9 3v18"/><path d="M12 17l1-3 5-5 2 2-5 5z"/>',
    "deleteline": '<rect x="3" y="9" width="18" height="6" rx="1"/><path d="M9 12h6"/>',
    "clear": '<path d="M4 20h16"/><path d="M7 16l-3-3 9-9 6 6-6 6z"/>',
    "cellcolor": '<path d="M5 13l7-7 6 6-7 7z"/><path d="M19 15s2 2.5 2 3.5a2 2 0 0 1-4 0c0-1 2-3.5 2-3.5z"/>',
    "fontcolor": '<path d="M6 18L12 4l6 14"/><path d="M8.5 12h7"/>',
    "fontstyle": '<path d="M7 4h7a4 4 0 0 1 0 8H7z"/><path d="M7 12h8a4 4 0 0 1 0 8H7z"/>',
    "borderstyle": '<rect x="4" y="4" width="16" height="16" stroke-dasharray="3 2"/>',
    "bordercolor": '<rect x="4" y="4" width="16" height="16"/><rect x="8" y="8" width="8" height="8"/>',
    "borderwidth": '<path d="M4 6h16"/><path d="M4 11h16" stroke-width="2.4"/><path d="M4 17h16" stroke-width="3.4"/>',
    "align": '<path d="M4 6h16M7 10h10M4 14h16M7 18h10"/>',
    "text": '<path d="M5 5h14M12 5v14"/>',
    "equation": '<path d="M5 9h14M5 15h14"/>',
    "time": '<circle cx="12" cy="12" r="8"/><path d="M12 7v5l3 3"/>',
    "logicsettings": '<circle cx="12" cy="12" r="3"/><path d="M12 3v3M12 18v3M3 12h3M18 12h3M5.6 5.6l2.1 2.1M16.3 16.3l2.1 2.1M5.6 18.4l2.1-2.1M16.3 7.7l2.1-2.1"/>',
    "preferences": '<path d="M4 7h10M18 7h2M4 17h2M10 17h10"/><circle cx="16" cy="7" r="2"/><circle cx="8" cy="17" r="2"/>',
    "jump": '<path d="M4 12h12"/><path d="M12 7l5 5-5 5"/><path d="M20 5v14"/>',
    "sort": '<path d="M7 4v16M4 17l3 3 3-3"/><path d="M14 6h6M14 11h4M14 16h2"/>',
    "statistics": '<path d="M4 20h16"/><rect x="6" y="11" width="3" height="9"/><rect x="11" y="6" width="3" height="14"/><rect x="16" y="14" width="3" height="6"/>',
    "truevalues": '<path d="M4 12s3-6 8-6 8 6 8 6-3 6-8 6-8-6-8-6z"/><circle cx="12" cy="12" r="2.5"/>',
    "noformat": '<path d="M6 18L12 4l6 14"/><path d="M8.5 12h7"/><path d="M3 3l18 18"/>',
    "layout": '<rect x="3" y="4" width="18" height="16" rx="1"/><path d="M3 9h18M9 9v11"/>',
    "counter": '<path d="M5 5h14v14H5z"/><path d="M9 9h1v6M14 9h2v3h-2v3h2"/>',
    "preset": '<path d="M6 3h12v18l-6-4-6 4z"/>',
    "access": '<rect x="5" y="11" width="14" height="9" rx="1"/><path d="M8 11V8a4 4 0 0 1 8 0v3"/>',
    "backups": '<path d="M12 3a9 9 0 1 0 9 9"/><path d="M21 3v6h-6"/><path d="M12 8v4l3 2"/>',
    "help": '<circle cx="12" cy="12" r="9"/><path d="M9.5 9.5a2.5 2.5 0 1 1 3.5 2.3c-.7.3-1 .9-1 1.7"/><path d="M12 17h.01"/>',
    "about": '<circle cx="12" cy="12" r="9"/><path d="M12 11v6M12 7h.01"/>',
    "feedback": '<path d="M4 5h16v11H9l-5 4z"/>',
    "maker": '<path d="M12 3l8 4.5v9L12 21l-8-4.5v-9z"/><path d="M12 12l8-4.5M12 12v9M12 12L4 7.5"/>',
    "update": '<path d="M12 3v12"/><path d="M7 10l5 5 5-5"/><circle cx="12" cy="12" r="9"/>',
    "email": '<rect x="3" y="5" width="18" height="14" rx="1"/><path d="M3 6l9 7 9-7"/>',
    "website": '<circle cx="12" cy="12" r="9"/><path d="M3 12h18M12 3c3 3 3 15 0 18M12 3c-3 3-3 15 0 18"/>',
    "language": '<path d="M4 5h9M8.5 3v2M6 5c0 4 3 7 6 8M11 5c0 4-3 8-7 9"/><path d="M13 21l4-10 4 10M14.5 17h5"/>',
    "folder": '<path d="M3 6h6l2 2h10v11H3z"/>',
    "console": '<rect x="3" y="4" width="18" height="16" rx="1"/><path d="M7 9l3 3-3 3M12 15h5"/>',
    "sound": '<path d="M4 9h4l5-4v14l-5-4H4z"/><path d="M16 9a4 4 0 0 1 0 6M18.5 6.5a7.5 7.5 0 0 1 0 11"/>',
    "mute": '<path d="M4 9h4l5-4v14l-5-4H4z"/><path d="M16 9l5 6M21 9l-5 6"/>',
    "collapse": '<path d="M6 9l6 6 6-6"/>',
    "close": '<path d="M6 6l12 12M18 6L6 18"/>',
    "messages": '<path d="M4 5h16v11H9l-5 4z"/><path d="M8 9h8M8 12h5"/>',
}

for name, body in ICONS.items():
    with open(f"{name}.svg", "w") as f:
        f.write(HEAD + body + "</svg>\n")
