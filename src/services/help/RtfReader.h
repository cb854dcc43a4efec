#pragma once
// A reader for the part of RTF that the help topics use: groups, paragraphs (\par, \pard, \line,
// \tab), bold, italic and underline, font sizes (\fs), the colour table and colours (\cf),
// paragraph alignment, escaped characters (\\ \{ \} \'hh, a few named symbols) and Unicode
// escapes (\uN with \ucN). Every other destination (font table, style sheet, pictures, \*...)
// is skipped with its group. The file is outside input: it is read within limits, and a text
// that breaks them is refused as a whole. Qt Core only; RtfDocument turns the result into a
// QTextDocument.
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace tabrino {

struct RtfLimits {
    qsizetype MaxBytes = 1 << 20;  // the file
    int MaxDepth = 64;             // nested groups
    int MaxColors = 256;           // entries of the colour table
};

struct RtfRun {
    QString Text;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int HalfPoints = 0;     // \fs; 0 is the reader's default size
    int Color = -1;         // 0xRRGGBB from the colour table, -1 the default colour
    friend bool operator==(const RtfRun&, const RtfRun&) = default;
};

enum TRtfAlign { raLeft, raCenter, raRight, raJustify };

struct RtfParagraph {
    QList<RtfRun> Runs;
    TRtfAlign Align = raLeft;
    QString PlainText() const;
};

struct RtfText {
    QList<RtfParagraph> Paragraphs;
    // The paragraphs' texts joined by "\n".
    QString PlainText() const;
};

// Reads `data`; nothing and a reason in `error` when it is not RTF ("{\rtf" first) or breaks a
// limit. Unbalanced groups at the end are closed; extra closing braces are ignored.
std::optional<RtfText> ReadRtf(const QByteArray& data, QString* error = nullptr,
                               const RtfLimits& limits = {});

} // namespace tabrino
