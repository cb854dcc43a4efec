/*
 * Builds the kit gallery: each section method returns a titled group box with its controls, and
 * the constructor places those boxes on one grid. Each dialog button calls the static OpenDialog
 * with its dialog's name.
 */
#include "GalleryWindow.h"

#include "kit/controls/CButton.h"
#include "kit/dialogs/DialogButtons.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace tabrino::gallery {

// Content goes into the box's own vertical layout, which takes it over.
QWidget* Section(const QString& Title, QWidget* Content) {
    auto* box = new QGroupBox(Title);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(10, 12, 10, 10);
    layout->addWidget(Content);
    return box;
}

GalleryWindow::GalleryWindow() {
    setWindowTitle(QStringLiteral("Tabrino kit gallery"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setSpacing(10);
    // The buttons box spans rows 0 and 1 of column 0, and the dialogs box spans both columns of
    // row 4.
    grid->addWidget(ButtonsSection(), 0, 0, 2, 1);
    grid->addWidget(IconsSection(), 0, 1);
    grid->addWidget(ChecksSection(), 1, 1);
    grid->addWidget(ProgressSection(), 2, 0);
    grid->addWidget(SlidersSection(), 2, 1);
    grid->addWidget(ImagesSection(), 3, 0);
    grid->addWidget(ColoursSection(), 3, 1);
    grid->addWidget(DialogsSection(), 4, 0, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
}

QWidget* GalleryWindow::DialogsSection() {
    auto* content = new QWidget;
    auto* layout = new QGridLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    const QStringList names = DialogNames();
    for (int i = 0; i < names.size(); ++i) {
        auto* b = new CButton;
        b->SetText(names[i]);
        b->setFixedSize(112, 30);
        b->RoundAmount = 8;
        const QString name = names[i];
        connect(b, &QAbstractButton::clicked, b, [name] { OpenDialog(name); });
        // Nine buttons per row: button i goes to row i / 9, column i % 9, so i = 9 starts row 1.
        layout->addWidget(b, i / 9, i % 9);
    }
    return Section(QStringLiteral("Dialogs"), content);
}

} // namespace tabrino::gallery
