#pragma once
// The search window "Search": steps the grid view from match to match of the query. Each Find
// runs one search on the worker pool (`WorkerPool`) over a snapshot of the grid (the query and
// options read at its start); its outcome is applied to the view on the user-interface thread.
// Find while a search runs asks it to stop. The window is made once and keeps its options for
// the run.
#include "services/languages/TextTable.h"
#include "engine/analysis/Search.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class QComboBox;
class QCommandLinkButton;
class QGroupBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace tabrino {

class CProgress;

class TSearchForm : public QWidget {
public:
    explicit TSearchForm(QWidget* parent = nullptr);
    ~TSearchForm() override;

    // The texts of the advanced-options button collapsed (0, 1) and expanded (2, 3).
    QString AdvOptionTexts[4] = {QStringLiteral("Advanced Options"),
                                 QStringLiteral("Advanced searching options"),
                                 QStringLiteral("Simple Search"),
                                 QStringLiteral("Return to basic search options")};
    // Asked after a search moved the view: the grid re-positions its scroll bar and repaints.
    std::function<void()> ViewMoved;

    // Opening (the "&Search" command): centred over `owner`, shown, the query focused, the two
    // column lists filled with 0 .. Colons - 1.
    void InitSearch(QWidget* owner);

    // Find: starts a search, or asks the running one to stop.
    void FindClick();
    // The "where" options' shared handler: the lists follow the chosen option.
    void SearchIn_AllClick();
    void AdvOptionRevealClick();
    void RevealTimer();

    bool Running() const { return FRunning; }
    WindowSearchState& State() { return FState; }
    // The options as the controls show them.
    WindowSearchOptions Options() const;
    int ExpandedHeight() const { return FExpanded; }
    int CollapsedHeight() const { return FCollapsed; }
    bool Revealing() const { return Reveal.isActive(); }
    // The last search's outcome (for tests and the status of the bar).
    const WindowSearchOutcome& LastOutcome() const { return FLast; }

    QLineEdit* Text = nullptr;
    QRadioButton* Direction_Down = nullptr;
    QRadioButton* Direction_Up = nullptr;
    QCommandLinkButton* Find = nullptr;
    QCommandLinkButton* AdvOptionReveal = nullptr;
    QRadioButton* SearchIn_All = nullptr;
    QRadioButton* SearchIn_Colon = nullptr;
    QRadioButton* SearchIn_SpecColon = nullptr;
    QComboBox* NrsCntain = nullptr;
    QComboBox* TotsNsCtain = nullptr;
    QCheckBox* OptOD_Loop = nullptr;
    QCheckBox* OptOD_Case = nullptr;
    CProgress* SearchProgress = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StartSearch();
    void Finished(const WindowSearchOutcome& outcome, int minLine, int vpos,
                  const QString& message);
    void SetBar(int position, TColor color);
    void SetBarColor(TColor color);

    // The texts of the language in use, by position in the "Search" branch.
    TextTable Texts{QStringLiteral("Search")};
    QGroupBox* DirSubcat = nullptr;
    QGroupBox* AdvSubcat = nullptr;
    QGroupBox* OtherSubcat = nullptr;
    QTimer Reveal;
    bool Growing = false;
    int FExpanded = 0;
    int FCollapsed = 0;
    bool FRunning = false;
    int StartMinLine = 0, StartVpos = 0; // the view the running search started from
    WindowSearchState FState;
    WindowSearchOutcome FLast;
};

} // namespace tabrino
