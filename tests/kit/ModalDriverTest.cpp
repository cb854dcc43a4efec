#include "kit/ModalDriver.h"
#include "kit/TestApp.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

using test::SendKey;
using test::TypeText;
using test::WhenModal;

// A dialog whose Escape works only through a window shortcut, so it answers only once the dialog
// is the active window, and whose edit is focused only by activation.
class ShortcutDialog : public QDialog {
public:
    ShortcutDialog() {
        auto* layout = new QVBoxLayout(this);
        Edit = new QLineEdit(this);
        layout->addWidget(Edit);
        auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        connect(cancel, &QShortcut::activated, this, [this] { done(7); });
    }
    void keyPressEvent(QKeyEvent* Event) override { Event->ignore(); } // no built-in Escape
    QLineEdit* Edit;
};

TEST(ModalDriverTest, ActionsFindTheDialogActiveAndServeNestedDialogsInOrder) {
    test::EnsureApp();
    QStringList order;
    ShortcutDialog outer;
    ShortcutDialog inner;
    WhenModal([&](QDialog* form) {
        order << QStringLiteral("outer");
        EXPECT_EQ(form, &outer);
        EXPECT_EQ(QApplication::focusWidget(), outer.Edit);
        WhenModal([&](QDialog* nested) {
            order << QStringLiteral("inner");
            EXPECT_EQ(nested, &inner);
            TypeText(nested, QStringLiteral("ab"));
            SendKey(nested, Qt::Key_Escape);
        });
        EXPECT_EQ(inner.exec(), 7);
        EXPECT_EQ(inner.Edit->text(), QStringLiteral("ab"));
        form->done(7); // the window system gives the focus back only later: no keys here
    });
    EXPECT_EQ(outer.exec(), 7);
    // The same dialog shown again gets the next action.
    WhenModal([&](QDialog* form) {
        order << QStringLiteral("again");
        SendKey(form, Qt::Key_Escape);
    });
    EXPECT_EQ(outer.exec(), 7);
    EXPECT_EQ(order, (QStringList{QStringLiteral("outer"), QStringLiteral("inner"),
                                  QStringLiteral("again")}));
}

} // namespace
} // namespace tabrino
