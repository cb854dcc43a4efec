/*
 * Builds the texts that the Logic tab writes into a cell: an eq() code over a selected rectangle,
 * or one of a fixed list of templates looked up by its menu tag.
 */
#include "view/editors/EquationWriter.h"

#include <QList>
#include <QStringList>

namespace tabrino {

QString EquationText(const TRect& selection, int tag) {
    QStringList cells;
    // Rows form the outer loop, so Left 1, Right 2, Top 0, Bottom 1 with tag 1 gives "=eq([1,0] +
    // [2,0] + [1,1] + [2,1])"; Top below Bottom or Left past Right gives "=eq()".
    for (int y = selection.Top; y <= selection.Bottom; ++y)
        for (int x = selection.Left; x <= selection.Right; ++x)
            cells.append(QStringLiteral("[%1,%2]").arg(x).arg(y));
    // Any tag other than 2 joins with " + ".
    const QString join = tag == 2 ? QStringLiteral(" * ") : QStringLiteral(" + ");
    return QStringLiteral("=eq(") + cells.join(join) + QStringLiteral(")");
}

const QList<TLogicTemplate>& LogicTemplates() {
    // A function-local static is built once, on first use, and then shared by every caller.
    static const QList<TLogicTemplate> templates = {
        {1, "Text", "CELL", "cell(X, Y)"},
        {2, "Text", "TRIM", "trim(X, VALUE)"},
        {11, "Equations", "EQ", "eq([X1,Y1]+[X2,Y2])"},
        {21, "Time Format", "DATETIME", "datetime"},
        {22, "Time Format", "DATE", "date"},
        {23, "Time Format", "TIME", "time"},
        {31, "Settings", "PCINFO", "pcinfo"},
        {32, "Settings", "USERNAME", "username"},
    };
    return templates;
}

QString LogicTemplateText(int tag) {
    // The first template whose tag matches wins; the strings are plain ASCII, so Latin-1 decoding
    // keeps them as written.
    for (const TLogicTemplate& t : LogicTemplates())
        if (t.Tag == tag) return QString::fromLatin1(t.Template);
    return {};
}

} // namespace tabrino
