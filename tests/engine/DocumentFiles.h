#pragma once
// Files for the document tests: a temporary folder, the golden files, and documents written
// line by line.
#include "ScriptedPrompts.h"
#include "engine/grid/Mgr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace tabrino::test {

inline QString GoldenPath(const char* name) {
    return QStringLiteral(TABRINO_TEST_DATA "/") + QString::fromUtf8(name);
}

inline QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// A document file of the given lines: byte-order mark, CR LF after each line.
inline QByteArray FileOf(const QStringList& lines) {
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// The ten header lines of a plain document of `lines` x `columns` with `titles`.
inline QStringList HeaderOf(int lines, int columns, const QStringList& titles = {}) {
    QString topBox = QStringLiteral("TopBox: ");
    for (int j = 0; j < columns; ++j)
        topBox += QString::number(j) + QStringLiteral("<|=") + titles.value(j);
    topBox += QString::number(columns) + QStringLiteral("<|=");
    return {QStringLiteral("<=TABRINO DOCUMENT=>"),
            QStringLiteral("IsEncrypted: false 36DD85EEB1 SH:100"),
            QStringLiteral("ArraySize: X$%1 Y$%2").arg(lines).arg(columns),
            QStringLiteral("Colon Prefrences: X$%1 Y$%2").arg(columns).arg(std::min(lines, 12)),
            QStringLiteral("Doc-Engine: 1.0"),
            QStringLiteral("Image-Settings: ENB:falsePTH:"),
            QStringLiteral("Color-Settings: [clBlack][clBlack][clGray][$00D1D1D1][$00F3F3F3]"
                           "[clAqua][$00D7821A]"),
            QStringLiteral("Grid-Settings: false,Tahoma,true,false,true,true,150"),
            topBox,
            QStringLiteral("[DOCUMENT-START]")};
}

inline const QString Sep = QStringLiteral("\u2800|\u2800");

// A grid line of cell strings, each followed by the separator.
inline QString GridLineOf(const QStringList& cells) {
    QString line;
    for (const QString& c : cells)
        line += c + Sep;
    return line;
}

// A temporary folder and a fresh engine whose dialogs answer from a script.
struct DocumentFixture {
    QTemporaryDir Dir;
    ScriptedPrompts Prompts;
    EngineScope Engine{&Prompts};

    QString Path(const char* name) const { return Dir.filePath(QString::fromUtf8(name)); }
    QStringList Captions() const {
        QStringList c;
        for (const AskedPrompt& a : Prompts.Asked)
            c.append(a.Caption);
        return c;
    }
    void Resize(int columns, int lines) {
        Mgr::ArraySize() = {columns, lines};
        Mgr::SetArrayLimits();
    }
};

} // namespace tabrino::test
