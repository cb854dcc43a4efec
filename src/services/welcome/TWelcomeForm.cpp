/*
 * The first-run setup window: five pages in a QStackedWidget (language, about, options, help,
 * last) that the Next button walks through. Every translatable label is registered in Texts with
 * its position and English text, and Retranslate applies them all, also on each language change.
 * On the last page Next hides the window, hands the collected choices to OnFinish and closes it,
 * which deletes the window. Closing earlier asks a question and calls OnCancelSetup on yes. The
 * window can be dragged by pressing anywhere in it and moving with the left button held.
 */
#include "services/welcome/TWelcomeForm.h"

#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"
#include "services/startup/AppFolders.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tabrino {
namespace {

// Only sizes above 12 points are bold, so the 18-point headings are bold and the smaller lines are
// not. The label gets its parent when it is added to a layout.
QLabel* Heading(int size) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPointSize(size);
    font.setBold(size > 12);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

// Pages are appended, so a page's index is the order of the MakePage calls. Next relies on this
// order.
QVBoxLayout* MakePage(QStackedWidget* pages) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(28, 20, 28, 8);
    pages->addWidget(page);
    return layout;
}

} // namespace

TWelcomeForm::TWelcomeForm(const QStringList& languages, const QString& chosen) {
    setObjectName(QStringLiteral("WelcomeForm"));
    setWindowTitle(QStringLiteral("Welcome to Tabrino!"));
    setFixedSize(644, 346);
    setAttribute(Qt::WA_DeleteOnClose);

    Pages = new QStackedWidget(this);
    TextTable& t = Texts;
    // Adds a heading of `size` points showing item `position`.
    const auto heading = [&t](QVBoxLayout* page, int size, int position, const char* english) {
        QLabel* label = Heading(size);
        page->addWidget(label);
        t.Add(label, position, english);
        return label;
    };

    QVBoxLayout* language = MakePage(Pages);
    // Position 0 also serves the window title, through the WindowTitle kind.
    t.Add(this, 0, "Welcome to Tabrino!", TextTable::WindowTitle);
    heading(language, 18, 0, "Welcome to Tabrino!");
    heading(language, 11, 1, "Select a Language");
    language->addSpacing(8);
    LanguageList = new QComboBox;
    // An empty language list still leaves one choice, so the combo box is never empty.
    LanguageList->addItems(languages.isEmpty() ? QStringList{QStringLiteral("English")} : languages);
    // findText gives -1 for a name not in the list, and max turns that into the first entry.
    LanguageList->setCurrentIndex(std::max(0, LanguageList->findText(chosen)));
    LanguageList->setMaximumWidth(260);
    language->addWidget(LanguageList);
    language->addStretch();
    // Connected after the initial selection, so filling the list does not report a choice. Each
    // later change reports at once, while the user is still browsing.
    connect(LanguageList, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        if (OnLanguageChosen) OnLanguageChosen(name);
    });

    QVBoxLayout* about = MakePage(Pages);
    heading(about, 18, 2, "About this program");
    about->addSpacing(8);
    const struct {
        int Head;
        const char* HeadText;
        int Body;
        const char* BodyText;
    } topics[] = {
        {3, "Editing", 7, "Keep small databases in a grid of styled cells, with undo and redo."},
        {4, "Managing", 8, "Sort, move and delete lines; keep backups and layouts of your documents."},
        {5, "Searching", 9, "Find any text in the document, or any command, from the search box."},
        {6, "Sharing", 10, "Print your data, or exchange it with spreadsheet programs."},
    };
    for (const auto& topic : topics) {
        QLabel* head = heading(about, 11, topic.Head, topic.HeadText);
        // The topic heads are 11 points, which Heading leaves regular, so they are made bold here.
        QFont font = head->font();
        font.setBold(true);
        head->setFont(font);
        heading(about, 9, topic.Body, topic.BodyText);
    }
    about->addStretch();

    QVBoxLayout* options = MakePage(Pages);
    heading(options, 18, 11, "Almost Done!");
    heading(options, 11, 12, "Just adjust these settings to your liking");
    options->addSpacing(8);
    Associations = new QCheckBox;
    // Associations and OpenLast start checked, while Dark and Updates start unchecked.
    Associations->setChecked(true);
    Dark = new QCheckBox;
    OpenLast = new QCheckBox;
    OpenLast->setChecked(true);
    Updates = new QCheckBox;
    t.Add(Associations, 13, "Set File Associations")
        .Add(Dark, 14, "Dark Theme")
        .Add(OpenLast, 15, "Open last used document on startup")
        .Add(Updates, 22, "Check for updates at startup");
    for (QCheckBox* box : {Associations, Dark, OpenLast, Updates})
        options->addWidget(box);
    options->addStretch();

    QVBoxLayout* help = MakePage(Pages);
    heading(help, 18, 16, "Help && Feedback");
    help->addSpacing(8);
    heading(help, 10, 17, "Need help? You can always check the help page for information.");
    heading(help, 10, 18, "Have feedback? Press F7 for the feedback dialog to pop up.");
    help->addStretch();

    QVBoxLayout* last = MakePage(Pages);
    heading(last, 18, 19, "That's all for now!");
    heading(last, 11, 20, "We are glad you chose Tabrino");
    last->addSpacing(8);
    heading(last, 10, 21, "Press below to close this window");
    last->addStretch();

    NextBtn = new QPushButton;
    NextBtn->setMinimumWidth(110);
    NextBtn->setDefault(true);
    connect(NextBtn, &QPushButton::clicked, this, [this] { Next(); });
    // "Next" until the last page, where the button finishes.
    t.Add(23, "Next", [this](const QString& text) {
        NextBtn->setText(Pages->currentIndex() == Pages->count() - 1 ? OBJECTDATA(38) : text);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pages, 1);
    auto* row = new QHBoxLayout;
    auto* logo = new QSvgWidget(ShippedDataDir() + QStringLiteral("pictures/logo.svg"));
    logo->setFixedSize(40, 40);
    Product = new QLabel;
    Product->setTextFormat(Qt::PlainText);
    row->setContentsMargins(28, 0, 18, 14);
    row->addWidget(logo);
    row->addWidget(Product);
    row->addStretch();
    row->addWidget(NextBtn);
    layout->addLayout(row);
    // Runs after every text is registered, so the first call fills them all.
    Retranslate();
}

