/*
 * Stands in for the real prompts: each call is appended to Asked, and the answers come from two
 * queues. Dialog takes from DialogAnswers. InputQuery, Input and InputCombo all take from the
 * shared QueryAnswers in call order, so a script lists their answers in the order the code under
 * test asks. A null answer or an empty queue means a cancel: InputQuery returns false, Input
 * returns the default value and InputCombo returns an empty string.
 */
#pragma once
// A Prompts implementation for tests: records every question and answers from a script.
#include "engine/seams/Seams.h"

#include <QList>

namespace tabrino::test {

// For every kind other than "dialog", MessageKind stays -1 and Buttons stays 0.
struct AskedPrompt {
    QString Kind; // "dialog", "query", "input", "combo"
    QString Caption;
    QString Text;
    int MessageKind = -1;
    TMsgDlgButtons Buttons = 0;
    // A null QChar is recorded for dialogs and combos, which take no password character.
    QChar PasswordChar;
    bool NumbersOnly = false;
};

class ScriptedPrompts : public Prompts {
public:
    QList<AskedPrompt> Asked;
    QList<int> DialogAnswers;      // taken in order; mrCancel when exhausted
    QList<QString> QueryAnswers;   // taken in order; a null string cancels

    int Dialog(const QString& caption, const QString& text, CMessageType kind,
               TMsgDlgButtons buttons) override {
        Asked.append({QStringLiteral("dialog"), caption, text, kind, buttons, QChar()});
        return DialogAnswers.isEmpty() ? mrCancel : DialogAnswers.takeFirst();
    }
    bool InputQuery(const QString& caption, const QString& text, QString& value, bool numbersOnly,
                    QChar passwordChar) override {
        Asked.append({QStringLiteral("query"), caption, text, -1, 0, passwordChar, numbersOnly});
        if (QueryAnswers.isEmpty()) return false;
        const QString answer = QueryAnswers.takeFirst();
        if (answer.isNull()) return false;
        value = answer;
        return true;
    }
    QString Input(const QString& caption, const QString& text, const QString& defaultValue,
                  bool numbersOnly, QChar passwordChar, bool) override {
        Asked.append({QStringLiteral("input"), caption, text, -1, 0, passwordChar, numbersOnly});
        if (QueryAnswers.isEmpty()) return defaultValue;
        const QString answer = QueryAnswers.takeFirst();
        return answer.isNull() ? defaultValue : answer;
    }
    QString InputCombo(const QString& caption, const QString& prompt,
                       const QStringList& items) override {
        Asked.append({QStringLiteral("combo"), caption, prompt, -1, 0, QChar()});
        if (QueryAnswers.isEmpty()) return {};
        const QString answer = QueryAnswers.takeFirst();
        // An answer that is not one of the offered items counts as a cancel and gives a null
        // string.
        return items.contains(answer) ? answer : QString();
    }
};

} // namespace tabrino::test
