#include "services/layout/FontListDelegate.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

namespace tabrino {

QFont FontListDelegate::EntryFont(const QString& family, const QFont& base) const {
    auto known = Shows.constFind(family);
    if (known == Shows.cend()) {
        QFont font(base);
        font.setFamilies({family});
        const QFontMetricsF metrics(font);
        // A symbol font maps letters to pictures: its name would be unreadable in it.
        bool shows = !QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol);
        for (const QChar c : family)
            if (shows && !c.isSpace() && !metrics.inFont(c)) shows = false;
        known = Shows.insert(family, shows);
    }
    if (!*known) return base;
    QFont font(base);
    font.setFamilies({family});
    return font;
}

void FontListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyleOptionViewItem shown(option);
    shown.font = EntryFont(index.data(Qt::DisplayRole).toString(), option.font);
    shown.fontMetrics = QFontMetrics(shown.font);
    QStyledItemDelegate::paint(painter, shown, index);
}

QSize FontListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // One height for every entry (the list's font with room for tall faces): measuring each
    // family's own metrics would make every font up front.
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(qRound(QFontMetricsF(option.font).height() * 1.6));
    return size;
}

} // namespace tabrino
