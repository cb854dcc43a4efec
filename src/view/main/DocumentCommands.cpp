#include "view/main/DocumentCommands.h"

#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"
#include "services/backups/BackupStore.h"
#include "view/status/WorkIndicator.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>

namespace tabrino {
namespace {

constexpr int Busy = WorkIndicator::WorkColor;

void Work(const QString& text) { Mgr::Hooks().WorkMode(true, text, true, 0, true, Busy); }

} // namespace

QString DocumentCommands::WebSite() { return QStringLiteral("https://tabrino.velmorsoftware.example/"); }

QString DocumentCommands::ContactMail() { return QStringLiteral("mailto:support@velmorsoftware.example"); }

QString DocumentCommands::Choose(bool save, const QString& caption, const QString& filter) {
    if (ChooseFile) return ChooseFile(save, caption, filter);
    return save ? QFileDialog::getSaveFileName(Parent, caption, QString(), filter)
                : QFileDialog::getOpenFileName(Parent, caption, QString(), filter);
}

void DocumentCommands::Redraw() { Mgr::Hooks().FullRedraw(rmTable); }

void DocumentCommands::OpenFile() {
    const QString path = Choose(false, QStringLiteral("Import a Database file"),
                                QStringLiteral("Tabrino Documents (*.tabrino);;All Files (*)"));
    if (path.isEmpty()) return;
    // Unsaved changes are offered to Save, which may need another name for a partly read
    // document; a save that did not happen keeps the document open.
    if (Mgr::Doc().DocumentModified &&
        Mgr::cbdialog(DIALOGS(25), DIALOGS(4), ctQuestion, Buttons(mbYes, mbNo)) == mrYes &&
        !Save())
        return;
    Mgr::LoadDocument(path, true, true);
}

bool DocumentCommands::Save() {
    const QString path = Mgr::Doc().CurrentDocument;
    if (path.isEmpty()) return SaveAs();
    switch (Mgr::ConfirmReplaceIncomplete(path)) {
    case TReplaceChoice::Replace: return WriteTo(path);
    case TReplaceChoice::SaveElsewhere: return SaveAs();
    case TReplaceChoice::Cancel: break;
    }
    return false;
}

bool DocumentCommands::SaveAs() {
    QString path = Choose(true, QStringLiteral("Export Database File"),
                          QStringLiteral("Tabrino Database Files (*.tabrino)"));
    if (path.isEmpty()) return false;
    if (!path.contains(u'.')) path += QStringLiteral(".tabrino");
    // Choosing the very file the document was not read completely from asks again.
    switch (Mgr::ConfirmReplaceIncomplete(path)) {
    case TReplaceChoice::Replace: return WriteTo(path);
    case TReplaceChoice::SaveElsewhere: return SaveAs();
    case TReplaceChoice::Cancel: break;
    }
    return false;
}

bool DocumentCommands::WriteTo(const QString& path) {
    // An auto-save still writing would otherwise rename its older image over this save.
    Background.Wait();
    Work(DIALOGS(48));
    // A failed write is reported by the writer and leaves the document, its path and its marks
    // as they were, so that the close query still offers to save it.
    if (!Mgr::WriteSaveData(path, true)) return false;
    Document& d = Mgr::Doc();
    d.CurrentDocument = path;
    d.DocumentModified = false;
    // The file now holds what the user has: it is the document's whole source from here on.
    d.Incomplete = {};
    Mgr::Message().MsLog(DIALOGS(48), 1, 37, false);
    return true;
}

void DocumentCommands::Reload() {
    if (Mgr::Doc().DocumentModified &&
        Mgr::cbdialog(DIALOGS(46), DIALOGS(47), ctQuestion, Buttons(mbYes, mbNo)) != mrYes)
        return;
    Mgr::LoadSaveData(Mgr::Doc().CurrentDocument, false);
    Work(DIALOGS(51));
    Mgr::View().CurrentMinLine = 0;
    if (ScrollTo) ScrollTo(-1, 0);
    Mgr::Message().MsLog(DIALOGS(51), 1, 36, false);
    Redraw();
}

bool DocumentCommands::AutoSave() {
    Document& d = Mgr::Doc();
    // Auto-save never replaces a file with part of it; the log says so once per document.
    if (d.Incomplete.IsSet()) {
        const QString why = NOTICES(ntIncompleteAutoSave, {d.Incomplete.Source, d.Incomplete.What});
        if (why != SkipLogged) Mgr::Message().MsLog(why, 2, -1, false);
        SkipLogged = why;
        return false;
    }
    // A restore replacing the workspace: the tick is skipped rather than writing into it.
    if (d.CurrentDocument.isEmpty() || Background.Busy() || WorkspaceBusy()) return false;
    // The same refusal of a read-only file as a save, asked before anything is written.
    const QFileInfo target(d.CurrentDocument);
    if (target.exists() && !(target.permissions() & QFileDevice::WriteOwner)) {
        const QString text = DIALOGS(165);
        if (Mgr::cbdialog(text, text + QLatin1StringView(" E03"), ctWarning,
                          Buttons(mbOK, mbIgnore)) != mrIgnore)
            return false;
    }
    Work(DIALOGS(16));
    return Background.Start(TakeDocumentImage(d), d.CurrentDocument,
                            [this](const TImageWriteResult& result, const DocumentImage& image) {
                                AutoSaveFinished(result, image);
                            });
}

void DocumentCommands::AutoSaveFinished(const TImageWriteResult& result,
                                        const DocumentImage& image) {
    if (!result.Written) {
        Mgr::cbdialog(DIALOGS(98), DIALOGS(99) + QLatin1StringView(" E03"), ctError,
                      Buttons(mbOK));
        return;
    }
    Document& d = Mgr::Doc();
    // Only what was written counts as saved: a change made during the write keeps the mark.
    if (d.CurrentDocument == image.Path && d.Revision == image.Revision)
        d.DocumentModified = false;
    Mgr::Message().MsLog(DIALOGS(17), 0, -1, false);
}

void DocumentCommands::Sort(bool compareAsNumbers, bool removeLineSpaces) {
    const int last = Mgr::ArraySize().X - 1;
    int column = 0;
    QString prompt = DIALOGS(58);
    prompt.replace(QStringLiteral("%1"), QString::number(last));
    if (!Mgr::cbinputnumber(OBJECTDATA(9), prompt, column, 0, last)) return;
    Mgr::View().DialogJustClosed = true;
    try {
        Mgr::SortArrray(column, compareAsNumbers, !removeLineSpaces);
        Mgr::ChangesMade();
        Redraw();
    } catch (const std::exception&) {
        Mgr::Message().MsLog(DIALOGS(15), 3, -1, true);
    }
}

void DocumentCommands::SortHelp() {
    Mgr::cbdialog(DIALOGS(140), LangText(141), ctInformation, Buttons(mbOK));
}

void DocumentCommands::ColumnCounter() {
    const int last = Mgr::ArraySize().X - 1;
    int column = 0;
    QString prompt = DIALOGS(41);
    prompt.replace(QStringLiteral("%1"), QString::number(last));
    if (!Mgr::cbinputnumber(DIALOGS(42), prompt, column, -1, last) || column < 0) {
        Mgr::Message().MsLog(DIALOGS(15), 3, -1, true);
        return;
    }
    double sum = 0;
    for (int y = 0; y < Mgr::ArraySize().Y; ++y)
        sum += Mgr::GetPureNumber(Mgr::GetCell(y, column, true));
    QString text = DIALOGS(43);
    text.replace(QStringLiteral("%1"), QString::number(column))
        .replace(QStringLiteral("%2"), QString::number(sum, 'g', 15))
        .replace(QStringLiteral("#13"), QStringLiteral("\r"));
    Mgr::Message().MsLog(text, 1, -1, true);
    Mgr::cbdialog(DIALOGS(3), text, ctInformation, Buttons(mbOK));
    Mgr::View().DialogJustClosed = true;
}

void DocumentCommands::Undo() {
    Mgr::Undo();
    Redraw();
}

void DocumentCommands::Redo() {
    Mgr::Redo();
    Redraw();
}

} // namespace tabrino
