// The input wrappers of Mgr: what the engine does around the Prompts seam (start texts, parsing,
// range and grid checks, DialogJustClosed). The dialogs themselves belong to the installed seam.
#include "engine/seams/InputParsing.h"
#include "engine/grid/Mgr.h"

namespace tabrino {

QString Mgr::cbinput(const QString& ACaption, const QString& AText, const QString& defaultvalue,
                     bool numbersonly, QChar passwordchar, bool cancancel) {
    QString result =
        Prompt().Input(ACaption, AText, defaultvalue, numbersonly, passwordchar, cancancel);
    View().DialogJustClosed = true;
    return result;
}

bool Mgr::cbinputquery(const QString& ACaption, const QString& AText, QString& value,
                       bool numbersonly, QChar passwordchar) {
    const bool result = Prompt().InputQuery(ACaption, AText, value, numbersonly, passwordchar);
    View().DialogJustClosed = true;
    return result;
}

bool Mgr::cbinputnumber(const QString& ACaption, const QString& AText, int& value, int min,
                        int max) {
    QString text = QString::number(value);
    // Digits-only entry would forbid the minus sign a negative range needs.
    const bool confirmed = Prompt().InputQuery(ACaption, AText, text, min >= 0, QChar());
    if (text.isEmpty()) return false;
    View().DialogJustClosed = true;
    const auto number = ReadInteger64(text);
    if (!number) return false;
    // The low 32 bits, kept even when they fall outside min..max.
    value = static_cast<int>(static_cast<quint32>(static_cast<quint64>(*number)));
    if (value < min || value > max) return false;
    return confirmed;
}

bool Mgr::cbinputcoordinate(const QString& ACaption, const QString& AText, int& X, int& Y,
                            bool CheckValid) {
    QString text = QStringLiteral("%1, %2").arg(X).arg(Y);
    if (!cbinputquery(ACaption, AText, text, false, QChar())) return false;
    const auto point = ParseCoordinatePair(text);
    if (!point) return false;
    if (CheckValid && !InBounds(point->X, point->Y)) return false;
    X = point->X;
    Y = point->Y;
    return true;
}

QString Mgr::InputCombo(const QString& ACaption, const QString& APrompt, const QStringList& AList) {
    return Prompt().InputCombo(ACaption, APrompt, AList);
}

} // namespace tabrino
