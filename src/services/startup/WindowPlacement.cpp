/*
 * Keeps two small line-based text files: the main window's placement and the last document's path.
 * ReadLines decodes UTF-8, splits on '\n', drops each trailing '\r' and a final empty line.
 * WriteLines ends every line with "\r\n" and hands the whole buffer to WriteFileWhole, so files
 * written here read back with the same lines.
 */
#include "base/FileWrites.h"
#include "services/startup/WindowPlacement.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <optional>

namespace tabrino {
namespace {

QStringList ReadLines(const QString& path) {
    QFile file(path);
    // An unreadable or missing file gives an empty list, which every caller treats as nothing
    // stored.
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r')) line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

bool WriteLines(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return WriteFileWhole(path, bytes);
}

} // namespace

void LoadPlacement(QWidget& window, const QString& path) {
    // With no screen at all, placement assumes a 1024 x 768 area.
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    QRect frame = window.geometry();
    // A window larger than the screen (a small screen, a large scale factor) is made to fit.
    frame.setSize(frame.size().boundedTo(area.size()));
    // Centred within the area's size. For example, an 800 x 600 frame on 1920 x 1080 goes to (560,
    // 240).
    frame.moveLeft(area.width() / 2 - frame.width() / 2);
    frame.moveTop(area.height() / 2 - frame.height() / 2);
    window.setGeometry(frame);

    const QStringList lines = ReadLines(path);
    if (lines.isEmpty()) return;
    // An index past the end, or text that is not an integer, gives nullopt, and the caller stops
    // placing there.
    const auto integer = [&](int index) -> std::optional<int> {
        if (index >= lines.size()) return std::nullopt;
        bool ok = false;
        const int value = lines[index].trimmed().toInt(&ok);
        return ok ? std::optional<int>(value) : std::nullopt;
    };
    const auto left = integer(0);
    if (!left) return;
    // Only a left value from 1 to width-1 is taken; any other value keeps the centred x.
    if (*left < area.width() && *left > 0) window.move(*left, window.y());
    const auto top = integer(1);
    if (!top) return;
    window.move(window.x(), *top);
    const auto height = integer(2);
    if (!height) return;
    window.resize(window.width(), *height);
    const auto width = integer(3);
    if (!width) return;
    window.resize(*width, window.height());
    if (lines.size() > 4 && lines[4] == u"mxm") window.setWindowState(Qt::WindowMaximized);
}

bool SavePlacement(const QWidget& window, const QString& path) {
    // When maximised, the normal geometry is stored, so a later restore gets back the unmaximised
    // size.
    const QRect r = window.isMaximized() ? window.normalGeometry() : window.geometry();
    return WriteLines(path, {QString::number(r.left()), QString::number(r.top()),
                             QString::number(r.height()), QString::number(r.width()),
                             window.isMaximized() ? QStringLiteral("mxm") : QStringLiteral("none")});
}

QString ReadLastFile(const QString& path) {
    const QStringList lines = ReadLines(path);
    // Only the first line counts; any later lines are ignored.
    return lines.isEmpty() ? QString() : lines.first().trimmed();
}

bool WriteLastFile(const QString& path, const QString& document) {
    return WriteLines(path, {document});
}

} // namespace tabrino
