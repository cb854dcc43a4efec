#include "view/search/TSearchForm.h"

#include "engine/GridFixtures.h"
#include "engine/ScriptedPrompts.h"
#include "engine/analysis/WorkerPool.h"
#include "engine/grid/Mgr.h"
#include "kit/controls/CProgress.h"

#include "kit/TestApp.h"
#include "view/HeldPool.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QCoreApplication>
#include <QTest>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

using namespace Qt::StringLiterals;

const QString NoResults = QStringLiteral("The search query lead to no results.");

// A 1728-line document of 8 columns showing 12 lines, and the search window over it.
class SearchFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureApp();
        test::SizeGrid(8, 1728);
        Mgr::GridSettings().Sheet.Lines = 12;
        Mgr::GridSettings().Sheet.Colons = 8;
        Mgr::SetArrayLimits();
        Mgr::View().CurrentMinLine = 0;
        Mgr::View().vpos = 0;
        form = std::make_unique<TSearchForm>();
        form->InitSearch(nullptr);
    }
    // Types the query and presses Find; waits until the search (with its restarts) has ended.
    void Find(const QString& query) {
        form->Text->setText(query);
        form->FindClick();
        WaitIdle();
    }
    void WaitIdle() { ASSERT_TRUE(QTest::qWaitFor([this] { return !form->Running(); }, 5000)); }
    void PressEnter() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(form->Text, &press);
    }
    int Top() const { return Mgr::View().CurrentMinLine; }
    QStringList Queued() {
        QStringList texts;
        for (const auto& slot : scope.Queue().Slots())
            if (!slot.Text.isEmpty()) texts.append(slot.Text);
        return texts;
    }

    test::ScriptedPrompts prompts;
    EngineScope scope{&prompts};
    std::unique_ptr<TSearchForm> form;
};

TEST_F(SearchFormTest, DownwardFindsStepFromMatchToMatchAndUpwardSeesTheTop) {
    for (int line : {0, 5, 40, 90}) Mgr::SetCell(QStringLiteral("needle"), line, 3, false);
    int moves = 0;
    form->ViewMoved = [&moves] { ++moves; };
    // From the top, a downward search begins at line 1.
    for (int expected : {5, 40, 90}) {
        Find(QStringLiteral("NEEDLE"));
        EXPECT_EQ(Top(), expected);
        EXPECT_EQ(Mgr::View().vpos, 0);
        EXPECT_EQ(form->State().LastFoundLine, expected);
        EXPECT_EQ(form->SearchProgress->Position(), 100);
    }
    EXPECT_EQ(moves, 3);
    // Upward examines lines 0 .. CurrentMinLine + 1 in increasing order: the first from the top.
    form->Direction_Up->setChecked(true);
    Find(QStringLiteral("needle"));
    EXPECT_EQ(Top(), 0);
    // Nothing below the last match: the message is queued and the view stays.
    form->Direction_Down->setChecked(true);
    Mgr::View().CurrentMinLine = 90;
    Find(QStringLiteral("needle"));
    EXPECT_EQ(Top(), 90);
    EXPECT_EQ(Queued(), QStringList{NoResults});
}

TEST_F(SearchFormTest, MatchInTheLastScreenfulMovesTheCurrentRow) {
    Mgr::SetCell(QStringLiteral("end"), 1725, 0, false);
    Find(QStringLiteral("end"));
    EXPECT_EQ(Top(), 1716);
    EXPECT_EQ(Mgr::View().vpos, 9);
}

TEST_F(SearchFormTest, ExactReplicaAndWhereToSearch) {
    Mgr::SetCell(QStringLiteral("ABC"), 3, 0, false);
    Mgr::SetCell(QStringLiteral("abcd"), 4, 0, false);
    Mgr::SetCell(QStringLiteral("abc"), 6, 2, false);
    Mgr::SetCell(QStringLiteral("xabcx"), 9, 6, false);
    form->OptOD_Case->setChecked(true);
    Find(QStringLiteral("abc"));
    EXPECT_EQ(Top(), 6);
    form->OptOD_Case->setChecked(false);
    Mgr::View().CurrentMinLine = 6;
    Find(QStringLiteral("ABC"));
    EXPECT_EQ(Top(), 9);

    // Only column 2, then columns 0 .. 1.
    Mgr::View().CurrentMinLine = 0;
    form->SearchIn_Colon->click();
    EXPECT_TRUE(form->NrsCntain->isEnabled());
    EXPECT_FALSE(form->TotsNsCtain->isEnabled());
    form->NrsCntain->setCurrentIndex(2);
    Find(QStringLiteral("abc"));
    EXPECT_EQ(Top(), 6);
    Mgr::View().CurrentMinLine = 0;
    form->SearchIn_SpecColon->click();
    form->TotsNsCtain->setCurrentIndex(1);
    Find(QStringLiteral("x"));
    EXPECT_EQ(Top(), 0);
    EXPECT_EQ(Queued(), QStringList{NoResults});
}

