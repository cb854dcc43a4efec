/*
 * Tests the statistics window, which counts the document on background workers. Busy reports how
 * many counts are still running, and two busy animations show while they run. Count starts all
 * counts, runs the event loop until Busy drops to 0, and returns the ten value labels in order.
 * The tests cover a new document, one filled cell, a large grid counted while Recalculate is
 * pressed, Qt's global thread pool held, and the saved file's size.
 */
#include "view/stats/TStats.h"

#include "engine/GridFixtures.h"
#include "engine/grid/Mgr.h"
#include "kit/controls/CProgress.h"
#include "view/common/BusyPanel.h"

#include "kit/TestApp.h"
#include "view/HeldPool.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

using namespace Qt::StringLiterals;

class StatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureApp();
        stats = std::make_unique<TStats>();
        stats->show();
    }
    QStringList Count() {
        stats->CalculateAll();
        // Waits by running the event loop for up to five seconds, so worker results can reach the
        // labels.
        EXPECT_TRUE(QTest::qWaitFor([this] { return stats->Busy() == 0; }, 5000));
        QStringList texts;
        for (int i = 0; i < 10; ++i) texts.append(stats->ValueLabel(i)->text());
        return texts;
    }

    EngineScope scope;
    std::unique_ptr<TStats> stats;
};

TEST_F(StatsTest, NewDocumentAndOneCell) {
    // 1728 rows of 8 columns give 1728 * 8 = 13824 cells, all of them empty.
    EXPECT_EQ(Count(), (QStringList{u"Total Rows: 1728"_s, u"Total Colons: 8"_s, u"Empty Rows: 1728"_s,
                                    u"Total Cells: 13824"_s, u"Empty Cells: 13824"_s, u"Total Spaces: 0"_s,
                                    u"Total Words:0"_s, u"Total Characters:0"_s, u"Total Numbers:0"_s,
                                    u"Storage Used: NaN"_s}));
    EXPECT_EQ(stats->PercentFill()->Position(), 0);

    Mgr::SetCell(QStringLiteral("hello world"), 0, 0, false);
    const QStringList texts = Count();
    // Labels 2 to 8 are the ones one cell can change; total rows and columns stay as before.
    EXPECT_EQ(texts.mid(2, 7), (QStringList{u"Empty Rows: 1727"_s, u"Total Cells: 13824"_s,
                                            u"Empty Cells: 13823"_s, u"Total Spaces: 1"_s, u"Total Words:1"_s,
                                            u"Total Characters:11"_s, u"Total Numbers:0"_s}));
    EXPECT_EQ(stats->PercentFill()->Position(), 1);
    EXPECT_TRUE(stats->PercentFill()->OverlayText().startsWith(QStringLiteral("Filled")));
}

TEST_F(StatsTest, BusyWhileCountingAndRecalculateIgnoredMeanwhile) {
    test::SizeGrid(10, 200000);
    // Rows 0, 3, ..., 199998 make 199998 / 3 + 1 = 66667 filled cells, each holding one number, so
    // the expected Total Numbers is 66667.
    for (int y = 0; y < 200000; y += 3) Mgr::SetCell(QStringLiteral("12 apples"), y, y % 10, false);
    stats->CalculateAll();
    // Both counts are still running straight after the call, and each shows its own animation.
    EXPECT_EQ(stats->Busy(), 2);
    EXPECT_FALSE(stats->LoadAnim()->isHidden());
    EXPECT_FALSE(stats->LoadAnim2()->isHidden());
    stats->ReCalc()->click(); // ignored: both counts still run
    EXPECT_EQ(stats->Busy(), 2);
    ASSERT_TRUE(QTest::qWaitFor([this] { return stats->Busy() == 0; }, 10000));
    EXPECT_TRUE(stats->LoadAnim()->isHidden());
    EXPECT_TRUE(stats->LoadAnim2()->isHidden());
    EXPECT_EQ(stats->ValueLabel(8)->text(), QStringLiteral("Total Numbers:66667"));
}

// Qt's raster painting runs pieces of large fills on its global thread pool and waits for them:
// counts holding those threads made every paint of the grid wait until a count ended.
TEST_F(StatsTest, CountsLeaveQtsGlobalThreadPoolFree) {
    stats->hide(); // a paint would wait for the held threads too
    // All of the global pool's threads are held, so Count can only finish within its five seconds
    // if the counts run on workers of their own.
    test::HeldPool held(*QThreadPool::globalInstance());
    EXPECT_EQ(Count().at(0), QStringLiteral("Total Rows: 1728"));
}

TEST_F(StatsTest, StorageLineShowsTheSavedFilesSize) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.tabrino"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(2048, 'x'));
    file.close();
    // The storage line reads the size of the file named here: 2048 bytes / 1024 = 2 KB.
    Mgr::Doc().CurrentDocument = path;
    EXPECT_EQ(Count().at(9), QStringLiteral("Storage Used: 2 KB"));
}

} // namespace
} // namespace tabrino
