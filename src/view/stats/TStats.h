#pragma once
// The statistics window "Statistics": the grid count and the text count of the open document,
// each run on the worker pool (`WorkerPool`) over a snapshot of the grid and shown when it ends,
// and the size of the document's file. While a count runs, a busy panel covers its group.
#include "services/languages/TextTable.h"
#include "engine/analysis/Statistics.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;

namespace tabrino {

class BusyPanel;
class CProgress;

class TStats : public QWidget {
public:
    explicit TStats(QWidget* parent = nullptr);

    // Starts both counts and shows the storage line; nothing while counts still run.
    void CalculateAll();
    void ReCalcClick() { CalculateAll(); }
    // The counts still running (0, 1 or 2).
    int Busy() const { return BusyCount; }

    // The ten value labels, in the order of the statistic names.
    QLabel* ValueLabel(int index) const { return Values[index]; }
    CProgress* PercentFill() const { return percfill; }
    BusyPanel* LoadAnim() const { return FLoadAnim; }   // over the text group
    BusyPanel* LoadAnim2() const { return FLoadAnim2; } // over the database group
    QPushButton* ReCalc() const { return FReCalc; }

    // Shows the window centred over `owner`, not modal (the "&Statistics" command counts first).
    void Present(QWidget* owner);

protected:
    void changeEvent(QEvent* event) override;

private:
    // The static texts from the language in use, and the counts shown again with its names.
    void Retranslate();
    void ShowGrid(const GridCounts& counts);
    void ShowText(const TextCounts& counts);

    QLabel* Values[10] = {};
    QGroupBox* DatabaseGroup = nullptr;
    QGroupBox* TextGroup = nullptr;
    QGroupBox* InfoGroup = nullptr;
    CProgress* percfill = nullptr;
    BusyPanel* FLoadAnim = nullptr;
    BusyPanel* FLoadAnim2 = nullptr;
    QPushButton* FReCalc = nullptr;
    int BusyCount = 0;
    GridCounts LastGrid;
    TextCounts LastText;
    QString LastStorage = QStringLiteral("0 KB");
    TextTable Texts{QStringLiteral("Statistics")};
};

} // namespace tabrino
