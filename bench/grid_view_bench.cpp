// Grid view benchmark: repaints of a 1600 x 1000 table showing 40 lines by 12 columns of a
// 1,000,000-line document (styled cells, logic codes) at 200 scroll positions, beside a stock
// QTableView over a simple model showing the same texts at the same size, in the same run; the
// pointer-move redraw; a wheel notch from event to painted pixels; Page Down through the
// document. Prints medians and 95th percentiles in milliseconds. Run on the offscreen platform.
#include "BenchData.h"
#include "engine/grid/Mgr.h"
#include "render/text/GlyphText.h"
#include "view/grid/GridArea.h"
#include "view/grid/GridSurface.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using namespace tabrino;

namespace {

constexpr int Columns = 12;
constexpr int Lines = 40;
constexpr int TableWidth = 1600;
constexpr int TableHeight = 1000;
constexpr int Positions = 200;
constexpr int Rounds = 3;

// The CSV's ten columns, then two logic-code columns: a sum and a reference. Every third line
// has a coloured, bold first cell; the quantity is right-aligned; every seventh price framed.
void BuildDocument() {
    const auto& rows = bench::LoadBenchCsv().Rows;
    Document& d = Mgr::Doc();
    d.ArraySize = {Columns, int(rows.size())};
    Mgr::SetArrayLimits();
    TCellStyling marked;
    marked.enb_cellcolor = true;
    marked.customcellcolor = 0xF0D9B5;
    marked.enb_fontbold = true;
    TCellStyling right;
    right.enb_fontalign = true;
    right.customfontalign = 3;
    TCellStyling framed;
    framed.enb_cellborder = true;
    framed.customcellborder = 3;
    framed.customcellborderthick = 1;
    framed.customcellbordercolor = 0x0000C0;
    for (int y = 0; y < int(rows.size()); ++y) {
        const QStringList& row = rows[size_t(y)];
        for (int x = 0; x < 10 && x < row.size(); ++x) d.Cells.SetText(y, x, row[x]);
        d.Cells.SetText(y, 10, QStringLiteral("=eq([3,%1]+[4,%1])").arg(y));
        d.Cells.SetText(y, 11, QStringLiteral("=cell(1, %1)").arg(y));
        if (y % 3 == 0) d.Cells.SetStyle(y, 0, marked);
        d.Cells.SetStyle(y, 3, right);
        if (y % 7 == 0) d.Cells.SetStyle(y, 4, framed);
    }
    const char* titles[] = {"id", "name", "city", "qty", "price", "date", "time", "note", "code",
                            "flag", "sum", "ref"};
    for (int x = 0; x < Columns; ++x) d.ColumnTitles[x] = QString::fromLatin1(titles[x]);
    d.GridSettings.Sheet.Colons = Columns;
    d.GridSettings.Sheet.Lines = Lines;
    Mgr::SetArrayLimits();
}

// The stored texts of the same document, for the stock view.
class CellModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : Mgr::ArraySize().Y;
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : Columns;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        return Mgr::Doc().Cells.Text(index.row(), index.column());
    }
};

struct Figures {
    double Median = 0, P95 = 0, Max = 0;
    double CpuMedian = 0, CpuP95 = 0; // CPU time of this process (robust on a busy machine)
};

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

Figures Summarise(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return {};
    const auto at = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))]; };
    return {at(0.5), at(0.95), ms.back()};
}

// Times `run(i)` at each of the scroll positions, `Rounds` times after one warm-up round.
Figures Measure(const std::function<void(int)>& run) {
    std::vector<double> ms, cpu;
    for (int round = 0; round <= Rounds; ++round)
        for (int i = 0; i < Positions; ++i) {
            QElapsedTimer t;
            const double c0 = CpuMs();
            t.start();
            run(i);
            const double elapsed = double(t.nsecsElapsed()) / 1e6;
            const double used = CpuMs() - c0;
            if (round > 0) {
                ms.push_back(elapsed);
                cpu.push_back(used);
            }
        }
    Figures f = Summarise(ms);
    const Figures c = Summarise(cpu);
    f.CpuMedian = c.Median;
    f.CpuP95 = c.P95;
    return f;
}

