/*
 * Builds the statistics window at a fixed size and fills it from two counts that run on the worker
 * pool over one grid snapshot. The grid count feeds labels 0 to 4 and the fill bar; the text count
 * feeds labels 5 to 8. BusyCount holds how many counts are still outstanding: CalculateAll refuses
 * to start while it is above zero, and each result handler lowers it and hides its busy panel. The
 * last results and the storage text are kept, so Retranslate can rebuild every line when the
 * language changes. Object names and the text table let the language loader reach the controls.
 */
#include "view/stats/TStats.h"

#include "kit/drawing/TitleFont.h"
#include "engine/analysis/WorkerPool.h"
#include "engine/grid/Mgr.h"
#include "kit/controls/CProgress.h"
#include "kit/dialogs/FormPlacement.h"
#include "view/common/BusyPanel.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace tabrino {

namespace {

// Runs `work` on the worker pool and `done` with its result on the user-interface thread, unless
// the window has gone by then.
template <class Work, class Done>
void RunInBackground(QWidget* window, Work work, Done done) {
    // The QPointer clears itself when the window is destroyed, so a late result is dropped instead
    // of being handed to a dead widget.
    QPointer<QWidget> guard(window);
    WorkerPool().start([guard, work = std::move(work), done = std::move(done)] {
        auto result = work();
        // Queued on qApp, `done` runs in the user-interface thread's event loop, not on the pool
        // thread that produced the result.
        QMetaObject::invokeMethod(
            qApp,
            [guard, done, result = std::move(result)] {
                if (guard) done(result);
            },
            Qt::QueuedConnection);
    });
}

} // namespace

TStats::TStats(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Statistics"));
    setFixedSize(537, 252);

    auto* title = new QLabel(QStringLiteral("Database Statistics"), this);
    SetTitleFont(title, 1.6, false);
    title->setGeometry(14, 6, 500, 34);

    const QStringList& names = StatisticNames();
    DatabaseGroup = new QGroupBox(QStringLiteral("Database"), this);
    DatabaseGroup->setGeometry(12, 44, 250, 196);
    for (int i = 0; i < 5; ++i) {
        Values[i] = new QLabel(names.value(i) + QStringLiteral(" 0"), DatabaseGroup);
        Values[i]->setGeometry(12, 24 + i * 22, 230, 20);
    }
    auto* filled = new QLabel(QStringLiteral("Percent Filled:"), DatabaseGroup);
    filled->setGeometry(12, 138, 230, 20);
    percfill = new CProgress(DatabaseGroup);
    percfill->setGeometry(12, 160, 226, 22);
    percfill->SetRange(0, 100);
    percfill->TextOverlay.Enabled = true;
    percfill->TextOverlay.Caption = QStringLiteral("Filled");

    TextGroup = new QGroupBox(QStringLiteral("Text"), this);
    TextGroup->setGeometry(274, 44, 251, 118);
    for (int i = 5; i < 9; ++i) {
        // Only index 5 gets a space before its zero; indexes 6 to 8 get "0" appended directly.
        Values[i] = new QLabel(names.value(i) + (i == 5 ? QStringLiteral(" 0") : QStringLiteral("0")),
                               TextGroup);
        Values[i]->setGeometry(12, 24 + (i - 5) * 22, 230, 20);
    }

    InfoGroup = new QGroupBox(QStringLiteral("Information"), this);
    InfoGroup->setGeometry(274, 166, 251, 44);
    Values[9] = new QLabel(names.value(9) + QStringLiteral(" 0 KB"), InfoGroup);
    Values[9]->setGeometry(12, 20, 230, 20);

    FReCalc = new QPushButton(QStringLiteral("Recalculate"), this);
    FReCalc->setGeometry(405, 214, 120, 28);
    QObject::connect(FReCalc, &QPushButton::clicked, this, [this] { ReCalcClick(); });

    // The controls carry their names, for the language loader to find them.
    const char* const valueNames[10] = {"Dbprop_row", "Dbprop_colon", "Dbprop_erow", "Dbprop_cell",
                                        "Dbprop_ecell", "Totl_Empt", "Totl_Word", "Totl_Char",
                                        "Totl_Nrs", "info_usage"};
    for (int i = 0; i < 10; ++i) Values[i]->setObjectName(QString::fromLatin1(valueNames[i]));
    title->setObjectName(QStringLiteral("Title"));
    filled->setObjectName(QStringLiteral("PercentFilled"));
    percfill->setObjectName(QStringLiteral("percfill"));
    DatabaseGroup->setObjectName(QStringLiteral("Database"));
    TextGroup->setObjectName(QStringLiteral("Text"));
    InfoGroup->setObjectName(QStringLiteral("Information"));
    FReCalc->setObjectName(QStringLiteral("ReCalc"));

    FLoadAnim = new BusyPanel(this);
    // Each busy panel sits inside its group: 2 pixels in at the sides and bottom, and 18 down from
    // the group's top edge.
    FLoadAnim->setGeometry(TextGroup->geometry().adjusted(2, 18, -2, -2));
    FLoadAnim->hide();
    FLoadAnim->setObjectName(QStringLiteral("LoadAnim"));
    FLoadAnim2 = new BusyPanel(this);
    FLoadAnim2->setObjectName(QStringLiteral("LoadAnim2"));
    FLoadAnim2->setGeometry(DatabaseGroup->geometry().adjusted(2, 18, -2, -2));
    FLoadAnim2->hide();

    // Each entry ties an index and an English text to a widget or to a callback. Entry 4 has no
    // widget, so its callback puts the translated caption on the progress bar's overlay and
    // repaints the bar.
    Texts.Add(this, 0, "Statistics", TextTable::WindowTitle)
        .Add(title, 1, "Database Statistics")
        .Add(DatabaseGroup, 2, "Database")
        .Add(filled, 3, "Percent Filled:")
        .Add(4, "Filled", [this](const QString& text) {
            percfill->TextOverlay.Caption = text;
            percfill->update();
        })
        .Add(TextGroup, 5, "Text")
        .Add(InfoGroup, 6, "Information")
        .Add(FReCalc, 7, "Recalculate");
    // Run once here so that the static texts and the value lines start in the language in use.
    Retranslate();
}

