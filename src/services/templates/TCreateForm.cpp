/*
 * A modal dialog for choosing a template and creating a new document from it. It has two pages in
 * a QStackedWidget: a preview page with arrows around one cover, and a list page with every entry.
 * Index is the chosen entry, and LoadPreset is the one place that moves it, updating the preview,
 * the list selection, the arrows and the Create button together. Covers are read once in
 * LoadPresets, and the pictures are drawn at the ratio held in Ratio. They are redrawn on palette
 * and style changes and when shown on a screen with another pixel ratio. Create copies the
 * template into the workspace, opens the copy, records it in the project list and closes.
 */
#include "services/templates/TCreateForm.h"

#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"
#include "kit/controls/CButton.h"
#include "kit/dialogs/FormPlacement.h"
#include "kit/drawing/TitleFont.h"
#include "services/projects/ProjectList.h"
#include "services/settings/SettingsIO.h"
#include "services/startup/AppFolders.h"
#include "services/startup/DecorateForm.h"
#include "services/templates/CreateFormTexts.h"
#include "services/templates/TemplateFiles.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QHBoxLayout>
#include <QIconEngine>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace tabrino {
namespace {

// The size of the list's icons; sizeHint also makes each row at least this tall plus 12.
constexpr QSize RowCover(120, 75);

// The picture of an entry without a cover (a user's preset, or the blank document when the
// shipped "cover0" is missing): a sheet on a card with a header band in the accent colour, drawn
// in the palette's colours; the blank document's carries a plus sign.
QImage DrawnCover(QSize size, bool blank, const QPalette& palette) {
    // Every measure is a share of the size, so the picture scales with the pixel ratio. For 240 x
    // 150, the card sits at (33.6, 21) and is 172.8 x 108.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const QColor window = palette.color(QPalette::Window);
    const QColor accent = palette.color(QPalette::Highlight);
    // The background is darkened for a light window and lightened for a dark one, so the card
    // stands out from it either way.
    QColor back = window.lightness() > 128 ? window.darker(106) : window.lighter(130);
    image.fill(back);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    const QRectF card(w * 0.14, h * 0.14, w * 0.72, h * 0.72);
    const qreal radius = h * 0.04;
    QColor shadow(0, 0, 0, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    // The shadow is the card itself, moved down by 1.5% of the height.
    p.drawRoundedRect(card.translated(0, h * 0.015), radius, radius);
    p.setBrush(palette.color(QPalette::Base));
    p.drawRoundedRect(card, radius, radius);
    // The header band: the card's top with its rounded corners, squared off below.
    QPainterPath band;
    // The rectangle over the band's lower half squares off the bottom corners that the rounded
    // rectangle rounds. Winding fill merges the two shapes, and simplified() turns them into one
    // outline.
    band.setFillRule(Qt::WindingFill);
    band.addRoundedRect(QRectF(card.left(), card.top(), card.width(), card.height() * 0.16),
                        radius, radius);
    band.addRect(QRectF(card.left(), card.top() + card.height() * 0.08, card.width(),
                        card.height() * 0.08));
    p.setBrush(accent);
    p.drawPath(band.simplified());
    QColor line = palette.color(QPalette::Text);
    line.setAlphaF(0.12f);
    p.setPen(QPen(line, std::max(1.0, h / 300)));
    // Row lines are spaced every 10.5% of the card's height below the band and stop half a step
    // short of the bottom. Three column lines divide the card into quarters.
    const qreal top = card.top() + card.height() * 0.16, step = card.height() * 0.105;
    for (qreal y = top + step; y < card.bottom() - step / 2; y += step)
        p.drawLine(QPointF(card.left(), y), QPointF(card.right(), y));
    for (int c = 1; c < 4; ++c) {
        const qreal x = card.left() + card.width() * c / 4;
        p.drawLine(QPointF(x, top), QPointF(x, card.bottom() - radius));
    }
    if (blank) {
        // The plus badge sits in the card's lower-right corner with a radius of 15% of the height.
        const QPointF c(card.right() - h * 0.04, card.bottom() - h * 0.06);
        const qreal r = h * 0.15;
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawEllipse(c, r, r);
        p.setPen(QPen(palette.color(QPalette::HighlightedText), h / 28, Qt::SolidLine,
                      Qt::RoundCap));
        p.drawLine(c - QPointF(r * 0.45, 0), c + QPointF(r * 0.45, 0));
        p.drawLine(c - QPointF(0, r * 0.45), c + QPointF(0, r * 0.45));
    }
    return image;
}

// A chevron pointing left or right in the palette's text colour, drawn at the icon's size for
// every pixel ratio it is asked for.
class ChevronEngine : public QIconEngine {
public:
    ChevronEngine(bool left, QColor colour) : Left(left), Colour(std::move(colour)) {}
    // Disabled arrows are drawn at 25% opacity.
    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        QColor colour = Colour;
        if (mode == QIcon::Disabled) colour.setAlphaF(0.25f);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // The stroke is at least 2 pixels, otherwise a ninth of the width; a 32-pixel-wide icon
        // gets about 3.6.
        p->setPen(QPen(colour, std::max(2.0, rect.width() / 9.0), Qt::SolidLine, Qt::RoundCap,
                       Qt::RoundJoin));
        // The chevron spans the middle 40% of the width and 70% of the height; its tip is on the
        // pointing side, at mid-height.
        const QRectF r = QRectF(rect).adjusted(rect.width() * 0.3, rect.height() * 0.15,
                                               -rect.width() * 0.3, -rect.height() * 0.15);
        const qreal tip = Left ? r.left() : r.right(), back = Left ? r.right() : r.left();
        p->drawPolyline(QPolygonF{{back, r.top()}, {tip, r.center().y()}, {back, r.bottom()}});
        p->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // Each requested size gets a transparent pixmap painted through paint, so no scaled bitmap
        // is ever used.
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        paint(&p, QRect(QPoint(), size), mode, state);
        return pixmap;
    }
    // QIcon copies its engine through clone, so the direction and colour must be carried over.
    QIconEngine* clone() const override { return new ChevronEngine(Left, Colour); }

private:
    bool Left;
    QColor Colour;
};

// The cover with rounded corners, so that it sits on the window like a card.
QPixmap RoundedCover(const QImage& image, qreal ratio) {
    // Drawn in device pixels, then tagged with the ratio so it shows at logical size. With a ratio
    // of 2, a 240 x 150 image shows as 120 x 75 with a 10-pixel corner radius.
    QPixmap out(image.size());
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    const qreal radius = 10 * ratio;
    clip.addRoundedRect(QRectF(QPointF(), QSizeF(image.size())), radius, radius);
    p.setClipPath(clip);
    p.drawImage(0, 0, image);
    p.end();
    out.setDevicePixelRatio(ratio);
    return out;
}

// A row of the list: the cover, the name in bold and below it the description in the muted
// colour, cut to two lines.
class EntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The item role that carries the description; FillRows stores it there.
    static constexpr int DescriptionRole = Qt::UserRole + 1;

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem base = option;
        initStyleOption(&base, index);
        // Clearing the text makes the style draw only the background, the selection and the icon;
        // both texts are drawn below.
        base.text.clear();
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &base, p, view);

        const QRect icon = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &base, view);
        // The text area has 6 pixels above and below, 8 at the end, and starts 12 pixels past the
        // icon on the reading side.
        QRect text = option.rect.adjusted(0, 6, -8, -6);
        if (option.direction == Qt::RightToLeft) text.setRight(icon.left() - 12);
        else text.setLeft(icon.right() + 12);
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& pal = option.palette;
        QFont bold = option.font;
        bold.setBold(true);
        const QFontMetrics boldMetrics(bold);
        p->save();
        p->setFont(bold);
        p->setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QString name = boldMetrics.elidedText(index.data(Qt::DisplayRole).toString(),
                                                    Qt::ElideRight, text.width());
        const QString description = index.data(DescriptionRole).toString();
        // Aligned to the window's reading side, but each text runs in its own direction, so an
        // English description in a right-to-left window keeps its full stop at its end.
        const int flags = int(QStyle::visualAlignment(option.direction, Qt::AlignLeft));
        auto direction = [](const QString& t) {
            return t.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        };
        const int nameHeight = boldMetrics.height();
        const int descHeight = option.fontMetrics.lineSpacing() * 2;
        // The name, a 4-pixel gap and two description lines are centred as one block. With a
        // 75-pixel text area, a 17-pixel name and 32 pixels of description, the block starts 11
        // pixels down.
        const int top = text.top() + (text.height() - nameHeight - 4 - descHeight) / 2;
        p->setLayoutDirection(direction(name));
        p->drawText(QRect(text.left(), top, text.width(), nameHeight), flags | Qt::AlignTop, name);
        QColor muted = pal.color(selected ? QPalette::HighlightedText : QPalette::Text);
        muted.setAlphaF(0.7f);
        p->setFont(option.font);
        p->setPen(muted);
        p->setLayoutDirection(direction(description));
        p->drawText(QRect(text.left(), top + nameHeight + 4, text.width(), descHeight),
                    flags | Qt::AlignTop | Qt::TextWordWrap, description);
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // With the default icon size this gives rows at least 87 pixels tall.
        size.setHeight(std::max(size.height(), RowCover.height() + 12));
        return size;
    }
};

} // namespace

