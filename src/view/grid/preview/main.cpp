// grid-preview [document.tabrino] [options]: the grid area in a plain window.
//   --dark               a dark palette around the grid
//   --picture FILE       the table's picture background
//   --select X1,Y1,X2,Y2 a selection
//   --hover X,Y          the current cell (hover highlight)
//   --stop               a cell whose logic code runs away (the stop screen)
//   --drag               the drop targets and the move indicator of a line drag
//   --lines N, --columns N  the visible lines and columns
//   --editor 0|1         the editor method (0 in place, 1 the coordinate editor)
#include "engine/grid/Mgr.h"
#include "view/KitPrompts.h"
#include "view/grid/GridArea.h"
#include "view/grid/GridViewHooks.h"
#include "DemoDocument.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace tabrino;

namespace {

// The status band: the two position texts.
class PreviewHost : public GridHost {
public:
    QLabel* PosMouse = nullptr;
    QLabel* LinePos = nullptr;
    void SetPosMouse(const QString& text) override { PosMouse->setText(text); }
    void SetLinePosition(const QString& text) override { LinePos->setText(text); }
};

void UseDarkPalette(QApplication& app) {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    p.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
    p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    p.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
    p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    p.setColor(QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6));
    p.setColor(QPalette::Highlight, QColor(0x1a, 0x82, 0xd7));
    app.setPalette(p);
}

QList<int> Numbers(const QString& text) {
    QList<int> out;
    for (const QString& part : text.split(QLatin1Char(','))) out.append(part.trimmed().toInt());
    return out;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("document"), QStringLiteral("a .tabrino document"));
    const QCommandLineOption dark(QStringLiteral("dark"));
    const QCommandLineOption picture(QStringLiteral("picture"), QString(), QStringLiteral("file"));
    const QCommandLineOption select(QStringLiteral("select"), QString(), QStringLiteral("rect"));
    const QCommandLineOption hover(QStringLiteral("hover"), QString(), QStringLiteral("cell"));
    const QCommandLineOption stop(QStringLiteral("stop"));
    const QCommandLineOption drag(QStringLiteral("drag"));
    const QCommandLineOption lines(QStringLiteral("lines"), QString(), QStringLiteral("n"));
    const QCommandLineOption columns(QStringLiteral("columns"), QString(), QStringLiteral("n"));
    const QCommandLineOption editor(QStringLiteral("editor"), QString(), QStringLiteral("method"));
    parser.addOptions({dark, picture, select, hover, stop, drag, lines, columns, editor});
    parser.addHelpOption();
    parser.process(app);
    if (parser.isSet(dark)) UseDarkPalette(app);

    KitPrompts prompts;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Grid preview"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    PreviewHost host;
    auto* area = new TGridArea(&window, &host);
    TGridViewHooks hooks(*area);
    EngineScope scope(&prompts, nullptr, &hooks);
    layout->addWidget(area, 1);
    auto* status = new QHBoxLayout;
    status->setContentsMargins(6, 2, 6, 2);
    host.PosMouse = new QLabel(QStringLiteral("X:0 Y:0 Mouse on line 0  "), &window);
    host.LinePos = new QLabel(QStringLiteral("  Line Position: 0 "), &window);
    status->addWidget(host.PosMouse);
    status->addStretch();
    status->addWidget(host.LinePos);
    layout->addLayout(status);

    const QStringList args = parser.positionalArguments();
    if (args.isEmpty()) BuildDemoDocument();
    else Mgr::LoadDocument(args.first(), false, true);
    TGridSettings& grid = Mgr::GridSettings();
    if (parser.isSet(lines)) grid.Sheet.Lines = parser.value(lines).toInt();
    if (parser.isSet(columns)) grid.Sheet.Colons = parser.value(columns).toInt();
    Mgr::SetArrayLimits();
    TGridOptions options;
    options.AutomaticLineSizing = false;
    if (parser.isSet(editor)) options.EditorMethod = parser.value(editor).toInt();
    if (parser.isSet(picture)) {
        Mgr::Doc().PictureEnabled = true;
        Mgr::Doc().PicturePath = parser.value(picture);
        area->LoadBackGroundImage();
    }
    ViewState& v = Mgr::View();
    if (parser.isSet(select)) {
        const QList<int> r = Numbers(parser.value(select));
        if (r.size() == 4) {
            v.SelectionAnchor = {r[0], r[1]};
            v.SelectionEnd = {r[2], r[3]};
        }
    }
    if (parser.isSet(hover)) {
        const QList<int> c = Numbers(parser.value(hover));
        if (c.size() == 2) {
            v.hpos = c[0];
            v.vpos = c[1];
        }
    }
    area->SetOptions(options);
    window.resize(1200, 640);
    window.show();
    // Two cells that add each other: their evaluation runs away and stops the drawing.
    if (parser.isSet(stop)) {
        Mgr::Doc().Cells.SetText(8, 6, QStringLiteral("=eq([7,8]+1)"));
        Mgr::Doc().Cells.SetText(8, 7, QStringLiteral("=eq([6,8]+1)"));
    }
    area->FullRedraw(rmComplete);
    if (parser.isSet(drag)) {
        // A press on the hovered line and a move two rows down with the button held.
        const QSize t = area->TableSize();
        const int rowH = t.height() / grid.Sheet.Lines;
        const QPoint from(t.width() / 3, rowH * std::max(0, v.vpos) + rowH / 2);
        area->TableMouseDown(from, Qt::LeftButton, Qt::ControlModifier);
        area->TableMouseMove(from + QPoint(0, 2 * rowH + 2), Qt::LeftButton, Qt::NoModifier);
    }
    return app.exec();
}
