#pragma once
// The terms window: its title and the terms text in a read-only, word-wrapped memo.
#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace tabrino {

class TToSForm : public QDialog {
public:
    // `languageFolder`: the language in use's folder; empty for English.
    TToSForm(const QString& languageFolder, QWidget* parent = nullptr);
    QPlainTextEdit* ToStext = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();
    QLabel* Title = nullptr;
};

// Opens the terms window modally, centred on `over` and 25 pixels lower; freed afterwards.
void ShowTerms(QWidget* over, const QString& languageFolder);

} // namespace tabrino