// Each empty argument falls back: the shipped root to the catalogue's default, the workspace to
// the setting, and the data folder to AppData(). Templates and Space resolve the workspace the
// same way.
TCreateForm::TCreateForm(QWidget* parent, const QString& shippedRoot, const QString& workspace,
                         const QString& dataFolder)
    : QDialog(parent),
      Templates(shippedRoot.isEmpty() ? TemplateCatalog::DefaultShippedRoot() : shippedRoot,
                workspace.isEmpty() ? UserSettings().Workspace : workspace),
      Space(workspace.isEmpty() ? UserSettings().Workspace : workspace),
      Data(dataFolder.isEmpty() ? AppData() : dataFolder) {
    setObjectName(QStringLiteral("TCreateForm"));
    setModal(true);

    Title = new QLabel(this);
    SetTitleFont(Title, 1.6, false);

    // The preview page: arrows on either side of the cover, name and description below it.
    auto* previewPage = new QWidget(this);
    Preview = new QLabel(previewPage);
    Preview->setFixedSize(PreviewSize());
    Preview->setAlignment(Qt::AlignCenter);
    Back = new QToolButton(previewPage);
    Next = new QToolButton(previewPage);
    for (QToolButton* arrow : {Back, Next}) {
        arrow->setAutoRaise(true);
        arrow->setIconSize(QSize(32, 48));
        arrow->setFixedSize(QSize(44, 88));
        arrow->setFocusPolicy(Qt::NoFocus); // the arrow keys move between entries
    }
    NameText = new QLabel(previewPage);
    NameText->setTextFormat(Qt::PlainText);
    NameText->setAlignment(Qt::AlignHCenter);
    SetTitleFont(NameText, 1.3, true);
    DescText = new QLabel(previewPage);
    DescText->setTextFormat(Qt::PlainText);
    DescText->setWordWrap(true);
    DescText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Reserves three lines, so that a short description does not shift the layout.
    DescText->setMinimumHeight(DescText->fontMetrics().lineSpacing() * 3);

    auto* coverRow = new QHBoxLayout;
    coverRow->addWidget(Back, 0, Qt::AlignVCenter);
    coverRow->addWidget(Preview, 1, Qt::AlignCenter);
    coverRow->addWidget(Next, 0, Qt::AlignVCenter);
    auto* previewLayout = new QVBoxLayout(previewPage);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->addLayout(coverRow);
    previewLayout->addSpacing(6);
    previewLayout->addWidget(NameText);
    previewLayout->addWidget(DescText);
    previewLayout->addStretch(1);

    // The list page: every entry with its cover and name.
    Rows = new QListWidget(this);
    Rows->setIconSize(RowCover);
    Rows->setSpacing(2);
    Rows->setUniformItemSizes(true);
    Rows->setItemDelegate(new EntryDelegate(Rows));

    // Page 0 is the preview and page 1 is the list; ListShown, ToggleList and LoadPreset depend on
    // this order.
    Pages = new QStackedWidget(this);
    Pages->addWidget(previewPage);
    Pages->addWidget(Rows);

    Button_List = new CButton(this);
    Button_Cancel = new CButton(this);
    Button_Create = new CButton(this);
    Button_Create->SetDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button_List);
    buttons->addStretch(1);
    buttons->addWidget(Button_Cancel);
    buttons->addWidget(Button_Create);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Title);
    layout->addSpacing(4);
    layout->addWidget(Pages, 1);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    // LoadPreset ignores out-of-range indexes, so these need no bounds check of their own.
    connect(Back, &QToolButton::clicked, this, [this] { LoadPreset(Index - 1); });
    connect(Next, &QToolButton::clicked, this, [this] { LoadPreset(Index + 1); });
    connect(Button_List, &QAbstractButton::clicked, this, [this] { ToggleList(); });
    connect(Button_Cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(Button_Create, &QAbstractButton::clicked, this, [this] { Create(); });
    // Both a double-click and activation choose the row and go back to the preview page.
    connect(Rows, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { LoadPreset(Rows->row(item)); });
    connect(Rows, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { LoadPreset(Rows->row(item)); });

    // OpenDocument decides whether the new copy is kept; Create removes the copy when this returns
    // false.
    OpenDocument = [](const QString& path) { return Mgr::LoadDocument(path, true, false); };

    // The texts and arrows are set first and the entries filled next, so that sizeHint covers
    // both; the window is then at least 620 wide.
    retranslate();
    LoadPresets();
    resize(sizeHint().expandedTo(QSize(620, 0)));
    DecorateForm(*this);
}

