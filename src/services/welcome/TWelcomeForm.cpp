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

QLabel* Heading(const QString& text, int size) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setPointSize(size);
    font.setBold(size > 12);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

QWidget* MakePage(const QString& title, const QString& subtitle) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(28, 20, 28, 8);
    layout->addWidget(Heading(title, 18));
    if (!subtitle.isEmpty()) layout->addWidget(Heading(subtitle, 11));
    layout->addSpacing(8);
    return page;
}

QLayout* LayoutOf(QWidget* page) { return page->layout(); }

} // namespace

TWelcomeForm::TWelcomeForm(const QStringList& languages) {
    setObjectName(QStringLiteral("WelcomeForm"));
    setWindowTitle(QStringLiteral("Welcome to Tabrino!"));
    setFixedSize(644, 346);
    setAttribute(Qt::WA_DeleteOnClose);

    Pages = new QStackedWidget(this);

    QWidget* language = MakePage(QStringLiteral("Welcome to Tabrino!"), QStringLiteral("Select a Language"));
    LanguageList = new QComboBox;
    LanguageList->addItems(languages.isEmpty() ? QStringList{QStringLiteral("English")} : languages);
    LanguageList->setMaximumWidth(260);
    LayoutOf(language)->addWidget(LanguageList);
    static_cast<QVBoxLayout*>(LayoutOf(language))->addStretch();
    connect(LanguageList, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        if (OnLanguageChosen) OnLanguageChosen(name);
    });
    Pages->addWidget(language);

    QWidget* about = MakePage(QStringLiteral("About this program"), QString());
    const QList<QPair<QString, QString>> topics = {
        {QStringLiteral("Editing"),
         QStringLiteral("Keep small databases in a grid of styled cells, with undo and redo.")},
        {QStringLiteral("Managing"),
         QStringLiteral("Sort, move and delete lines; keep backups and layouts of your documents.")},
        {QStringLiteral("Searching"),
         QStringLiteral("Find any text in the document, or any command, from the search box.")},
        {QStringLiteral("Sharing"),
         QStringLiteral("Print your data, or exchange it with spreadsheet programs.")},
    };
    for (const auto& [head, text] : topics) {
        auto* h = Heading(head, 11);
        h->setStyleSheet(QStringLiteral("font-weight: bold"));
        LayoutOf(about)->addWidget(h);
        LayoutOf(about)->addWidget(Heading(text, 9));
    }
    static_cast<QVBoxLayout*>(LayoutOf(about))->addStretch();
    Pages->addWidget(about);

    QWidget* options = MakePage(QStringLiteral("Almost Done!"),
                            QStringLiteral("Just adjust these settings to your liking"));
    Associations = new QCheckBox(QStringLiteral("Set File Associations"));
    Associations->setChecked(true);
    Dark = new QCheckBox(QStringLiteral("Dark Theme"));
    OpenLast = new QCheckBox(QStringLiteral("Open last used document on startup"));
    OpenLast->setChecked(true);
    Updates = new QCheckBox(QStringLiteral("Check for updates at startup"));
    for (QCheckBox* box : {Associations, Dark, OpenLast, Updates})
        LayoutOf(options)->addWidget(box);
    static_cast<QVBoxLayout*>(LayoutOf(options))->addStretch();
    Pages->addWidget(options);

    QWidget* help = MakePage(QStringLiteral("Help & Feedback"), QString());
    LayoutOf(help)->addWidget(
        Heading(QStringLiteral("Need help? You can always check the help page for information."), 10));
    LayoutOf(help)->addWidget(
        Heading(QStringLiteral("Have feedback? Press F7 for the feedback dialog to pop up."), 10));
    static_cast<QVBoxLayout*>(LayoutOf(help))->addStretch();
    Pages->addWidget(help);

    QWidget* last = MakePage(QStringLiteral("That's all for now!"),
                         QStringLiteral("We are glad you chose Tabrino"));
    LayoutOf(last)->addWidget(Heading(QStringLiteral("Press below to close this window"), 10));
    static_cast<QVBoxLayout*>(LayoutOf(last))->addStretch();
    Pages->addWidget(last);

    NextBtn = new QPushButton(QStringLiteral("Next"));
    NextBtn->setMinimumWidth(110);
    NextBtn->setDefault(true);
    connect(NextBtn, &QPushButton::clicked, this, [this] { Next(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Pages, 1);
    auto* row = new QHBoxLayout;
    auto* logo = new QSvgWidget(ShippedDataDir() + QStringLiteral("pictures/logo.svg"));
    logo->setFixedSize(40, 40);
    auto* product = new QLabel(QStringLiteral("Tabrino Database Manager"));
    row->setContentsMargins(28, 0, 18, 14);
    row->addWidget(logo);
    row->addWidget(product);
    row->addStretch();
    row->addWidget(NextBtn);
    layout->addLayout(row);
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

void TWelcomeForm::Next() {
    const int page = Pages->currentIndex();
    if (page + 1 < Pages->count()) {
        Pages->setCurrentIndex(page + 1);
        if (page == 3) NextBtn->setText(OBJECTDATA(38));
        return;
    }
    Finished = true;
    hide();
    if (OnFinish) OnFinish(Choices());
    close();
}

void TWelcomeForm::closeEvent(QCloseEvent* event) {
    if (Finished || !isVisible()) {
        event->accept();
        return;
    }
    if (Mgr::cbdialog(DIALOGS(114), DIALOGS(114), ctQuestion, Buttons(mbYes, mbNo)) == mrYes) {
        event->accept();
        if (OnCancelSetup) OnCancelSetup();
    } else {
        event->ignore();
    }
}

void TWelcomeForm::mousePressEvent(QMouseEvent* event) {
    DragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void TWelcomeForm::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - DragOffset);
}

} // namespace tabrino