void TWelcomeForm::Retranslate() {
    Texts.Apply();
    // The product line is not in the text table and is set here on each retranslation.
    Product->setText(OBJECTDATA(22));
}

WelcomeChoices TWelcomeForm::Choices() const {
    WelcomeChoices c;
    c.Language = LanguageList->currentText();
    c.FileAssociations = Associations->isChecked();
    c.DarkTheme = Dark->isChecked();
    c.OpenLastDocument = OpenLast->isChecked();
    c.CheckForUpdates = Updates->isChecked();
    return c;
}

int TWelcomeForm::Page() const { return Pages->currentIndex(); }

// With five pages, index 3 moves to 4, which is the last page, so the label changes there. A press
// on index 4 finishes.
void TWelcomeForm::Next() {
    const int page = Pages->currentIndex();
    if (page + 1 < Pages->count()) {
        Pages->setCurrentIndex(page + 1);
        if (page + 1 == Pages->count() - 1) NextBtn->setText(OBJECTDATA(38));
        return;
    }
    // Finished is set before close so that closeEvent accepts without asking. Hiding first means
    // OnFinish runs with the window already out of sight, and close then deletes it through
    // WA_DeleteOnClose.
    Finished = true;
    hide();
    if (OnFinish) OnFinish(Choices());
    close();
}

void TWelcomeForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QWidget::changeEvent(event);
}

void TWelcomeForm::closeEvent(QCloseEvent* event) {
    // A finished window, or one already hidden, closes without the question.
    if (Finished || !isVisible()) {
        event->accept();
        return;
    }
    // The same DIALOGS entry serves as both the title and the question.
    if (Mgr::cbdialog(DIALOGS(114), DIALOGS(114), ctQuestion, Buttons(mbYes, mbNo)) == mrYes) {
        event->accept();
        if (OnCancelSetup) OnCancelSetup();
    } else {
        event->ignore();
    }
}

void TWelcomeForm::mousePressEvent(QMouseEvent* event) {
    // The offset is taken from the frame's top-left on any button press. The move below applies
    // only while the left button is held, which keeps the grabbed point under the pointer.
    DragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void TWelcomeForm::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - DragOffset);
}

} // namespace tabrino
