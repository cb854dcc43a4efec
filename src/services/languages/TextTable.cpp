/*
 * Holds one window's text rows in the order they were added; Add returns the table so calls can be
 * chained. Apply looks up each row's text through Lang::WindowText. It then either hands the text
 * to the row's own setter or, with the prefix and suffix added, sets it on the target through
 * SetProperty. Targets are held by QPointer, so a destroyed control just becomes null and is
 * skipped.
 */
#include "services/languages/TextTable.h"

#include "kit/controls/CCheckBox.h"
#include "services/languages/WindowTexts.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace tabrino {

TextTable& TextTable::Add(QObject* target, int position, const char* english, Property property,
                          QString prefix, QString suffix) {
    // Only the pointer to the English text is kept, so it must stay valid as long as the table;
    // string literals do.
    Rows.append(Row{target, position, english, property, std::move(prefix), std::move(suffix), {}});
    return *this;
}

TextTable& TextTable::Add(int position, const char* english, std::function<void(const QString&)> set) {
    // A setter row has no target; its Kind is never read.
    Rows.append(Row{nullptr, position, english, Caption, {}, {}, std::move(set)});
    return *this;
}

QString TextTable::Text(int position) const {
    // The first row with that position answers; a position not in the table gives an empty string,
    // not English.
    for (const Row& row : Rows)
        if (row.Position == position)
            return Lang::WindowText(Branch, position, QString::fromUtf8(row.English));
    return QString();
}

void TextTable::Apply() const {
    for (const Row& row : Rows) {
        const QString text = Lang::WindowText(Branch, row.Position, QString::fromUtf8(row.English));
        // A setter takes precedence over a target and gets the bare text; prefix and suffix only
        // apply to target rows.
        if (row.Set) row.Set(text);
        else if (row.Target) SetProperty(row.Target, row.Kind, row.Prefix + text + row.Suffix);
    }
}

void TextTable::SetProperty(QObject* target, Property property, const QString& text) {
    auto* widget = qobject_cast<QWidget*>(target);
    // The three specific properties return at once, doing nothing when the target is the wrong
    // kind; only Caption goes on to the type checks below.
    switch (property) {
    case WindowTitle:
        if (widget) widget->setWindowTitle(text);
        return;
    case ToolTip:
        if (widget) widget->setToolTip(text);
        return;
    case Placeholder:
        if (auto* edit = qobject_cast<QLineEdit*>(target)) edit->setPlaceholderText(text);
        return;
    case Caption:
        break;
    }
    if (auto* label = qobject_cast<QLabel*>(target)) {
        label->setTextFormat(Qt::PlainText);
        QString shown = text;
        // The doubled ampersand used for button mnemonics shows as a single one here: "Save &&
        // Exit" becomes "Save & Exit".
        label->setText(shown.replace(QStringLiteral("&&"), QStringLiteral("&")));
    } else if (auto* button = qobject_cast<QAbstractButton*>(target)) {
        button->setText(text);
    } else if (auto* box = dynamic_cast<CCheckBox*>(target)) {
        // The kit's painted check box is no QAbstractButton (and has no meta-object of its own).
        box->SetText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(target)) {
        group->setTitle(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(target)) {
        edit->setText(text);
    } else if (widget) {
        widget->setWindowTitle(text);
    }
}

} // namespace tabrino
