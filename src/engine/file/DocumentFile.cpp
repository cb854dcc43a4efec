/*
 * Implements the writer's cleaning rules and the small text helpers of the document file. Line
 * breaks are collapsed to blanks, and a zero-width space is put into any text that would otherwise
 * read back as a cell separator, a header key, the start line or a column-title marker. Pos and
 * Copy count positions from 1.
 */
#include "engine/file/DocumentFile.h"

namespace tabrino::docfile {

namespace {

constexpr char16_t Braille = u'\u2800';
constexpr char16_t ZeroWidth = u'\u200B';

// Line breaks become one blank each (CR LF counts as one).
void AppendWithoutBreaks(QString& out, QChar c, QChar previous) {
    // The LF of a CR LF pair is dropped, so the pair yields one blank; previous is the original
    // character, not the one written.
    if (c == u'\n' && previous == u'\r') return;
    out += (c == u'\r' || c == u'\n') ? QChar(u' ') : c;
}

bool HasLineBreak(const QString& s) {
    return s.contains(u'\r') || s.contains(u'\n');
}

void BreakKeys(QString& s) {
    // The list of words is built once, on the first call, from the header keys and the start line.
    static const QStringList words = [] {
        QStringList w;
        for (const char* key : Keys)
            w.append(QString::fromLatin1(key));
        w.append(StartLine.toString());
        return w;
    }();
    for (const QString& word : words) {
        qsizetype from = 0;
        qsizetype at;
        while ((at = s.indexOf(word, from)) >= 0) {
            // The space goes after the word's first character, so the word can no longer be found.
            // The search resumes two past the match, beyond that character and the inserted space.
            s.insert(at + 1, ZeroWidth);
            from = at + 2;
        }
    }
}

QString WithoutBreaks(const QString& s) {
    if (!HasLineBreak(s)) return s;
    QString out;
    out.reserve(s.size());
    QChar previous;
    for (QChar c : s) {
        AppendWithoutBreaks(out, c, previous);
        previous = c;
    }
    return out;
}

} // namespace

QString BoolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

bool ReadBoolText(const QString& text) {
    return text == QLatin1StringView("true") || text == QLatin1StringView("1") ||
           text == QLatin1StringView("-1");
}

qsizetype Pos(QStringView sub, QStringView s) {
    return s.indexOf(sub) + 1;
}

QString Copy(const QString& s, qsizetype index, qsizetype count) {
    if (index < 1) index = 1;
    if (count < 1 || index > s.size()) return {};
    return s.mid(index - 1, count);
}

QString CleanCellString(const QString& cell) {
    bool needed = HasLineBreak(cell);
    if (!needed) {
        const qsizetype bar = cell.indexOf(u'|');
        // Without a line break, a change can only be needed when a "|" after the first character
        // and some U+2800 are both present; otherwise the cell is returned as it is.
        needed = bar > 0 && cell.indexOf(u'\u2800') >= 0;
    }
    if (!needed) return cell;
    QString out;
    out.reserve(cell.size() + 4);
    QChar previous;
    for (qsizetype i = 0; i < cell.size(); ++i) {
        const QChar c = cell[i];
        AppendWithoutBreaks(out, c, previous);
        previous = c;
        // A "|" preceded by U+2800 and followed by U+2800 or the end of the cell gets the space,
        // so "a⠀|⠀b" becomes "a⠀|", U+200B, "⠀b".
        if (c == u'|' && i > 0 && cell[i - 1] == Braille &&
            (i + 1 == cell.size() || cell[i + 1] == Braille))
            out += ZeroWidth;
    }
    return out;
}

QString CleanHeaderText(const QString& text) {
    QString out = WithoutBreaks(text);
    BreakKeys(out);
    return out;
}

QString CleanTitle(const QString& title, int column, int columns) {
    QString out = CleanHeaderText(title);
    qsizetype at;
    qsizetype from = 0;
    while ((at = out.indexOf(QStringView(TitleMarker), from)) >= 0) {
        // Inserting at at + 2 splits "<|=" between "|" and "=". The search resumes after the
        // inserted space.
        out.insert(at + 2, ZeroWidth);
        from = at + 3;
    }
    // The title's final digits followed by the next marker, column + 1, read as the marker of a
    // later column k would be found before k's own marker.
    const QString next = QString::number(qint64(column) + 1);
    qsizetype digits = 0;
    // At most 10 trailing digits are counted, and only ASCII ones, since isDigit also accepts
    // digits of other scripts.
    while (digits < out.size() && digits < 10 && out[out.size() - 1 - digits].isDigit() &&
           out[out.size() - 1 - digits].unicode() < 0x80)
        ++digits;
    // Suffixes are tried shortest first, and a suffix starting with 0 is skipped. For column 2 of
    // 20 with a title ending in "1", "1" joined with "3" gives 13, which is within 20, so a
    // zero-width space is appended.
    for (qsizetype n = 1; n <= digits; ++n) {
        const QStringView suffix = QStringView(out).right(n);
        if (suffix.front() == u'0') continue;
        bool ok = false;
        const qint64 k = (suffix.toString() + next).toLongLong(&ok);
        if (ok && k <= columns) {
            out += ZeroWidth;
            break;
        }
    }
    return out;
}

} // namespace tabrino::docfile
