#include "services/startup/AppLifetime.h"

#include "engine/file/DocumentFile.h"
#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"
#include "services/settings/SettingsIO.h"
#include "services/startup/AppFolders.h"
#include "services/startup/WindowPlacement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace tabrino {
namespace {

std::function<void(int)>& EndHandler() {
    static std::function<void(int)> handler = [](int code) {
        std::fflush(nullptr);
        std::_Exit(code);
    };
    return handler;
}

QList<QPointer<QWidget>>& TerminateWindows() {
    static QList<QPointer<QWidget>> windows;
    return windows;
}

bool FolderExists(const QString& path) { return QFileInfo(path).isDir(); }

} // namespace

void SetProgramEndHandler(std::function<void(int)> handler) { EndHandler() = std::move(handler); }

void RegisterTerminateWindow(QWidget* window) { TerminateWindows().append(window); }

void InitiateWorkspaceLocation() {
    const QString workspace = UserSettings().Workspace;
    for (const QString& name : {QString(), QStringLiteral("Templates")}) {
        const QString folder = workspace + name;
        if (!FolderExists(folder) && !QDir().mkpath(folder))
            throw std::runtime_error("cannot create " + folder.toStdString());
    }
}

void InitializeApplication(const QString& fexplorer) {
    SetDefaultSettings(Mgr::GridSettings());
    SettingsIO(false);
    TUserSettings& settings = UserSettings();

    QString workspace = settings.Workspace;
    while (workspace.size() > 1 && workspace.endsWith(u'/'))
        workspace.chop(1);
    // A file where the workspace folder belongs is moved aside, not deleted: it may be the
    // user's. A failure is ignored (creating the folder then fails and is reported).
    if (QFileInfo(workspace).isFile()) {
        QString aside = workspace + QStringLiteral(".moved-aside");
        for (int n = 2; QFileInfo::exists(aside); ++n)
            aside = workspace + QStringLiteral(".moved-aside-") + QString::number(n);
        QFile::rename(workspace, aside);
    }

    if (!FolderExists(settings.Workspace)) {
        try {
            InitiateWorkspaceLocation();
        } catch (const std::exception&) {
            const QString text = DIALOGS(62).replace(QLatin1StringView("%1"), settings.Workspace) +
                                 u'\r' + DIALOGS(63);
            if (Mgr::cbdialog(OBJECTDATA(11), text, ctWarning, Buttons(mbYes, mbNo)) == mrYes) {
                settings.Workspace = DefaultWorkspace();
                try {
                    InitiateWorkspaceLocation();
                } catch (const std::exception&) {
                }
                if (!FolderExists(settings.Workspace))
                    TerminateApplication(DIALOGS(64) + QStringLiteral(" E9"));
            }
        }
    }

    ApplyAppearance(settings);

    QString document = settings.Workspace + QStringLiteral("database.tabrino");
    const QString lastFile = AppData() + QStringLiteral("lastfile.dat");
    if (settings.AutoOpenLastDocument && QFileInfo::exists(lastFile)) {
        const QString remembered = ReadLastFile(lastFile);
        if (!remembered.isEmpty()) document = remembered;
    }
    if (!fexplorer.isEmpty()) document = fexplorer;

    if (QFileInfo::exists(document)) {
        TReadOutcome read = TReadOutcome::Unchanged;
        try {
            read = Mgr::ReadDocument(document, true);
        } catch (const EDocumentLoadError& e) {
            // A damaged document must not keep the editor from starting (it would again at
            // every start while it is the last document): say why, and start without it.
            Mgr::cbdialog(OBJECTDATA(8), e.Message(), ctError, Buttons(mbClose));
        }
        // The editor starts under the document's name, so the user sees which file failed, but
        // nothing may replace that file unasked.
        if (read == TReadOutcome::Unchanged)
            Mgr::Doc().Incomplete = {document, NOTICES(ntLostUnreadable)};
    }
    Mgr::Doc().CurrentDocument = document;

    ViewState& view = Mgr::View();
    if (Mgr::ArraySize().Y - Mgr::GridSettings().Sheet.Lines < view.CurrentMinLine)
        view.CurrentMinLine = 0;
    Mgr::SetArrayLimits();
}

bool FormCloseQuery(QWidget& mainWindow, const std::function<bool()>& saveDocument) {
    const QString folder = AppData();
    SavePlacement(mainWindow, folder + QStringLiteral("position.dat"));
    Document& doc = Mgr::Doc();
    if (UserSettings().AutoOpenLastDocument)
        WriteLastFile(folder + QStringLiteral("lastfile.dat"), doc.CurrentDocument);

    bool canClose = true;
    if (doc.DocumentModified) {
        switch (Mgr::cbdialog(DIALOGS(25), DIALOGS(4), ctWarning, Buttons(mbYes, mbNo, mbCancel))) {
        case mrYes: {
            bool saved = false;
            try {
                // The save reports its own failures and asks before replacing a file the
                // document was not read completely from; a save that did not happen keeps the
                // window open, so the changes are not lost with it.
                saved = saveDocument();
            } catch (const std::exception&) {
                Mgr::cbdialog(DIALOGS(14), DIALOGS(5) + QStringLiteral(" E3"), ctError,
                              Buttons(mbOK));
            }
            if (!saved) canClose = false;
            break;
        }
        case mrNo:
            break;
        default:
            canClose = false;
            break;
        }
    }
    SettingsIO(true);
    return canClose;
}

void TerminateApplication(const QString& reason) {
    for (const QPointer<QWidget>& guarded : TerminateWindows()) {
        QWidget* window = guarded.data();
        if (window == nullptr) continue;
        window->setVisible(false);
        window->move(-1000, window->y());
    }
    if (!reason.isEmpty())
        Mgr::cbdialog(DIALOGS(92), DIALOGS(93) + QStringLiteral(": ") + reason, ctCritical,
                      Buttons(mbClose));
    EndHandler()(1);
}

void RestartApplication(bool force, QWidget* mainWindow) {
    const QString program = QCoreApplication::applicationFilePath();
    if (force) {
        QProcess::startDetached(program, {});
        EndHandler()(0);
        return;
    }
    // The restart goes through the close query: a Cancel there (or a save that failed) keeps
    // this instance and starts no other.
    if (mainWindow && !mainWindow->close()) return;
    QProcess::startDetached(program, {});
}

} // namespace tabrino
