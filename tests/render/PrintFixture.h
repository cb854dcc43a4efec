#pragma once
// A fresh engine holding a small document for the page engine: 4 columns titled "Name", "Qty",
// "Price", "Note" and 120 lines whose first cell reads "L<line>", the others "c<column>".
#include "engine/grid/Mgr.h"
#include "render/GuiApp.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tabrino::test {

class PrintFixture : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApp();
        Mgr::ArraySize() = {4, 120};
        Mgr::SetArrayLimits();
        Document& d = Mgr::Doc();
        for (int y = 0; y < 120; ++y) {
            d.Cells.SetText(y, 0, QStringLiteral("L%1").arg(y));
            for (int x = 1; x < 4; ++x) d.Cells.SetText(y, x, QStringLiteral("c%1").arg(x));
        }
        const QStringList titles{QStringLiteral("Name"), QStringLiteral("Qty"),
                                 QStringLiteral("Price"), QStringLiteral("Note")};
        for (int x = 0; x < 4; ++x) d.ColumnTitles[x] = titles[x];
        d.GridSettings.Sheet.Colons = 4;
        d.GridSettings.Sheet.Lines = 12;
        d.GridSettings.Font.FontName = QStringLiteral("DejaVu Sans");
        d.CurrentDocument = dir.filePath(QStringLiteral("Stock list.tabrino"));
    }

    // Standard output of a poppler tool run on `pdf`, or an empty text when it failed.
    static QString Poppler(const QString& tool, QStringList args) {
        QProcess p;
        p.start(tool, args);
        if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    static QString PageText(const QString& pdf, int page) {
        const QString n = QString::number(page);
        return Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), n,
                                                     QStringLiteral("-l"), n, pdf, QStringLiteral("-")});
    }

    EngineScope scope;
    QTemporaryDir dir;
};

} // namespace tabrino::test
