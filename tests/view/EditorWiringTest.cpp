// The main window with its grid area, feature windows and exchange dialogs, end to end: input on
// the grid reaches the document, the ribbon's commands reach the grid and the exchange flows.
#include "view/main/TGUI.h"

#include "engine/grid/Mgr.h"
#include "view/ExchangeDialogs.h"
#include "view/editors/CellEditing.h"
#include "view/editors/TIEdit.h"
#include "view/features/EditorFeatures.h"
#include "view/grid/GridArea.h"
#include "view/grid/GridSurface.h"
#include "view/status/ProgressBanner.h"
#include "view/status/StatusBand.h"

#include "services/TempHome.h"
#include "view/WaitFor.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

class EditorWiringTest : public ::testing::Test {
protected:
    EditorWiringTest() {
        // The limits are applied after the size changes, so the grid works with the new array
        // size.
        Mgr::ArraySize() = {6, 40};
        Mgr::SetArrayLimits();
        UserSettings().EditorMethod = 0; // edit in place
        UserSettings().AutomaticLineSizing = false;
        Window.ApplySettings();
        Window.resize(1000, 700);
        Window.show();
        // The window must be exposed before sizes are read and clicks are sent; otherwise the
        // table has no real geometry yet.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }
    // The centre of visible cell (column, row) in the table's pixels.
    QPoint CellCentre(int column, int row) {
        const TSheetSettings& s = Mgr::GridSettings().Sheet;
        const QSize table = Window.Grid().Table()->size();
        // Divides the table evenly by the sheet's visible columns and lines. For example, an
        // 800-pixel table with 8 columns gives column 1 a centre of 3 × 800 / 16 = 150, and a
        // 480-pixel table with 12 lines gives row 2 a centre of 5 × 480 / 24 = 100.
        return {(2 * column + 1) * table.width() / (2 * s.Colons),
                (2 * row + 1) * table.height() / (2 * s.Lines)};
    }

    test::TempHome Home;
    TGUI Window{UserSettings()};
};

TEST_F(EditorWiringTest, AClickOnACellOpensTheEditorAndEnterStoresTheText) {
    Mgr::SetCell(QStringLiteral("before"), 2, 1, false);
    // The tick below takes the snapshot the later undo returns to.
    Mgr::Doc().SnapshotRequested = true; // as after opening a document
    Window.OnMsTick();
    Window.Grid().FullRedraw(rmComplete);
    QWidget* table = Window.Grid().Table();
    // Moving first puts the hover on the cell the click then lands on.
    QTest::mouseMove(table, CellCentre(1, 2));
    QTest::mouseClick(table, Qt::LeftButton, Qt::NoModifier, CellCentre(1, 2));
    TIEdit* editor = Window.Grid().Editing().InPlaceEditor();
    // The editor appears after the click is handled, hence the wait.
    EXPECT_EVENTUALLY(editor->isVisible());
    EXPECT_EQ(editor->WriteED()->text(), u"before");
    editor->WriteED()->setText(QStringLiteral("after"));
    QTest::keyClick(editor->WriteED(), Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(Mgr::GetCell(2, 1, true), u"after");
    EXPECT_TRUE(Mgr::Doc().DocumentModified);
    // The change is followed by the window's `Ms` work: an undo step, and undo brings it back.
    Window.OnMsTick();
    QAction* undo = Window.Actions().Action(QStringLiteral("Ac_Undo"));
    // Undo is enabled only after the tick that recorded the step.
    EXPECT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_EQ(Mgr::GetCell(2, 1, true), u"before");
}

TEST_F(EditorWiringTest, ExportAndImportGoThroughTheWindowsDialogs) {
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("book.xlsx"));
    Mgr::SetCell(QStringLiteral("name"), 0, 0, false);
    Mgr::SetCell(QStringLiteral("42"), 1, 1, false);
    QList<FileDialogRequest> requests;
    // Records every request and always answers with the same workbook path, so export and import
    // use one file and the requests can be counted.
    Window.Exchange().ChooseFile = [&](bool save, const FileDialogRequest& request, int& filter) {
        requests.append(request);
        filter = save ? 3 : filter; // the workbook filter of the save dialog
        return book;
    };
    Window.Actions().Action(QStringLiteral("Ac_Export"))->trigger();
    ASSERT_TRUE(QFile::exists(book));
    // The progress banner goes with the work.
    for (const QWidget* child : Window.findChildren<QWidget*>())
        EXPECT_FALSE(dynamic_cast<const ProgressBanner*>(child) && child->isVisible());
    // Each action opens exactly one file dialog.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(ExchangeDialogs::FilterTexts(requests[0]).value(2), u"Excel Spreadsheet (*.xlsx)");

    Mgr::SetCell(QStringLiteral("changed"), 0, 0, false);
    Window.Grid().ScrollToLine(5);
    Home.Prompts.DialogAnswers = {mrYes};                // replace the document's contents
    Home.Prompts.QueryAnswers = {QStringLiteral("Sheet1")}; // the workbook's page
    Window.Actions().Action(QStringLiteral("Ac_Import"))->trigger();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(ExchangeDialogs::FilterTexts(requests[1]).value(1), u"Excel Documents (*.xlsx *.xls)");
    EXPECT_EQ(Mgr::GetCell(0, 0, true), u"name");
    EXPECT_EQ(Mgr::GetCell(1, 1, true), u"42");
    EXPECT_EQ(Mgr::View().CurrentMinLine, 0);
    EXPECT_EQ(Window.Grid().ScrollBar()->value(), 0);
    EXPECT_EQ(Window.BottomInfo().LineText(), u"  Line Postion 0  ");
    // Cancelled: nothing changes.
    Window.Exchange().ChooseFile = [](bool, const FileDialogRequest&, int&) { return QString(); };
    Home.Prompts.DialogAnswers = {mrYes};
    Window.Actions().Action(QStringLiteral("Ac_Import"))->trigger();
    EXPECT_EQ(Mgr::GetCell(0, 0, true), u"name");
}

TEST_F(EditorWiringTest, PersonaliseCommandsAreEnabledExactlyWithASelection) {
    const QStringList ids = EditorFeatures::PersonaliseIds();
    const auto enabled = [&] {
        int n = 0;
        // Adds one for each enabled command.
        for (const QString& id : ids) n += Window.Actions().Action(id)->isEnabled();
        return n;
    };
    // Enablement is refreshed on the Ms tick, so each count below follows a tick.
    Window.OnMsTick();
    EXPECT_EQ(enabled(), 0);
    // A drag over the table selects.
    TGridArea& grid = Window.Grid();
    // The handlers are called directly, in order: hover, press, two moves with the button held,
    // then release.
    grid.TableMouseMove(CellCentre(0, 0), Qt::NoButton, Qt::NoModifier);
    grid.TableMouseDown(CellCentre(0, 0), Qt::LeftButton, Qt::NoModifier);
    grid.TableMouseMove(CellCentre(1, 2), Qt::LeftButton, Qt::NoModifier);
    grid.TableMouseMove(CellCentre(2, 3), Qt::LeftButton, Qt::NoModifier);
    grid.TableMouseUp(CellCentre(2, 3), Qt::LeftButton, Qt::NoModifier);
    ASSERT_TRUE(EditorFeatures::PersonaliseEnabled());
    Window.OnMsTick();
    EXPECT_EQ(enabled(), ids.size());
    // {-1, -1} for both ends means no selection.
    Mgr::View().SelectionAnchor = {-1, -1};
    Mgr::View().SelectionEnd = {-1, -1};
    Window.OnMsTick();
    EXPECT_EQ(enabled(), 0);
}

} // namespace
} // namespace tabrino