void TStats::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QWidget::changeEvent(event);
}

void TStats::Retranslate() {
    Texts.Apply();
    // The lines are rebuilt from the kept counts with the storage text passed empty; label 9 is
    // built separately from LastStorage.
    const QStringList lines = StatisticLines(LastGrid, LastText, QString());
    for (int i = 0; i < 9; ++i) Values[i]->setText(lines[i]);
    Values[9]->setText(StatisticNames().value(9) + QStringLiteral(" ") + LastStorage);
}

void TStats::CalculateAll() {
    // A click while either count runs is ignored, so two runs cannot overlap and BusyCount stays
    // within 0..2.
    if (BusyCount > 0) return;
    // This is set before either task starts, and each handler subtracts one, so it returns to 0
    // only after both have reported.
    BusyCount = 2;
    // Both counts read one snapshot, so edits made meanwhile do not reach them.
    const GridSnapshot grid = Mgr::Doc().Cells.Snapshot();

    FLoadAnim->show();
    FLoadAnim->raise();
    RunInBackground(
        this, [grid] { return CountText(grid); }, [this](const TextCounts& t) { ShowText(t); });

    // Resetting the bar keeps it from showing the previous fill while the new grid count runs.
    percfill->SetPosition(0);
    FLoadAnim2->show();
    FLoadAnim2->raise();
    RunInBackground(
        this, [grid] { return CountGrid(grid); }, [this](const GridCounts& g) { ShowGrid(g); });

    // The file size is read at once on the user-interface thread, not in the background.
    LastStorage = Mgr::FileSizeInStr(Mgr::Doc().CurrentDocument);
    Values[9]->setText(StatisticNames().value(9) + QStringLiteral(" ") + LastStorage);
}

void TStats::ShowGrid(const GridCounts& g) {
    LastGrid = g;
    const QStringList lines = StatisticLines(g, TextCounts{}, QString());
    for (int i = 0; i < 5; ++i) Values[i]->setText(lines[i]);
    percfill->SetPosition(g.PercentFilled());
    --BusyCount;
    FLoadAnim2->hide();
}

void TStats::ShowText(const TextCounts& t) {
    LastText = t;
    const QStringList lines = StatisticLines(GridCounts{}, t, QString());
    for (int i = 5; i < 9; ++i) Values[i]->setText(lines[i]);
    --BusyCount;
    FLoadAnim->hide();
}

void TStats::Present(QWidget* owner) {
    CentreFormOver(this, owner, false);
    show();
    raise();
    activateWindow();
}

} // namespace tabrino