TEST_F(SearchFormTest, LoopWrapsOnceAndRestoresTheViewWithoutAMatch) {
    form->OptOD_Loop->setChecked(true);
    Mgr::SetCell(QStringLiteral("above"), 3, 1, false);
    Mgr::View().CurrentMinLine = 500;
    Find(QStringLiteral("above"));
    EXPECT_EQ(Top(), 3);
    EXPECT_FALSE(form->State().LoopWrapped);
    EXPECT_TRUE(Queued().isEmpty());

    Mgr::View().CurrentMinLine = 500;
    Find(QStringLiteral("nowhere"));
    EXPECT_EQ(Top(), 500);
    EXPECT_EQ(Queued(), QStringList{NoResults});

    // The only match in the last screenful: found again from the top, not restarted forever.
    Mgr::SetCell(QStringLiteral("tail"), 1720, 0, false);
    for (int i = 0; i < 3; ++i) {
        Find(QStringLiteral("tail"));
        EXPECT_EQ(Top() + Mgr::View().vpos, 1720);
    }
}

TEST_F(SearchFormTest, FindWhileSearchingStopsTheSearchAndTheNextFindSearchesAgain) {
    constexpr TColor Green = 0x00D500, Red = 0x0000FF;
    Mgr::SetCell(QStringLiteral("far"), 1500, 2, false);
    form->Text->setText(QStringLiteral("far"));
    {
        // The search waits behind the held workers, so it is certainly still running when Find
        // is pressed again.
        test::HeldPool held(WorkerPool());
        form->Find->click();
        ASSERT_TRUE(form->Running());
        EXPECT_EQ(form->SearchProgress->FillColor, Green);
        form->Find->click();
        EXPECT_TRUE(form->Running()); // it stops on its worker, at its next line
        EXPECT_TRUE(form->State().SearchCancel);
        EXPECT_EQ(form->SearchProgress->Position(), form->SearchProgress->Max());
    }
    WaitIdle();
    EXPECT_EQ(form->LastOutcome().What, WindowSearchOutcome::Cancelled);
    EXPECT_FALSE(form->State().SearchCancel);
    EXPECT_EQ(form->SearchProgress->FillColor, Red);
    EXPECT_EQ(form->SearchProgress->Position(), form->SearchProgress->Max());
    EXPECT_EQ(Top(), 0);             // the match below was not reached
    EXPECT_TRUE(Queued().isEmpty()); // a stopped search gives no message

    // The next Find searches again, with a green bar.
    form->Find->click();
    EXPECT_EQ(form->SearchProgress->FillColor, Green);
    WaitIdle();
    EXPECT_EQ(form->LastOutcome().What, WindowSearchOutcome::Found);
    EXPECT_EQ(Top(), 1500);
}

TEST_F(SearchFormTest, EnterInTheQueryFindsAndAnEmptyQueryDoesNothing) {
    Mgr::SetCell(QStringLiteral("k"), 7, 0, false);
    PressEnter();
    WaitIdle();
    EXPECT_EQ(Top(), 0);
    EXPECT_TRUE(Queued().isEmpty());
    form->Text->setText(QStringLiteral("k"));
    PressEnter();
    WaitIdle();
    EXPECT_EQ(Top(), 7);
}

TEST_F(SearchFormTest, AdvancedPartRevealsAndCollapsesInSteps) {
    EXPECT_EQ(form->height(), form->CollapsedHeight());
    EXPECT_EQ(form->CollapsedHeight(), 200);
    EXPECT_EQ(form->ExpandedHeight(), 383);
    form->AdvOptionRevealClick();
    EXPECT_EQ(form->AdvOptionReveal->text(), QStringLiteral("Simple Search"));
    EXPECT_EQ(form->AdvOptionReveal->description(), QStringLiteral("Return to basic search options"));
    int steps = 0;
    while (form->Revealing()) {
        form->RevealTimer();
        ++steps;
    }
    EXPECT_EQ(steps, 7); // 200 -> 410 in steps of 30, passing the mark
    EXPECT_GE(form->height(), form->ExpandedHeight());
    form->AdvOptionRevealClick();
    EXPECT_EQ(form->AdvOptionReveal->text(), QStringLiteral("Advanced Options"));
    while (form->Revealing()) form->RevealTimer();
    EXPECT_LE(form->height(), form->CollapsedHeight());
}

} // namespace
} // namespace tabrino
