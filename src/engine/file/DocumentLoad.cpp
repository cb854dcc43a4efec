// Opening documents (LoadSaveData, LoadDocument) and the small text-file helpers of start-up and
// closing.
#include "base/FileWrites.h"
#include "engine/file/DocumentReader.h"
#include "engine/seams/MessageTables.h"
#include "engine/grid/Mgr.h"

#include <QFile>
#include <QFileInfo>

namespace tabrino {

namespace {

// Marks the selected cells that are visible for repainting and removes the selection.
void ClearSelections() {
    ViewState& v = Mgr::View();
    const TSheetSettings& sheet = Mgr::GridSettings().Sheet;
    if (v.SelectionAnchor.X != -1) {
        const TRect r = Mgr::PointToValidRect(v.SelectionAnchor, v.SelectionEnd);
        const int top = std::max(r.Top, v.CurrentMinLine);
        const int bottom = std::min(r.Bottom, v.CurrentMinLine + sheet.Lines);
        for (int y = top; y <= bottom; ++y)
            v.DirtyCells.MarkSpan(y - v.CurrentMinLine, std::max(0, r.Left),
                                  std::min(r.Right + 1, sheet.Colons));
    }
    v.SelectionAnchor = {-1, -1};
    v.SelectionEnd = {-1, -1};
}

// The lines of a text, split at CR LF, CR or LF; a final line break ends the last line.
QStringList TextLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') continue;
        lines.append(text.mid(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.append(text.mid(start));
    return lines;
}

} // namespace

bool Mgr::LoadSaveData(const QString& location, bool forceload) {
    return ReadDocument(location, forceload) == TReadOutcome::Complete;
}

TReadOutcome Mgr::ReadDocument(const QString& location, bool forceload) {
    ClearSelections();
    const QFileInfo info(location);
    if (!info.exists()) {
        cbdialog(OBJECTDATA(12), DIALOGS(66) + QLatin1StringView(" E04"), ctWarning,
                 Buttons(mbClose));
        return TReadOutcome::Unchanged;
    }
    // The reader takes the file in blocks; a read error on the way is reported the same way.
    QFile file(location);
    if (info.isDir() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        cbdialog(OBJECTDATA(8), DIALOGS(67), ctError, Buttons(mbClose));
        return TReadOutcome::Unchanged;
    }
    const TReadOutcome outcome = DocumentReader::ReadFile(file, forceload);
    if (outcome == TReadOutcome::Partial) Doc().Incomplete.Source = location;
    return outcome;
}

bool Mgr::LoadDocument(const QString& Location, bool CreateIfEmpty, bool Force) {
    Document& d = Doc();
    if (!Force && d.DocumentModified &&
        cbdialog(DIALOGS(25), DIALOGS(4), ctQuestion, Buttons(mbYes, mbNo)) == mrYes) {
        // Answering Yes to keep the changes must not write them over a file they were not read
        // completely from without the second answer; anything but Replace keeps the document
        // with its changes open (another name is chosen by the window's Save As).
        if (ConfirmReplaceIncomplete(d.CurrentDocument) != TReplaceChoice::Replace) return false;
        if (WriteSaveData(d.CurrentDocument, true)) {
            d.DocumentModified = false;
            d.Incomplete = {};
        }
    }
    if (QFileInfo::exists(Location)) {
        // A file that cannot be read at all leaves the document in use, its undo steps and
        // its path as they were.
        if (ReadDocument(Location, true) == TReadOutcome::Unchanged) return false;
        ClearUndoRedo();
        d.CurrentDocument = Location;
        Hooks().FullRedraw(rmComplete);
        return true;
    }
    if (!CreateIfEmpty) return false;
    ClearDataBase();
    ClearUndoRedo();
    d.CurrentDocument = Location;
    d.Incomplete = {};
    Hooks().FullRedraw(rmComplete);
    return true;
}

bool Mgr::WouldReplaceIncomplete(const QString& location) {
    const TIncompleteRead& mark = Doc().Incomplete;
    if (mark.Source.isEmpty()) return false;
    // Compared as files, so that another spelling of the same path is the same file.
    const QFileInfo target(location);
    const QFileInfo source(mark.Source);
    if (target.exists() && source.exists()) return target.canonicalFilePath() == source.canonicalFilePath();
    return target.absoluteFilePath() == source.absoluteFilePath();
}

TReplaceChoice Mgr::ConfirmReplaceIncomplete(const QString& location) {
    if (!WouldReplaceIncomplete(location)) return TReplaceChoice::Replace;
    // Asked so that the default answer keeps the file: Yes saves elsewhere.
    switch (cbdialog(NOTICES(ntIncompleteCaption),
                     NOTICES(ntIncompleteQuestion, {location, Doc().Incomplete.What}), ctWarning,
                     Buttons(mbYes, mbNo, mbCancel))) {
    case mrYes: return TReplaceChoice::SaveElsewhere;
    case mrNo: return TReplaceChoice::Replace;
    default: return TReplaceChoice::Cancel;
    }
}

QString Mgr::QuickReadFile(const QString& location) {
    QFile file(location);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = file.readAll();
    for (char& c : bytes)
        if (static_cast<unsigned char>(c) > 0x7F) c = '?';
    const QString text = TextLines(QString::fromLatin1(bytes)).join(QLatin1StringView("\r\n"));
    // Blanks and control characters at both ends go.
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from].unicode() <= 0x20)
        ++from;
    while (to > from && text[to - 1].unicode() <= 0x20)
        --to;
    return text.mid(from, to - from);
}

void Mgr::QuickWriteFile(const QString& location, const QString& cont) {
    QByteArray bytes;
    for (const QString& line : TextLines(cont)) {
        bytes += line.toLatin1();
        bytes += "\r\n";
    }
    WriteFileWhole(location, bytes);
}

} // namespace tabrino
