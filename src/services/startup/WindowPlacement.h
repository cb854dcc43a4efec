#pragma once
// "position.dat" (left, top, height, width, "mxm" or "none") and "lastfile.dat" (the current
// document's path) in the data folder.
#include <QString>

class QWidget;

namespace tabrino {

// Centres the window on its screen, then takes what "position.dat" gives: the left when it
// lies inside the screen (above 0), then top, height and width unconditionally, and "mxm"
// maximises. The first missing or non-integer line ends the placing there.
void LoadPlacement(QWidget& window, const QString& path);
// Writes the five lines, replacing the file. False when it could not be written.
bool SavePlacement(const QWidget& window, const QString& path);

// The path kept in "lastfile.dat": its one line, trimmed; empty when missing. UTF-8, so any
// path the file system holds comes back as it was.
QString ReadLastFile(const QString& path);
bool WriteLastFile(const QString& path, const QString& document);

} // namespace tabrino
