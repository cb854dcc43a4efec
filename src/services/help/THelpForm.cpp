/*
 * Shows a help centre with three pages in one stack: a loading panel, a grid of topic buttons and
 * a reader for one topic. Open shows the loading panel and starts a single-shot timer; LoadingDone
 * then moves to the topics, or warns when the help folder is missing. A topic button calls
 * OpenTopic, which loads the rich text into TopicText, fills the two side pictures and switches to
 * the reader. The font, size and colour controls re-run ApplyLook, which restyles TopicText in
 * place, and hovering a side picture swaps the text for a large copy of the picture.
 */
#include "services/help/THelpForm.h"

#include "kit/drawing/TitleFont.h"
#include "kit/dialogs/FormPlacement.h"
#include "services/help/HelpTopics.h"
#include "services/help/RtfDocument.h"
#include "services/help/TFeedbackForm.h"
#include "services/languages/WindowTexts.h"
#include "services/update/UpdateCenter.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace tabrino {
namespace {

const QString Branch = QStringLiteral("HelpCenter");

enum : int {
    // Positions are not contiguous (txBack jumps to 12), so Text searches Texts by position
    // instead of indexing it.
    txCaption = 0, txLoad, txPatience, txSubtitle, txSubSubtitle, txBack = 12, txNoImage,
    txNotice, txDamaged,
};
constexpr Lang::TextSlot Texts[] = {
    {txCaption, "Help Center"},
    {txLoad, "Now Loading"},
    {txPatience, "Please be patient"},
    {txSubtitle, "How can we help?"},
    {txSubSubtitle, "Choose a topic to read about it"},
    {txBack, "Back"},
    {txNoImage, "No image"},
    {txNotice, "The help files are rich text: any word processor opens them too."},
    // Not in the language files: a help file that exists but cannot be read.
    {txDamaged, "The help file cannot be read (%1). Try to redownload the help files. E4"},
};

// Searches linearly by position, and a position with no slot gives an empty string.
QString Text(int position) {
    for (const Lang::TextSlot& slot : Texts)
        if (slot.Position == position) return Lang::WindowText(Branch, slot);
    return {};
}

// Colours offered for the topic's text; the first keeps the file's own colours.
constexpr QRgb TextColors[] = {0, 0x000000, 0x1F3A93, 0x1E6B30, 0x8B1A1A, 0x5A5A5A};

// Makes plain-text, word-wrapped labels, so texts from the language files are never read as
// markup.
QLabel* PlainLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

THelpForm::THelpForm(const QString& root, QWidget* parent) : QWidget(parent, Qt::Window), Root(root) {
    setObjectName(QStringLiteral("HelpForm"));
    resize(760, 560);
    // Single-shot, so each Open shows the loading panel for 300 ms before LoadingDone picks the
    // next page.
    LoadTimer.setSingleShot(true);
    LoadTimer.setInterval(300);
    connect(&LoadTimer, &QTimer::timeout, this, [this] { LoadingDone(); });

    Title = PlainLabel(this);
    SetTitleFont(Title, 1.6, true);
    Subtitle = PlainLabel(this);
    SubSubtitle = PlainLabel(this);
    Notice = PlainLabel(this);
    Notice->setEnabled(false);

    Pages = new QStackedWidget(this);
    // Page 0 is the loading panel, and its progress bar with range 0 to 0 runs as a busy
    // indicator.
    auto* loading = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addStretch();
    LoadText = PlainLabel(loading);
    LoadText->setAlignment(Qt::AlignCenter);
    SetTitleFont(LoadText, 1.3, false);
    LoadPatience = PlainLabel(loading);
    LoadPatience->setAlignment(Qt::AlignCenter);
    auto* busy = new QProgressBar(loading);
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedSize(220, 6);
    loadingLayout->addWidget(LoadText);
    loadingLayout->addWidget(LoadPatience);
    loadingLayout->addWidget(busy, 0, Qt::AlignHCenter);
    loadingLayout->addStretch();
    Pages->addWidget(loading);

    auto* topics = new QWidget;
    auto* grid = new QGridLayout(topics);
    // Places seven buttons in two columns: button i goes to row i / 2, column i % 2. Button 5
    // therefore sits in row 2, column 1, and button 6 sits alone in row 3.
    for (int i = 0; i < 7; ++i) {
        Buttons[i] = new QPushButton(topics);
        Buttons[i]->setMinimumHeight(48);
        grid->addWidget(Buttons[i], i / 2, i % 2);
        connect(Buttons[i], &QPushButton::clicked, this, [this, i] {
            // Two indexes hand off to other windows through callbacks, and an unset callback makes
            // that button do nothing. Every other index opens the topic named by its HelpButtons
            // entry.
            if (i == HelpFeedbackButton) {
                if (OnFeedback) OnFeedback();
            } else if (i == HelpUpdatesButton) {
                if (OnUpdates) OnUpdates();
            } else {
                OpenTopic(HelpButtons[i].Topic);
            }
        });
    }
    // The stretch in the row below the last button keeps the buttons at the top of the page.
    grid->setRowStretch(4, 1);
    Pages->addWidget(topics);

    // Page 2 is the reader: a title bar with the look controls, above the text and the picture
    // column.
    auto* reader = new QWidget;
    auto* readerLayout = new QVBoxLayout(reader);
    auto* readerTop = new QHBoxLayout;
    BackButton = new QPushButton(reader);
    connect(BackButton, &QPushButton::clicked, this, [this] { Back(); });
    ReaderTitle = PlainLabel(reader);
    QFont titleFont = ReaderTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    ReaderTitle->setFont(titleFont);
    FontList = new QFontComboBox(reader);
    SizeField = new QLineEdit(QStringLiteral("10"), reader);
    SizeField->setMaximumWidth(50);
    ColorList = new QComboBox(reader);
    for (QRgb color : TextColors) {
        QPixmap swatch(16, 16);
        // Entry 0 of TextColors sets no foreground in ApplyLook, so its swatch shows the palette's
        // text colour.
        swatch.fill(color ? QColor::fromRgb(color) : palette().color(QPalette::Text));
        ColorList->addItem(QIcon(swatch), QString());
    }
    readerTop->addWidget(BackButton);
    readerTop->addWidget(ReaderTitle, 1);
    readerTop->addWidget(FontList);
    readerTop->addWidget(SizeField);
    readerTop->addWidget(ColorList);
    readerLayout->addLayout(readerTop);

    auto* body = new QHBoxLayout;
    ReaderView = new QStackedWidget(reader);
    TextView = new QTextEdit(reader);
    TextView->setReadOnly(true);
    TextView->setAcceptRichText(false);
    // The view shows the form's own TopicText, so ApplyLook and Document work on exactly what is
    // displayed.
    TextView->setDocument(&TopicText);
    LargePicture = new QLabel(reader);
    LargePicture->setAlignment(Qt::AlignCenter);
    ReaderView->addWidget(TextView);
    ReaderView->addWidget(LargePicture);
    body->addWidget(ReaderView, 1);
    auto* side = new QVBoxLayout;
    for (QLabel*& picture : Pictures) {
        picture = new QLabel(reader);
        picture->setFixedSize(180, 120);
        picture->setAlignment(Qt::AlignCenter);
        picture->setFrameShape(QFrame::StyledPanel);
        // The form watches hover on each small picture so it can show the picture's large copy.
        picture->installEventFilter(this);
        side->addWidget(picture);
    }
    side->addStretch();
    body->addLayout(side);
    readerLayout->addLayout(body, 1);
    Pages->addWidget(reader);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 12);
    layout->addWidget(Title);
    layout->addWidget(Subtitle);
    layout->addWidget(SubSubtitle);
    layout->addSpacing(8);
    layout->addWidget(Pages, 1);
    layout->addWidget(Notice);

