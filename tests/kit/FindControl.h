#pragma once
// A window's control by object name and kind, for tests that drive windows; a control that is
// missing fails the test.
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace tabrino::test {

template <class W> W* Find(const QWidget& window, const char* name) {
    for (QWidget* w : window.findChildren<QWidget*>(QString::fromLatin1(name)))
        if (auto* found = dynamic_cast<W*>(w)) return found;
    ADD_FAILURE() << "no control " << name;
    return nullptr;
}

template <class W> W* Find(const QWidget* window, const char* name) { return Find<W>(*window, name); }

} // namespace tabrino::test
