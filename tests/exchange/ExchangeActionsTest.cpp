// The editor's export and import flows, driven through a scripted window and scripted prompts.
#include "ExchangeFixtures.h"

#include "engine/ScriptedPrompts.h"
#include "engine/seams/MessageTables.h"
#include "exchange/ExchangeActions.h"
#include "exchange/TableFiles.h"
#include "exchange/reading/WorkbookReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tabrino::test {
namespace {

// Stands in for the window the Ac_ actions talk to. The file dialogs answer from SaveName and
// OpenName. Every banner, log line and work-mode text is appended in order. Each override also
// checks the fixed picture, view part, work flag and colour that the actions are expected to pass.
class ScriptedWindow final : public ExchangeWindow {
public:
    QString SaveName; // empty: the save dialog is cancelled
    int SaveFilter = 2;
    QString OpenName; // empty: the open dialog is cancelled
    FileDialogRequest LastRequest;
    QList<int> Banners;
    QStringList BannerTexts;
    QStringList Logs;
    QList<int> LogImportance;
    QStringList WorkTexts;
    int Cleared = 0;

    // The request is stored even on cancel, so tests can check the dialog title. On cancel,
    // fileName and filterIndex are left untouched.
    bool SaveFileDialog(const FileDialogRequest& request, QString& fileName, int& filterIndex) override {
        LastRequest = request;
        if (SaveName.isEmpty()) return false;
        fileName = SaveName;
        filterIndex = SaveFilter;
        return true;
    }
    // fileName is written even when empty, and the return value reports whether a name was chosen.
    bool OpenFileDialog(const FileDialogRequest& request, QString& fileName) override {
        LastRequest = request;
        fileName = OpenName;
        return !OpenName.isEmpty();
    }
    void WriteMessageOnForm(const QString& text, int picture, int progress) override {
        EXPECT_EQ(picture, 6);
        BannerTexts.append(text);
        Banners.append(progress);
    }
    void ClearViewPart(int part) override {
        EXPECT_EQ(part, 0);
        ++Cleared;
    }
    // LogImportance grows alongside Logs, so the same index refers to the same message.
    void MsLog(const QString& text, int importance, int, bool) override {
        Logs.append(text);
        LogImportance.append(importance);
    }
    void WorkMode(bool work, const QString& text, bool, int, bool, int color) override {
        EXPECT_TRUE(work);
        EXPECT_EQ(color, 0xBE5210);
        WorkTexts.append(text);
    }
};

// Members are built in declaration order: the locale is pinned before the engine, and Prompts
// exists before Engine takes its address. They are destroyed in reverse, so the engine goes first
// and the locale is restored last.
class ExchangeFlow : public ::testing::Test {
protected:
    LocaleScope Locale{UsEnglish()};
    ScriptedPrompts Prompts;
    EngineScope Engine{&Prompts};
    ScriptedWindow Window;
    QTemporaryDir Dir;

