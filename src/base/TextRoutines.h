#pragma once
// String routines shared by both programs.
//
// Character positions count from 1 and a range From..To includes both ends. No argument makes a
// routine fail: a range is cut to the characters that exist (a start below 1 counts as 1, an end
// past the text as its last character), and a range left with no character selects nothing.
// List indexes (InsertLines) count from 0, as QStringList's do.
#include <QString>
#include <QStringList>

namespace tabrino {

// The parts between occurrences of Separator, in order. The part after the last separator is
// always added: an empty text gives one empty part, a trailing separator an empty last part.
// An empty Separator separates nothing: the result is the whole text as its only part.
QStringList SplitText(const QString& Text, const QString& Separator);

// Text without its characters From..To.
QString DeleteRange(const QString& Text, qsizetype From, qsizetype To);

// Text with its characters From..To replaced by New. When the range holds no character, nothing
// is removed and New is inserted where the range starts, as InsertAt(Text, From, New) does.
QString ReplaceRange(const QString& Text, qsizetype From, qsizetype To, const QString& New);

// Text with New inserted before position Pos. Pos below 1 inserts at the start, Pos past the end
// appends.
QString InsertAt(const QString& Text, qsizetype Pos, const QString& New);

// The first Count characters; empty for Count <= 0, the whole text when Count exceeds it.
QString LeftPart(const QString& Text, qsizetype Count);

// How often Sub occurs in Text, overlapping occurrences included ("aa" occurs twice in "aaa").
// An empty Sub occurs nowhere.
qsizetype CountOccurrences(const QString& Sub, const QString& Text, bool IgnoreCase = false);

// The position of the N-th occurrence of Sub in Text among those that start after position
// Offset (occurrences may overlap), or 0 when there are fewer than N of them, N <= 0 or Sub is
// empty. A negative Offset counts as 0.
qsizetype NthOccurrence(const QString& Sub, const QString& Text, qsizetype N,
                        bool IgnoreCase = false, qsizetype Offset = 0);

// The characters From..To, or with Exclusive those strictly between them (From + 1..To - 1).
QString CopyRange(const QString& Text, qsizetype From, qsizetype To, bool Exclusive = false);

// The parts of Text between carriage returns (U+000D), the last part always added. A line feed
// stays part of its line, so LinesToText(TextToLines(t)) == t for every t.
QStringList TextToLines(const QString& Text);

// The lines joined with carriage returns, none after the last.
QString LinesToText(const QStringList& List);

// Makes List hold Array's items in order. Array and List may be the same list.
void ArrayToList(const QStringList& Array, QStringList& List);

// Inserts Source's lines, in order, into Target before index Index (0 = at the front). An Index
// below 0 counts as 0 and one past the end appends. Source and Target may be the same list.
void InsertLines(qsizetype Index, const QStringList& Source, QStringList& Target);

// True exactly for "true", "1" and "-1"; letter case matters ("True" is false).
bool StrToBoolean(const QString& Text);

// "true" or "false".
QString BooleanToStr(bool Value);

} // namespace tabrino
