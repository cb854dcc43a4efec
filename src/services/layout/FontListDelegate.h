#pragma once
// Draws each entry of a font list in the font it names. Fonts are made only for the entries
// painted and kept for the next paint, so a list of thousands of families opens at once. A font
// that cannot show its own name (a symbol font) draws the name in the list's font.
#include <QFont>
#include <QHash>
#include <QStyledItemDelegate>

namespace tabrino {

class FontListDelegate : public QStyledItemDelegate {
public:
    explicit FontListDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The font an entry is drawn in; `base` gives its size.
    QFont EntryFont(const QString& family, const QFont& base) const;
    // How many families have had a font made so far.
    qsizetype FontsMade() const { return Shows.size(); }

private:
    mutable QHash<QString, bool> Shows; // family: it can draw its own name
};

} // namespace tabrino