    QString File(const char* name) const { return Dir.filePath(QString::fromLatin1(name)); }
    // Writes straight into the cell store at (line y, column x), without going through
    // Mgr::SetCell.
    void Put(int y, int x, const char* text) { Mgr::Doc().Cells.SetText(y, x, QString::fromUtf8(text)); }
    // The texts of all prompts asked so far, in the order they were asked.
    QStringList DialogTexts() const {
        QStringList texts;
        for (const AskedPrompt& a : Prompts.Asked) texts.append(a.Text);
        return texts;
    }
};

// The dialog's filter index counts from 1. Filter 2 adds ".tabrino", 3 adds ".xlsx" and 1 adds
// ".txt". "named.xlsx" under filter 1 is written under its own name. Filters 4 and 5 write
// nothing.
TEST_F(ExchangeFlow, ExportChoosesTheExtensionByFilter) {
    Put(0, 0, "=eq(2+3)");
    const struct {
        const char* Name;
        int Filter;
        const char* Written; // null: nothing written
    } cases[] = {
        {"data", 2, "data.tabrino"},   {"book", 3, "book.xlsx"}, {"text", 1, "text.txt"},
        {"named.xlsx", 1, "named.xlsx"}, {"plain", 5, nullptr},   {"xml", 4, nullptr},
    };
    // One window serves every case, and each call reads the SaveName and SaveFilter set just
    // before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Window.SaveName = File(c.Name);
        Window.SaveFilter = c.Filter;
        Ac_ExportExecute(Window);
        if (c.Written) {
            EXPECT_TRUE(QFile::exists(File(c.Written)));
        }
    }
    // The document file keeps the code itself, the text and the workbook carry its value.
    QFile doc(File("data.tabrino"));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    EXPECT_TRUE(doc.readAll().contains("=eq(2+3)"));
    QFile text(File("text.txt"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // The text export holds the computed 5 followed by one newline.
    EXPECT_EQ(text.readAll(), QByteArray("5\n"));
    // Four files: data.tabrino, book.xlsx, text.txt and named.xlsx.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files).size(), 4);
    // Xml has no writer: its message, and the "All Files" name without a dot fails openly.
    EXPECT_TRUE(Window.Logs.contains(QStringLiteral("Xml implementation has not been added yet.")));
    EXPECT_TRUE(DialogTexts().contains(QStringLiteral("Could not export database. E5/E3")));
}

TEST_F(ExchangeFlow, WorkbookExportWritesNumbersAndReportsProgress) {
    Put(0, 0, "=eq(2+3)");
    Put(1, 0, "text");
    Put(2, 1, "=eq(1/4)");
    Window.SaveName = File("book");
    Window.SaveFilter = 3;
    Ac_ExportExecute(Window);
    // The workbook export reports progress as -1, then 0, 50 and 100, and asks no questions.
    EXPECT_EQ(Window.Banners, (QList<int>{-1, 0, 50, 100}));
    EXPECT_EQ(Window.BannerTexts.first(), QStringLiteral("Exporting as a Excel document. Please be patient.."));
    EXPECT_EQ(Window.Logs, QStringList{QStringLiteral("Exporting file...")});
    EXPECT_EQ(Window.WorkTexts, QStringList{QStringLiteral("Exporting...")});
    EXPECT_TRUE(Prompts.Asked.isEmpty());

    // Reads the workbook back in a second engine scope, so the cells come from the file and not
    // from the exported document.
    EngineScope other;
    WorkbookReader book(File("book.xlsx"));
    InstallImportedTable(book.ReadSheet(0, Mgr::Doc().Cells.Styling()));
    EXPECT_EQ(Mgr::Doc().Cells.Text(0, 0), QStringLiteral("5"));
    EXPECT_EQ(Mgr::Doc().Cells.Text(2, 1), QStringLiteral("0.25"));
}

TEST_F(ExchangeFlow, FailedExportShowsTheDialogAndLogs) {
    Put(0, 0, "x");
    // The folder does not exist, so writing fails.
    Window.SaveName = File("missing-folder/book.xlsx");
    Ac_ExportExecute(Window);
    ASSERT_EQ(Prompts.Asked.size(), 1);
    EXPECT_EQ(Prompts.Asked[0].Caption, QStringLiteral("Error!"));
    EXPECT_EQ(Prompts.Asked[0].Text, QStringLiteral("Could not export database. E5/E3"));
    EXPECT_EQ(Prompts.Asked[0].MessageKind, ctWarning);
    EXPECT_EQ(Prompts.Asked[0].Buttons, Buttons(mbOK));
    EXPECT_EQ(Window.Logs.last(), QStringLiteral("Could not export database."));
    EXPECT_EQ(Window.LogImportance.last(), 2);
    // No work-mode text is expected when the write fails.
    EXPECT_TRUE(Window.WorkTexts.isEmpty());
}

TEST_F(ExchangeFlow, ImportOfAThreeByTwoRangeCutsTheView) {
    Mgr::GridSettings().Sheet.Colons = 8;
    Mgr::GridSettings().Sheet.Lines = 12;
    Mgr::View().CurrentMinLine = 5;
    Mgr::Doc().CurrentDocument = QStringLiteral("/docs/current.tabrino");
    // Answers are used in order: Yes to the warning, then "Third" in the sheet combo.
    Prompts.DialogAnswers = {mrYes};
    Prompts.QueryAnswers = {QStringLiteral("Third")}; // the sheet with B2:C4 used
    Window.OpenName = Fixture("openpyxl_styles.xlsx");
    Ac_LoadFromFileExecute(Window);

    ASSERT_EQ(Prompts.Asked.size(), 2);
    EXPECT_EQ(Prompts.Asked[0].Caption, QStringLiteral("Are you sure?"));
    EXPECT_EQ(Prompts.Asked[0].Buttons, Buttons(mbYes, mbNo));
    EXPECT_EQ(Prompts.Asked[1].Kind, QStringLiteral("combo"));
    EXPECT_EQ(Prompts.Asked[1].Caption, QStringLiteral("Select Excel Page:"));
    EXPECT_EQ(Window.LastRequest.Title, QStringLiteral("Import a Database file"));
    // The 10 lines come from the grid, not from the 3 lines the range actually has.
    EXPECT_EQ(Mgr::ArraySize(), (TPoint{2, 10}));
    EXPECT_EQ(Mgr::GridSettings().Sheet.Colons, 2);
    EXPECT_EQ(Mgr::GridSettings().Sheet.Lines, 10);
    EXPECT_EQ(Mgr::View().CurrentMinLine, 0);
    for (int y = 3; y < 10; ++y)
        EXPECT_TRUE(Mgr::CellIsEmpty(y, 0) && Mgr::CellIsEmpty(y, 1)) << y;
    EXPECT_TRUE(Mgr::Doc().DocumentModified);
    EXPECT_TRUE(Mgr::Doc().SnapshotRequested);
    EXPECT_EQ(Mgr::Doc().CurrentDocument, QStringLiteral("/docs/current.tabrino"));
    EXPECT_EQ(Window.WorkTexts, QStringList{QStringLiteral("Importing...")});
    EXPECT_EQ(Window.Cleared, 1);
}

TEST_F(ExchangeFlow, CancelledOrFailedImportChangesNothing) {
    Put(0, 0, "kept");
    const TPoint size = Mgr::ArraySize();
    const QString workbook = Fixture("openpyxl_styles.xlsx");
    const struct {
        const char* Name;
        int Answer;
        QString Open;       // empty: the open dialog is cancelled
        const char* Dialog; // the last dialog's text
    } cases[] = {
        {"No at the question", mrNo, workbook,
         "Warning: Importing a database will delete all present data. Are you sure you wish to "
         "proceed?"},
        {"cancelled dialog", mrYes, QString(), nullptr},
        {"cancelled sheet choice", mrYes, workbook, nullptr},
        {"damaged workbook", mrYes, Fixture("truncated.xlsx"),
         "Could not import database. Verify that the database is valid. E5/E3"},
    };
    int cleared = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Prompts.Asked.clear();
        Prompts.DialogAnswers = {c.Answer};
        // Reset for every case, so whenever a sheet choice is offered it is cancelled.
        Prompts.QueryAnswers = {QString()}; // the sheet choice is cancelled
        Window.OpenName = c.Open;
        Ac_LoadFromFileExecute(Window);
        // The view is cleared once per call, even when the import is cancelled or fails.
        EXPECT_EQ(Window.Cleared, ++cleared);
        EXPECT_EQ(Mgr::ArraySize(), size);
        EXPECT_EQ(Mgr::Doc().Cells.Text(0, 0), QStringLiteral("kept"));
        EXPECT_FALSE(Mgr::Doc().DocumentModified);
        if (c.Dialog) {
            ASSERT_FALSE(Prompts.Asked.isEmpty());
            EXPECT_EQ(Prompts.Asked.last().Text, QString::fromUtf8(c.Dialog));
        }
    }
    // The damaged-workbook error, asked last, offers only Close.
    EXPECT_EQ(Prompts.Asked.last().Buttons, Buttons(mbClose));
}

TEST_F(ExchangeFlow, ImportChoosesTheReaderByExtension) {
    // An upper-case workbook extension goes to the document reader, which asks about a file
    // that is no document (answered No here).
    QFile::copy(Fixture("libreoffice_styles.xlsx"), File("data.XLSX"));
    // Yes to the delete warning, then No to the document reader's second question.
    Prompts.DialogAnswers = {mrYes, mrNo};
    Window.OpenName = File("data.XLSX");
    Ac_LoadFromFileExecute(Window);
    ASSERT_EQ(Prompts.Asked.size(), 2);
    EXPECT_EQ(Prompts.Asked[1].Caption, OBJECTDATA(13));

    // Delimited text, and a .txt that is a document.
    QFile csv(File("table.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("a;b;c\n1;2;3\n");
    csv.close();
    Prompts.DialogAnswers = {mrYes};
    Window.OpenName = File("table.csv");
    Ac_LoadFromFileExecute(Window);
    // "a;b;c" and "1;2;3" give 3 columns, and the grid takes 10 lines.
    EXPECT_EQ(Mgr::ArraySize(), (TPoint{3, 10}));
    EXPECT_EQ(Mgr::Doc().Cells.Text(1, 2), QStringLiteral("3"));

    // Saves the document as .txt. Reading it back gives "a", not the whole line "a;b;c", which
    // shows it was read as a document and not as text.
    Mgr::WriteSaveData(File("saved.txt"), true);
    Put(0, 0, "changed");
    Prompts.DialogAnswers = {mrYes};
    Window.OpenName = File("saved.txt");
    Ac_LoadFromFileExecute(Window);
    EXPECT_EQ(Mgr::Doc().Cells.Text(0, 0), QStringLiteral("a"));
}

// Filters are listed from 0 while the index counts from 1. Filters[2] is therefore the workbook
// filter, choice 3 in the export test. The default index 2 picks the document filter, the same as
// ScriptedWindow's default.
TEST(ExchangeDialogs, FiltersInOrder) {
    const FileDialogRequest out = ExportDialogRequest();
    EXPECT_EQ(out.Title, QStringLiteral("Export Database File"));
    ASSERT_EQ(out.Filters.size(), 5);
    EXPECT_EQ(out.Filters[2].Patterns, QStringLiteral("*.xlsx"));
    EXPECT_EQ(out.FilterIndex, 2);
    const FileDialogRequest in = ImportDialogRequest();
    EXPECT_EQ(in.Filters.size(), 5);
    EXPECT_EQ(in.Filters[1].Name, QStringLiteral("Excel Documents"));
}

TEST(ExchangeSheets, ListsNamesOrFailsAsAsked) {
    // Spaces around the path still find the file's three sheets. For a file that is not a zip,
    // passing true returns an empty list and passing false throws EExchangeError.
    EXPECT_EQ(ListWorksheets(QStringLiteral(" ") + Fixture("libreoffice_styles.xlsx") + QStringLiteral(" "), false).size(), 3);
    EXPECT_TRUE(ListWorksheets(Fixture("not_a_zip.xlsx"), true).isEmpty());
    EXPECT_THROW(ListWorksheets(Fixture("not_a_zip.xlsx"), false), EExchangeError);
}

} // namespace
} // namespace tabrino::test
