#pragma once
// One window's localisable texts as data: which item position of the window's branch sets
// which property of which control, with the built-in English. Apply() sets them all from the
// language in use; a window calls it from its retranslate(). Labels always show plain text.
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QObject;

namespace tabrino {

class TextTable {
public:
    enum Property { Caption, WindowTitle, ToolTip, Placeholder };

    explicit TextTable(QString branch) : Branch(std::move(branch)) {}

    // `prefix` and `suffix` stay around the localised text (a window caption after two blanks,
    // a button's " ▼").
    TextTable& Add(QObject* target, int position, const char* english, Property property = Caption,
                   QString prefix = {}, QString suffix = {});
    // A text the window uses itself (a list's entries, a caption that changes with a state).
    TextTable& Add(int position, const char* english, std::function<void(const QString&)> set);

    void Apply() const;
    // The localised text of a position listed here (English when the language lacks it).
    QString Text(int position) const;
    const QString& BranchName() const { return Branch; }

    // Sets one property; labels are switched to plain text and show "&&" as "&".
    static void SetProperty(QObject* target, Property property, const QString& text);

private:
    struct Row {
        QPointer<QObject> Target;
        int Position;
        const char* English;
        Property Kind;
        QString Prefix, Suffix;
        std::function<void(const QString&)> Set;
    };
    QString Branch;
    QList<Row> Rows;
};

} // namespace tabrino
