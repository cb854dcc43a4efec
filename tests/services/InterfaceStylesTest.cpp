/*
 * Checks the shipped interface styles. Each palette after the first name must load, keep a
 * contrast ratio of at least 4.5 between its main text and background pairs, and give the four
 * dark styles a dark window. A second test switches styles through Apply and counts listener
 * calls, including a call with an unknown name that changes nothing.
 */
#include "services/styles/InterfaceStyles.h"

#include "kit/TestApp.h"

#include <QApplication>

#include <cmath>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

// Contrast ratio of two colours. Each channel is scaled to 0..1 and linearised: up to 0.03928 it
// is divided by 12.92, otherwise raised to the power 2.4. Luminance weighs the channels 0.2126,
// 0.7152 and 0.0722, and the lighter luminance over the darker, each plus 0.05, gives the ratio.
// Black against white gives 1.05 / 0.05 = 21, and a colour against itself gives 1.
double Contrast(const QColor& a, const QColor& b) {
    const auto lum = [](const QColor& c) {
        const auto channel = [](double v) {
            v /= 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = lum(a), lb = lum(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(InterfaceStylesTest, EveryShippedStyleLoadsWithReadableText) {
    test::EnsureApp();
    ASSERT_EQ(InterfaceStyles::Names().size(), 13);
    const QStringList dark = {QStringLiteral("Glow"), QStringLiteral("Tablet Dark"),
                              QStringLiteral("Windows10 Dark"), QStringLiteral("Windows10 SlateGray")};
    // mid(1) leaves the first of the 13 names out of the palette check.
    for (const QString& name : InterfaceStyles::Names().mid(1)) {
        QPalette p;
        QString error;
        ASSERT_TRUE(InterfaceStyles::ReadPalette(name, p, &error)) << name.toStdString() << error.toStdString();
        for (const auto& [fg, bg] : {std::pair{QPalette::WindowText, QPalette::Window},
                                     {QPalette::Text, QPalette::Base},
                                     {QPalette::ButtonText, QPalette::Button},
                                     {QPalette::HighlightedText, QPalette::Highlight}})
            EXPECT_GE(Contrast(p.color(fg), p.color(bg)), 4.5) << name.toStdString() << " role " << fg;
        if (dark.contains(name)) {
            // lightness() runs from 0 to 255, so below 80 means a clearly dark window.
            EXPECT_LT(p.color(QPalette::Window).lightness(), 80) << name.toStdString();
        }
    }
}

TEST(InterfaceStylesTest, SwitchesTheWholeApplicationAndRefusesUnknownNames) {
    test::EnsureApp();
    int told = 0;
    // The lambda captures told by reference, which is why the listener is removed before the test
    // returns.
    const int id = InterfaceStyles::AddListener([&told] { ++told; });
    ASSERT_TRUE(InterfaceStyles::Apply(QStringLiteral("Windows10 Dark")));
    EXPECT_TRUE(InterfaceStyles::IsDark());
    EXPECT_EQ(InterfaceStyles::Active(), u"Windows10 Dark");
    EXPECT_FALSE(InterfaceStyles::Apply(QStringLiteral("Windows11")));
    EXPECT_EQ(InterfaceStyles::Active(), u"Windows10 Dark");
    ASSERT_TRUE(InterfaceStyles::Apply(QStringLiteral("Windows")));
    EXPECT_FALSE(InterfaceStyles::IsDark());
    // One call for each Apply that succeeded; the refused name notifies no one.
    EXPECT_EQ(told, 2);
    InterfaceStyles::RemoveListener(id);
}

} // namespace
} // namespace tabrino
