/*
 * Tests the form placement helpers: CentreFormOver, which centres a form over another widget and
 * can show it, and PointerOverForm, which tells whether a point lies inside a form. Centring is
 * checked with odd sizes so the halves are truncated, for a window not yet sized, and for a child
 * placed in its parent's coordinates.
 */
#include "kit/dialogs/FormPlacement.h"

#include "kit/TestApp.h"

#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace tabrino;

namespace {

TEST(FormPlacementTest, CentresOverAnotherWindowWithTruncatedHalves) {
    test::EnsureApp();
    QWidget over;
    over.setGeometry(100, 50, 401, 301);
    QWidget form;
    form.resize(201, 101);
    CentreFormOver(&form, &over, false);
    // 100 + 200 - 100 and 50 + 150 - 50.
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(200, 150));
    EXPECT_FALSE(form.isVisible());
    over.setGeometry(-300, -300, 100, 100);
    // The result is not held on screen: a window at negative coordinates yields -350, -300, and
    // passing true shows the form.
    CentreFormOver(&form, &over, true);
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(-300 + 50 - 100, -300 + 50 - 50));
    EXPECT_TRUE(form.isVisible());
}

TEST(FormPlacementTest, AWindowNotShownYetIsCentredAtTheSizeItShowsWith) {
    test::EnsureApp();
    QWidget over;
    over.setGeometry(100, 50, 800, 600);
    // Laid out but never resized: it takes its size from its layout only when first shown.
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* content = new QWidget;
    content->setFixedSize(140, 90);
    layout->addWidget(content);
    // The form has no size of its own yet, so centring must use the size its layout gives it when
    // shown.
    CentreFormOver(&form, &over, true);
    // Up to the frame the window gains when it is shown, which is not known before.
    EXPECT_LE((form.frameGeometry().center() - over.frameGeometry().center()).manhattanLength(), 6)
        << form.frameGeometry().x() << " " << form.width();
}

// Both widgets are children of one window, so the centre (200, 150) of over gives the child's
// position (175, 140) in that window's coordinates.
TEST(FormPlacementTest, CentresAChildInItsParentsCoordinates) {
    test::EnsureApp();
    QWidget window;
    window.setGeometry(10, 10, 400, 300);
    QWidget over(&window);
    over.setGeometry(100, 100, 200, 100);
    QWidget child(&window);
    child.resize(50, 20);
    CentreFormOver(&child, &over, false);
    EXPECT_EQ(child.pos(), QPoint(175, 140));
}

// For a form at (10, 20) sized 100 x 50, x must lie in 11..109 and y in 21..69; the left and top
// edges count as outside, and a null form is never under the pointer.
TEST(FormPlacementTest, PointerMustBeStrictlyInside) {
    test::EnsureApp();
    QWidget form;
    form.setGeometry(10, 20, 100, 50);
    const struct {
        QPoint pointer;
        bool inside;
    } cases[] = {
        {{11, 21}, true},  {{10, 30}, false}, {{109, 69}, true}, {{110, 30}, false},
        {{50, 20}, false}, {{50, 70}, false}, {{0, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PointerOverForm(&form, c.pointer), c.inside)
            << c.pointer.x() << "," << c.pointer.y();
    EXPECT_FALSE(PointerOverForm(nullptr, QPoint(1, 1)));
}

} // namespace
