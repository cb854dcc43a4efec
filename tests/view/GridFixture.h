#pragma once
// A grid area in a window on the offscreen platform, over a fresh engine with scripted prompts.
// The table is 800 x 480 pixels showing 8 columns by 12 lines: cells are 100 x 40.
#include "engine/ScriptedPrompts.h"
#include "engine/grid/Mgr.h"
#include "view/grid/GridArea.h"
#include "view/grid/GridSurface.h"

#include "kit/TestApp.h"

#include <gtest/gtest.h>

#include <memory>

namespace tabrino::test {

class GridFixture : public ::testing::Test {
protected:
    static constexpr int CellW = 100;
    static constexpr int CellH = 40;

    void SetUp() override {
        EnsureApp();
        Mgr::ArraySize() = {8, 100};
        Mgr::SetArrayLimits();
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 8; ++x)
                Mgr::Doc().Cells.SetText(y, x, QStringLiteral("%1.%2").arg(x).arg(y));
        window = std::make_unique<QWidget>();
        area = new TGridArea(window.get());
        TGridOptions options;
        options.AutomaticLineSizing = false;
        options.NumberPane = false;
        options.EditorMethod = 0;
        Configure(options);
        area->SetOptions(options);
        window->resize(800 + 17, 480 + 32);
        area->resize(window->size());
        window->show();
        area->FullRedraw(rmComplete);
    }
    // Adjusts the options before the window shows.
    virtual void Configure(TGridOptions&) {}

    // The centre of visible cell (column, row) in table pixels.
    static QPoint At(int column, int row) { return {column * CellW + CellW / 2, row * CellH + CellH / 2}; }
    void Hover(QPoint p) { area->TableMouseMove(p, Qt::NoButton, Qt::NoModifier); }
    void Click(QPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Hover(p);
        area->TableMouseDown(p, Qt::LeftButton, modifiers);
        area->TableMouseUp(p, Qt::LeftButton, modifiers);
    }
    // Press at `from`, move with the button held through `to`.
    void DragTo(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Hover(from);
        area->TableMouseDown(from, Qt::LeftButton, modifiers);
        area->TableMouseMove((from + to) / 2, Qt::LeftButton, modifiers);
        area->TableMouseMove(to, Qt::LeftButton, modifiers);
    }
    // Runs the scroll animation to its end; the number of ticks it took.
    int RunScroll() {
        int ticks = 0;
        while (area->ScrollAnimation().Running() && ticks < 10000) {
            area->ScrollTimeTimer();
            ++ticks;
        }
        return ticks;
    }
    // The buffer's colour at table pixel (x, y), at any device pixel ratio.
    QColor TablePixel(int x, int y) const {
        const QImage& buffer = area->TableBuffer();
        const qreal r = buffer.devicePixelRatio();
        return buffer.pixelColor(int(x * r), int(y * r));
    }

    ScriptedPrompts prompts;
    EngineScope scope{&prompts};
    std::unique_ptr<QWidget> window; // made once the application exists
    TGridArea* area = nullptr;
};

} // namespace tabrino::test
