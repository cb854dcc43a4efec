#pragma once
// The interface styles: the desktop's own look ("Windows") and twelve styles shipped in
// "data/styles" (a palette file each and one shared style sheet). Switching restyles every
// window at once; listeners (cached colours, the grid's buffer) are told after.
#include <QPalette>
#include <QString>
#include <QStringList>

#include <functional>

namespace tabrino {

class InterfaceStyles {
public:
    // "Windows" first, then the shipped styles in alphabetical order.
    static const QStringList& Names();
    static bool Exists(const QString& name);
    // The style in use; "Windows" until another is applied.
    static QString Active();
    // Whether the style in use has a dark window colour.
    static bool IsDark();
    // Applies the style to the whole application. An unknown name, or a style whose files are
    // missing or unreadable, changes nothing and returns false.
    static bool Apply(const QString& name);
    // The palette of a shipped style, read from its file; false when the file is unusable.
    static bool ReadPalette(const QString& name, QPalette& palette, QString* error = nullptr);
    // Called after every successful switch. Returns an id for RemoveListener.
    static int AddListener(std::function<void()> listener);
    static void RemoveListener(int id);
};

} // namespace tabrino