void TCreateForm::LoadPresets() {
    Templates.Load();
    Covers.clear();
    // Covers are kept at no more than twice the preview size, keeping their aspect ratio; Picture
    // scales them again when it draws.
    const QSize keep = PreviewSize() * 2;
    for (int i = 0; i < Templates.Entries().size(); ++i) {
        const QString& path = Templates.Entries().at(i).CoverPath;
        if (path.isEmpty()) continue;
        QImage cover = ReadCoverPicture(path);
        // An entry whose cover path is empty or unreadable gets no Covers slot, so Picture draws
        // one for it.
        if (cover.isNull()) continue;
        if (cover.width() > keep.width() || cover.height() > keep.height())
            cover = cover.scaled(keep, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        Covers.insert(i, cover);
    }
    FillRows();
    // With no entries, LoadPreset(0) returns at once and Index stays -1, which ShowPicture, Redraw
    // and Create treat as nothing chosen.
    Index = -1;
    LoadPreset(0);
}

QPixmap TCreateForm::Picture(int index, QSize logical) const {
    const qreal ratio = Ratio;
    const QSize pixels = logical * ratio;
    // A missing index gives a null image, so a drawn cover is used instead, and only entry 0 gets
    // the plus sign. At ratio 2, a row picture is drawn at 240 x 150.
    QImage image = Covers.value(index);
    if (image.isNull()) image = DrawnCover(pixels, index == 0, palette());
    else image = image.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return RoundedCover(image, ratio);
}

void TCreateForm::FillRows() {
    // Ratio is taken here so every picture in the list and the preview uses one ratio; showEvent
    // compares against it.
    Ratio = devicePixelRatioF();
    Rows->clear();
    for (int i = 0; i < Templates.Entries().size(); ++i) {
        const TTemplateEntry& entry = Templates.Entries().at(i);
        // The cover keeps its colours on the selected row.
        QIcon cover;
        const QPixmap picture = Picture(i, RowCover);
        cover.addPixmap(picture, QIcon::Normal);
        // The same pixmap is given for Selected so the style does not tint the cover on the
        // highlighted row.
        cover.addPixmap(picture, QIcon::Selected);
        auto* item = new QListWidgetItem(cover, entry.Name, Rows);
        item->setData(EntryDelegate::DescriptionRole, entry.Description);
        item->setToolTip(entry.Description);
    }
}

void TCreateForm::LoadPreset(int index) {
    // Out-of-range indexes, such as the arrow keys past either end, change nothing.
    if (index < 0 || index >= Templates.Entries().size()) return;
    Index = index;
    const TTemplateEntry& entry = Templates.Entries().at(index);
    NameText->setText(entry.Name);
    DescText->setText(entry.Description);
    ShowPicture();
    Pages->setCurrentIndex(0);
    Rows->setCurrentRow(index);
    Back->setEnabled(index != 0);
    Next->setEnabled(index + 1 < Templates.Entries().size());
    // Create stays disabled, with a tooltip explaining why, while the entry's template file is
    // missing.
    const bool present = QFileInfo(entry.Path).isFile();
    Button_Create->setEnabled(present);
    Button_Create->setToolTip(present ? QString() : CreateFormWindowText(cfNoTemplate));
}

void TCreateForm::ShowPicture() {
    if (Index >= 0) Preview->setPixmap(Picture(Index, PreviewSize()));
}

bool TCreateForm::ListShown() const { return Pages->currentIndex() == 1; }

void TCreateForm::ToggleList() {
    Pages->setCurrentIndex(ListShown() ? 0 : 1);
    // On the list page, the current entry is selected and the list takes focus, so the arrow keys
    // and Enter work there.
    if (ListShown()) {
        Rows->setCurrentRow(Index);
        Rows->setFocus();
    }
}

bool TCreateForm::Create() {
    // The index and file checks are repeated because Create can be called without the button,
    // which is enabled only for a present file.
    if (Index < 0 || Index >= Templates.Entries().size()) return false;
    const TTemplateEntry entry = Templates.Entries().at(Index);
    if (!QFileInfo(entry.Path).isFile()) return false;
    const TCreateResult made = CreateFromTemplate(entry.Path, Space, entry.Name);
    // An empty path means failure; an empty error means there is nothing to show.
    if (made.Path.isEmpty()) {
        if (!made.Error.isEmpty())
            Mgr::cbdialog(DIALOGS(14), CreateFormWindowText(cfCreateFailed).arg(made.Error),
                          ctError, Buttons(mbOK));
        return false;
    }
    // Not opened (the document in use was kept, or the copy could not be read): the copy was
    // only ever ours, so it goes again and the window stays.
    if (!OpenDocument(made.Path)) {
        QFile::remove(made.Path);
        return false;
    }
    LastCreated = made.Path;
    // The project list entry is named after the copy's file name without its last suffix;
    // "Sales.v2.tab" becomes "Sales.v2".
    ProjectList(Data, Space).Add({QFileInfo(made.Path).completeBaseName(), 0, made.Path});
    accept();
    return true;
}

void TCreateForm::SetArrows() {
    // The back arrow points toward the start of the reading direction.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QColor ink = palette().color(QPalette::WindowText);
    Back->setIcon(QIcon(new ChevronEngine(!rtl, ink)));
    Next->setIcon(QIcon(new ChevronEngine(rtl, ink)));
}

void TCreateForm::retranslate() {
    // Runs from the constructor and on every language change; it also refreshes the arrows.
    setWindowTitle(CreateFormWindowText(cfCaption));
    Title->setText(CreateFormWindowText(cfTitle));
    Button_List->SetText(CreateFormWindowText(cfList));
    Button_Cancel->SetText(CreateFormWindowText(cfCancel));
    Button_Create->SetText(CreateFormWindowText(cfCreate));
    Back->setToolTip(CreateFormWindowText(cfPrevious));
    Next->setToolTip(CreateFormWindowText(cfNext));
    SetArrows();
}

void TCreateForm::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::LanguageChange: retranslate(); break;
    case QEvent::LayoutDirectionChange: SetArrows(); break;
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        // The drawn covers and the arrows follow the colours.
        SetArrows();
        // Redraw happens only once an entry has been chosen.
        Redraw();
        break;
    default: break;
    }
    QDialog::changeEvent(event);
}

void TCreateForm::Redraw() {
    // Refilling the list clears its selection, so the current row is selected again afterwards.
    if (Index < 0) return;
    FillRows();
    ShowPicture();
    Rows->setCurrentRow(Index);
}

void TCreateForm::showEvent(QShowEvent* event) {
    // Shown on another screen than the one the pictures were drawn for: crisp again.
    if (!qFuzzyCompare(Ratio, devicePixelRatioF())) Redraw();
    QDialog::showEvent(event);
}

void TCreateForm::keyPressEvent(QKeyEvent* event) {
    if (!ListShown() && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        // In a right-to-left window the keys are swapped: Left moves to the next entry and Right
        // to the previous one.
        const bool forward = (event->key() == Qt::Key_Right) != (layoutDirection() == Qt::RightToLeft);
        LoadPreset(Index + (forward ? 1 : -1));
        return;
    }
    // Other keys, and the arrows on the list page, keep the dialog's usual handling.
    QDialog::keyPressEvent(event);
}

void InitCreateNew(QWidget* parent) {
    TCreateForm window(parent);
    // The window is centred over the parent only when one is given; exec blocks until the dialog
    // closes.
    if (parent) CentreFormOver(&window, parent, false);
    window.exec();
}

} // namespace tabrino
