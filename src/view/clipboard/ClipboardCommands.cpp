/*
 * Runs the grid's clipboard commands through ClipboardForms and moves their text to and from a
 * QClipboard, which defaults to the application's. Handlers act on the context line and column,
 * which point at the object's own pair or, after Bind, at the caller's integers. Engine commands
 * run inside Guarded. ExtendContextMenu creates the menu entries once and refreshes their state on
 * each call.
 */
#include "view/clipboard/ClipboardCommands.h"

#include "engine/grid/ColorText.h"
#include "engine/grid/Mgr.h"
#include "view/clipboard/ClipboardForms.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QWidget>

namespace tabrino {

const QString& ClipboardCommands::OwnMimeType() {
    static const QString type = QStringLiteral("application/x-tabrino-cells");
    return type;
}

ClipboardCommands::ClipboardCommands(QClipboard* clipboard)
    : Board(clipboard ? clipboard : QGuiApplication::clipboard()) {}

// Only pointers are kept, so the bound integers must outlive this object. Changes the handlers
// make to them are seen by the caller.
void ClipboardCommands::Bind(int& contextLine, int& contextColumn) {
    Line = &contextLine;
    Column = &contextColumn;
}

// Exceptions other than these two pass through to the caller.
template <class F> void ClipboardCommands::Guarded(F&& run) {
    try {
        run();
    } catch (const ESilentAbort&) {
    } catch (const EConvertError& e) {
        // A style code that cannot be read stops the paste at that cell; what was written
        // before stays and is one undo step.
        Mgr::ChangesMade();
        Mgr::Hooks().FullRedraw(rmTable);
        Mgr::Message().MsLog(e.Message(), 3, -1, true);
    }
}

void ClipboardCommands::SetCurrentLine() {
    const ViewState& v = Mgr::View();
    *Line = v.vpos + v.CurrentMinLine;
}

QMimeData* ClipboardCommands::MakeMimeData(const QString& text, bool block) {
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(OwnMimeType(), text.toUtf8());
    if (block) data->setHtml(ClipboardForms::HtmlTable(ClipboardForms::SelectionRect()));
    return data;
}

void ClipboardCommands::Put(const QString& text, bool block) {
    // setMimeData hands ownership of the new object to the clipboard.
    Board->setMimeData(MakeMimeData(text, block));
}

void ClipboardCommands::Copy1Click(bool fromShortcut) {
    if (fromShortcut) SetCurrentLine();
    Put(ClipboardForms::CopyText(*Line), ClipboardForms::HasSelection());
}

void ClipboardCommands::Cut1Click(bool fromShortcut) {
    if (fromShortcut) SetCurrentLine();
    const bool block = ClipboardForms::HasSelection();
    // The clipboard gets the text before the cells go, with the HTML table of the same cells.
    QMimeData* data = MakeMimeData(ClipboardForms::CopyText(*Line), block);
    Board->setMimeData(data);
    // If the engine refuses partway through the cut, the copied text still stays on the clipboard,
    // because it was set first.
    Guarded([this] { ClipboardForms::Cut(*Line); });
}

void ClipboardCommands::Paste1Click(bool fromShortcut) {
    // The text is read before the command runs. On the shortcut path, ClipboardForms::Paste sets
    // the context line itself rather than SetCurrentLine doing it here.
    const QString text = TextForPaste();
    Guarded([&] { ClipboardForms::Paste(text, *Line, fromShortcut); });
}

void ClipboardCommands::CopyBlock1Click() {
    const QString text = ClipboardForms::CopyItem(*Column, *Line);
    auto* data = new QMimeData;
    // Only plain text is set, without the own type, so pasting it goes through FromForeignText.
    data->setText(text);
    Board->setMimeData(data);
}

void ClipboardCommands::Clone1Click(bool fromShortcut) {
    if (fromShortcut) SetCurrentLine();
    Guarded([this] { ClipboardForms::Clone(*Line); });
}

bool ClipboardCommands::ClipboardHasText() const {
    const QMimeData* data = Board->mimeData();
    return data && (data->hasText() || data->hasFormat(OwnMimeType()));
}

QString ClipboardCommands::TextForPaste() const {
    const QMimeData* data = Board->mimeData();
    if (!data) return QString();
    if (data->hasFormat(OwnMimeType())) return QString::fromUtf8(data->data(OwnMimeType()));
    return ClipboardForms::FromForeignText(data->text());
}

void ClipboardCommands::ExtendContextMenu(QMenu& menu, bool hasSelection) {
    const auto entry = [&menu](const char* name) {
        return menu.findChild<QAction*>(QString::fromLatin1(name));
    };
    if (!entry("Copy1")) {
        QAction* before = nullptr;
        const QList<QAction*> actions = menu.actions();
        // If several entries are named ClipboardPlace, the last one wins. With none, or with it
        // last, before stays null and insertAction appends.
        for (qsizetype i = 0; i < actions.size(); ++i)
            if (actions[i]->objectName() == QStringLiteral("ClipboardPlace"))
                before = i + 1 < actions.size() ? actions[i + 1] : nullptr;
        const auto add = [&](const char* name, const QString& caption, auto run) {
            // Parented to the menu, which deletes the actions along with itself; using the menu as
            // the connection's context ends the connections at the same time.
            auto* action = new QAction(caption, &menu);
            action->setObjectName(QString::fromLatin1(name));
            QObject::connect(action, &QAction::triggered, &menu, run);
            // Every entry goes before the same action, so the entries keep the order in which they
            // are added.
            menu.insertAction(before, action);
            return action;
        };
        add("CopyBlock1", QStringLiteral("Copy Item"), [this] { CopyBlock1Click(); });
        add("Cut1", QStringLiteral("Cut"), [this] { Cut1Click(false); });
        add("Copy1", QStringLiteral("Copy"), [this] { Copy1Click(false); });
        add("Paste1", QStringLiteral("Paste"), [this] { Paste1Click(false); });
        add("Clone1", QStringLiteral("Clone"), [this] { Clone1Click(false); });
    }
    // These run on every call, so the entries' state follows the current selection and clipboard.
    entry("CopyBlock1")->setVisible(!hasSelection);
    entry("Clone1")->setVisible(!hasSelection);
    entry("Paste1")->setEnabled(ClipboardHasText());
}

} // namespace tabrino