    // A text look that is not installed falls back to the default font.
    const QString calibri = QStringLiteral("Calibri");
    FontList->setCurrentFont(QFontDatabase::hasFamily(calibri) ? QFont(calibri) : font());
    // Any change of font, size or colour restyles the open topic at once. ApplyLook does nothing
    // while no topic is loaded.
    connect(FontList, &QFontComboBox::currentFontChanged, this, [this] { ApplyLook(); });
    connect(SizeField, &QLineEdit::textChanged, this, [this] { ApplyLook(); });
    connect(ColorList, &QComboBox::currentIndexChanged, this, [this] { ApplyLook(); });

    // Shows a default warning box, which tests replace so they can record the messages.
    OnWarning = [this](const QString& text) {
        QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
    Retranslate();
}

void THelpForm::Open(const QString& locale) {
    // An empty locale falls back to English.
    Locale = locale.isEmpty() ? QStringLiteral("lang_EN") : locale;
    // Every Open returns to the loading panel, even when the reader was showing.
    Pages->setCurrentIndex(0);
    LoadTimer.start();
}

void THelpForm::LoadingDone() {
    // The help folder is checked only when the timer fires. If it is gone, the window hides and
    // warns instead of showing the topics.
    if (QDir(Root).exists()) {
        Pages->setCurrentIndex(1);
        return;
    }
    hide();
    Warn(QStringLiteral("The directory containing the help data cannot be found! E4"));
}

void THelpForm::OpenTopic(int topic) {
    const LoadedTopic loaded = LoadTopic(Root, Locale, topic);
    // A missing file and an unreadable one are reported differently. In both cases the page, Topic
    // and the shown text stay as they were.
    if (loaded.Missing) {
        Warn(QStringLiteral("File not found. Try to redownload the help files. E4"));
        return;
    }
    if (!loaded.Text) {
        // The reader's error text replaces %1.
        Warn(Text(txDamaged).replace(QStringLiteral("%1"), loaded.Error));
        return;
    }
    // Topic changes only once the text has loaded.
    Topic = topic;
    // The title comes from the button that names this topic. Its doubled ampersand, which escapes
    // a mnemonic, is turned back into a single ampersand.
    for (const HelpButton& button : HelpButtons)
        if (button.Topic == topic)
            ReaderTitle->setText(Lang::WindowText(Branch, button.TextPosition, QString::fromUtf8(button.English))
                                     .replace(QStringLiteral("&&"), QStringLiteral("&")));
    // Text without a size of its own is 10 points, the size field's starting value.
    QFont base = FontList->currentFont();
    base.setPointSizeF(10);
    // FillTextDocument gets the base font and the view's text and background colours. ApplyLook
    // then lays the chosen font, size and colour over the result.
    FillTextDocument(TopicText, *loaded.Text,
                     {base, TextView->palette().color(QPalette::Text), TextView->palette().color(QPalette::Base)});
    ApplyLook();
    // Starts each topic at its top instead of where the previous topic was scrolled.
    TextView->moveCursor(QTextCursor::Start);
    TextView->ensureCursorVisible();
    const HelpTopicFiles files = TopicFiles(Root, Locale, topic);
    for (int i = 0; i < 2; ++i) {
        const QPixmap picture(files.Pictures[i]);
        // The full-size picture is kept in a property for the hover view. A null value there tells
        // eventFilter not to enlarge this slot.
        Pictures[i]->setProperty("source", picture.isNull() ? QVariant() : QVariant(picture));
        if (picture.isNull()) {
            Pictures[i]->setPixmap({});
            Pictures[i]->setText(Text(txNoImage));
        } else {
            // Scales to 4 pixels less than the label in each direction so the picture fits inside
            // its frame: 180 by 120 gives at most 176 by 116, with the aspect ratio kept.
            Pictures[i]->setPixmap(picture.scaled(Pictures[i]->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                                  Qt::SmoothTransformation));
        }
    }
    // A large picture left from hovering in an earlier topic gives way to the text.
    ReaderView->setCurrentIndex(0);
    Pages->setCurrentIndex(2);
}

void THelpForm::ApplyLook() {
    // No topic is loaded yet, so there is nothing to restyle.
    if (TopicText.isEmpty()) return;
    bool number = false;
    // The size field scales against 10 points. Text that is not a number, or a value outside 4 to
    // 72, leaves each run's current size as it is.
    const double size = SizeField->text().toDouble(&number);
    // An index of -1, as an empty list reports, is clamped to entry 0.
    const QRgb color = TextColors[qBound(0, ColorList->currentIndex(), int(std::size(TextColors)) - 1)];
    // Each run keeps its size from the file (in a user property) so that the size field scales
    // the topic's sizes against its base of 10 points rather than compounding changes.
    struct Part {
        int From, To;
        double Original;
    };
    // Fragments are collected first and changed afterwards, so the loop never walks fragments that
    // are being reformatted.
    QList<Part> parts;
    for (QTextBlock block = TopicText.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // On the first pass no run has the property yet, so the size from the file is read and
            // then stored, and later passes reuse the stored value. For example, a 14 point
            // heading becomes 16.8 with the field at 12, and 11.2 with the field at 8, not 16.8
            // scaled again.
            const QVariant kept = fragment.charFormat().property(QTextFormat::UserProperty);
            parts.append({fragment.position(), fragment.position() + fragment.length(),
                          kept.isValid() ? kept.toDouble() : fragment.charFormat().fontPointSize()});
        }
    for (const Part& part : parts) {
        QTextCursor cursor(&TopicText);
        cursor.setPosition(part.From);
        cursor.setPosition(part.To, QTextCursor::KeepAnchor);
        QTextCharFormat look;
        look.setProperty(QTextFormat::UserProperty, part.Original);
        // Only the family is set, so bold, italic and other attributes from the file survive the
        // merge.
        look.setFontFamilies({FontList->currentFont().family()});
        if (number && size >= 4 && size <= 72) look.setFontPointSize(part.Original * size / 10.0);
        if (color) look.setForeground(QColor::fromRgb(color));
        // Merging, instead of setting, keeps every property that the look does not name.
        cursor.mergeCharFormat(look);
    }
}

// Returns to the topics page and puts the text back in front in the reader for the next topic.
void THelpForm::Back() {
    Pages->setCurrentIndex(1);
    ReaderView->setCurrentIndex(0);
}

// Page 2 is the reader.
bool THelpForm::ReaderOpen() const { return Pages->currentIndex() == 2; }

QString THelpForm::TopicTitle() const { return ReaderTitle->text(); }

bool THelpForm::PictureShown(int index) const { return !Pictures[index]->pixmap().isNull(); }

bool THelpForm::eventFilter(QObject* watched, QEvent* event) {
    for (QLabel* picture : Pictures) {
        if (watched != picture) continue;
        const QVariant source = picture->property("source");
        // Entering a picture that has a stored source shows it scaled to the reader's size in
        // place of the text. Leaving any picture brings the text back.
        if (event->type() == QEvent::Enter && source.isValid()) {
            const QPixmap large = source.value<QPixmap>();
            LargePicture->setPixmap(large.scaled(ReaderView->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
            ReaderView->setCurrentIndex(1);
        } else if (event->type() == QEvent::Leave) {
            ReaderView->setCurrentIndex(0);
        }
    }
    // The base result lets the labels still receive their events.
    return QWidget::eventFilter(watched, event);
}

void THelpForm::Warn(const QString& text) {
    // Without a handler, the message is dropped.
    if (OnWarning) OnWarning(text);
}

void THelpForm::Retranslate() {
    setWindowTitle(Text(txCaption));
    Title->setText(Text(txCaption));
    Subtitle->setText(Text(txSubtitle));
    SubSubtitle->setText(Text(txSubSubtitle));
    LoadText->setText(Text(txLoad));
    LoadPatience->setText(Text(txPatience));
    Notice->setText(Text(txNotice));
    BackButton->setText(Text(txBack));
    for (int i = 0; i < 7; ++i)
        Buttons[i]->setText(Lang::WindowText(Branch, HelpButtons[i].TextPosition,
                                             QString::fromUtf8(HelpButtons[i].English)));
    // Slots without a picture get the "No image" text in the new language, and slots with a
    // picture keep it.
    for (QLabel* picture : Pictures)
        if (picture->pixmap().isNull()) picture->setText(Text(txNoImage));
}

void THelpForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QWidget::changeEvent(event);
}

void ShowHelpCenter(QWidget* parent, const QString& locale) {
    // There is one form for the program, and its callbacks are set only once, so they keep the
    // parent of the first call.
    static QPointer<THelpForm> form;
    if (!form) {
        auto* made = new THelpForm(HelpRoot(), parent);
        made->OnFeedback = [parent] { ShowFeedback(parent); };
        made->OnUpdates = [parent] { ShowUpdateCenter(parent); };
        form = made;
    }
    // Open runs on each call, so every showing passes through the loading panel and the folder
    // check again.
    form->Open(locale);
    CentreFormOver(form, parent, true);
    form->raise();
    form->activateWindow();
}

} // namespace tabrino
