#pragma once
// DialogLabel: the word-wrapping text of the dialog boxes. It takes its text's natural width up
// to a maximum and wraps beyond it, breaking a word only when the word alone is wider than the
// maximum (a long path is wrapped, not cut off). Carriage returns and line feeds end lines. The
// text is drawn vertically centred in the label's box.
#include <QWidget>

namespace tabrino {

class DialogLabel : public QWidget {
public:
    explicit DialogLabel(QWidget* parent = nullptr);

    QString Text() const { return FText; }
    void SetText(const QString& Text);
    void SetTextColor(const QColor& Color);
    QColor TextColor() const { return FColor; }

    // Sizes the label to its text: the natural width when it fits in MaxWidth, else MaxWidth
    // with the text wrapped; the height of the laid-out lines. Also sets maximumWidth().
    void FitTo(int MaxWidth);
    // The height of the text laid out in Width.
    int TextHeightFor(int Width) const;
    // The width of the widest line without wrapping.
    int NaturalWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList Paragraphs() const;

    QString FText;
    QColor FColor;
};

} // namespace tabrino
