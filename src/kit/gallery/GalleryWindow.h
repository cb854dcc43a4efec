#pragma once
// The gallery's window: every control of the kit in its looks, and a button for every kind of
// dialog, so that the kit's look can be reviewed in one place.
#include <QWidget>

class QGridLayout;
class QVBoxLayout;

namespace tabrino::gallery {

class GalleryWindow : public QWidget {
public:
    GalleryWindow();

    // Opens one of the dialogs by name ("information", "error", "critical", "question",
    // "success", "warning", "star", "buttons", "footer", "long", "input", "password", "number",
    // "combo", "colour", "colour-advanced", "message-box"); false for an unknown name.
    static bool OpenDialog(const QString& Name);
    static QStringList DialogNames();

private:
    QWidget* ButtonsSection();
    QWidget* IconsSection();
    QWidget* ChecksSection();
    QWidget* ProgressSection();
    QWidget* SlidersSection();
    QWidget* ImagesSection();
    QWidget* ColoursSection();
    QWidget* DialogsSection();
};

// A titled group of controls.
QWidget* Section(const QString& Title, QWidget* Content);

} // namespace tabrino::gallery