void Print(const char* name, const Figures& f) {
    std::printf("%-44s wall median %7.3f p95 %7.3f max %7.3f | cpu median %7.3f p95 %7.3f ms\n",
                name, f.Median, f.P95, f.Max, f.CpuMedian, f.CpuP95);
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    EngineScope engine;
    BuildDocument();
    const int lines = Mgr::ArraySize().Y;
    std::vector<int> positions; // tenths of a line, spread over the document with sub-line parts
    for (int i = 0; i < Positions; ++i)
        positions.push_back(int((qint64(lines - Lines) * 10 * i) / Positions) + (i * 7) % 10);

    QWidget window;
    auto* area = new TGridArea(&window);
    TGridOptions options;
    options.AutomaticLineSizing = false;
    area->SetOptions(options);
    Mgr::GridSettings().Sheet.EnableTopInfoBox = false;
    window.resize(TableWidth + 17, TableHeight);
    area->resize(window.size());
    QElapsedTimer cold;
    cold.start();
    window.show();
    QApplication::processEvents();
    // The number bar takes its width from the left: widen the window so the table keeps 1600.
    window.resize(TableWidth + 17 + area->Nrbox()->width(), TableHeight);
    area->resize(window.size());
    QApplication::processEvents();
    area->FullRedraw(rmComplete);
    const double coldMs = double(cold.nsecsElapsed()) / 1e6;
    std::printf("window shown and first redraws (glyph tables and masks made): %.1f ms\n",
                coldMs);
    std::printf("table %dx%d, %d lines x %d columns shown, %d document lines\n",
                area->TableSize().width(), area->TableSize().height(), Lines, Columns, lines);

    // Moves the view without the scroll handler's own redraw, so one redraw is timed.
    const auto placeAt = [&](int position) {
        QScrollBar* bar = area->ScrollBar();
        const bool blocked = bar->blockSignals(true);
        bar->setValue(position);
        bar->blockSignals(blocked);
        Mgr::View().CurrentMinLine = position / 10;
    };
    const Figures full = Measure([&](int i) {
        placeAt(positions[size_t(i)]);
        area->FullRedraw(rmTableFull);
    });
    // The three table painters alone, every cell, on an image of the table's size.
    QImage surface(TableWidth, TableHeight, QImage::Format_RGB32);
    TGridSettings every = Mgr::GridSettings();
    every.OverrideDirtyStatus = true;
    const auto painter = [&](auto paint) {
        return Measure([&](int i) {
            placeAt(positions[size_t(i)]);
            QPainter p(&surface);
            paint(p);
        });
    };
    const Figures clear = painter([&](QPainter& p) {
        ClearGrid(p, surface.size(), every, area->PaintContext());
    });
    const Figures gridLines = painter([&](QPainter& p) { ReDrawGrid(p, surface.size(), every); });
    const Figures texts = painter([&](QPainter& p) { WriteToGrid(p, surface.size(), every); });

    Mgr::View().TrueValues = true; // the stored texts: what the logic codes cost
    const Figures trueValues = Measure([&](int i) {
        placeAt(positions[size_t(i)]);
        area->FullRedraw(rmTableFull);
    });
    Mgr::View().TrueValues = false;
    SetGlyphTextEnabled(false); // every text through the shaper and Qt's text drawing
    const Figures shaped = Measure([&](int i) {
        placeAt(positions[size_t(i)]);
        area->FullRedraw(rmTableFull);
    });
    SetGlyphTextEnabled(true);
    const Figures fullPainted = Measure([&](int i) {
        placeAt(positions[size_t(i)]);
        area->FullRedraw(rmTableFull);
        area->Table()->repaint();
    });
    const Figures highlight = Measure([&](int i) {
        Mgr::View().vpos = i % Lines;
        Mgr::View().hpos = i % Columns;
        area->FullRedraw(rmHighlight);
    });
    const Figures highlightPainted = Measure([&](int i) {
        Mgr::View().vpos = i % Lines;
        Mgr::View().hpos = i % Columns;
        area->FullRedraw(rmHighlight);
        area->Table()->repaint();
    });
    // A wheel notch: the animation's ticks (each a table redraw) and the painted table.
    TGridOptions wheel = options;
    area->SetOptions(wheel);
    area->TableMouseEnter();
    const Figures notch = Measure([&](int i) {
        placeAt(positions[size_t(i)]);
        area->WheelNotch(1, Qt::NoModifier);
        while (area->ScrollAnimation().Running()) area->ScrollTimeTimer();
        area->Table()->repaint();
    });
    // Page Down from the top: every tick of the animation, over the first 200 pages.
    std::vector<double> ticks, tickCpu;
    placeAt(0);
    for (int page = 0; page < 200; ++page) {
        area->StartPageScroll(1);
        while (area->ScrollAnimation().Running()) {
            QElapsedTimer t;
            const double c0 = CpuMs();
            t.start();
            area->ScrollTimeTimer();
            area->Table()->repaint();
            ticks.push_back(double(t.nsecsElapsed()) / 1e6);
            tickCpu.push_back(CpuMs() - c0);
        }
    }
    Figures page = Summarise(ticks);
    const Figures pageCpu = Summarise(tickCpu);
    page.CpuMedian = pageCpu.Median;
    page.CpuP95 = pageCpu.P95;

    // The stock view: same size, same rows and columns, the same texts.
    CellModel model;
    QTableView view;
    view.setModel(&model);
    view.horizontalHeader()->hide();
    view.verticalHeader()->hide();
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.verticalHeader()->setDefaultSectionSize(TableHeight / Lines);
    view.horizontalHeader()->setDefaultSectionSize(TableWidth / Columns);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(TableWidth + view.verticalScrollBar()->sizeHint().width() + 2 * view.frameWidth(),
                TableHeight + 2 * view.frameWidth());
    view.show();
    QApplication::processEvents();
    const Figures stock = Measure([&](int i) {
        view.verticalScrollBar()->setValue(positions[size_t(i)] / 10);
        view.viewport()->repaint();
    });
    std::printf("stock viewport %dx%d\n", view.viewport()->width(), view.viewport()->height());

    Print("FullRedraw(rmTableFull), buffer", full);
    Print("  ClearGrid, every cell", clear);
    Print("  ReDrawGrid", gridLines);
    Print("  WriteToGrid, every cell", texts);
    Print("FullRedraw(rmTableFull), True Values on", trueValues);
    Print("FullRedraw(rmTableFull), glyph tables off", shaped);
    Print("FullRedraw(rmTableFull) + table painted", fullPainted);
    Print("QTableView scroll + viewport painted", stock);
    Print("FullRedraw(rmHighlight)", highlight);
    Print("FullRedraw(rmHighlight) + table painted", highlightPainted);
    Print("wheel notch, 5 ticks + table painted", notch);
    Print("Page Down tick + table painted (200 pages)", page);
    std::printf("ratio rmTableFull / QTableView, wall median: buffer %.3f, painted %.3f\n",
                full.Median / stock.Median, fullPainted.Median / stock.Median);
    std::printf("ratio rmTableFull / QTableView, cpu median: buffer %.3f, painted %.3f\n",
                full.CpuMedian / stock.CpuMedian, fullPainted.CpuMedian / stock.CpuMedian);
    return 0;
}
