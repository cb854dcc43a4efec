// The image viewer: its size per page orientation and the page centred and scaled to fit.
#include "kit/TestApp.h"
#include "services/printing/TPrintImageView.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace tabrino;

TEST(PrintImageView, SizeFollowsTheOrientation) {
    struct Case {
        int Orientation;
        QSize From, To;
    };
    const Case cases[] = {
        {1, {462, 618}, {618, 462}}, // landscape in a tall window: swapped
        {1, {618, 462}, {618, 462}},
        {1, {500, 500}, {500, 500}}, // square counts as not wider than high: swapped, same size
        {2, {618, 462}, {462, 618}}, // portrait in a wide window: swapped
        {2, {462, 618}, {462, 618}},
        {2, {500, 500}, {500, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Orientation);
        EXPECT_EQ(ViewerSizeFor(c.Orientation, c.From), c.To);
    }
}

TEST(PrintImageView, PageIsCentredAndScaledToFit) {
    test::EnsureApp();
    QList<QSize> asked;
    // A landscape page of 3:2 in whatever room it is given.
    auto page = [&asked](QSize room) {
        asked << room;
        QImage image(QSize(300, 200).scaled(room, Qt::KeepAspectRatio), QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    };
    TPrintImageView* view = ShowPrintImageView(nullptr, 1, page);
    EXPECT_EQ(view->size(), QSize(618, 462));
    EXPECT_TRUE(view->windowFlags().testFlag(Qt::Tool));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->PageRect().isEmpty(); }));
    const QRect shown = view->PageRect();
    EXPECT_NEAR(double(shown.width()) / shown.height(), 1.5, 0.02);
    EXPECT_NEAR(shown.center().x(), view->width() / 2, 1);
    EXPECT_NEAR(shown.center().y(), view->height() / 2, 1);
    EXPECT_TRUE(shown.width() == view->width() - 16 || shown.height() == view->height() - 16);

    // A narrower window draws the page again for its room, still centred.
    const qsizetype drawn = asked.size();
    view->resize(300, 500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked.size() > drawn; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->PageRect().width() == 300 - 16; }));
    EXPECT_NEAR(view->PageRect().center().y(), view->height() / 2, 1);

    QSignalSpy destroyed(view, &QObject::destroyed);
    view->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return destroyed.size() == 1; }));
}
