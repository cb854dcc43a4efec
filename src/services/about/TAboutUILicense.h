#pragma once
// The about window: the product picture, name and version, what the program is, the designer
// line (opens the maker's web site), the terms link and a notice at the bottom. The product
// picture can be dragged; dropped on the notice it snaps there and a few labels change to a
// hidden text in red.
#include <QPoint>
#include <QWidget>

#include <functional>

class QLabel;
class QSvgWidget;

namespace tabrino {

class TAboutUILicense : public QWidget {
public:
    // `languageFolder`: the folder of the language in use (for the terms); empty for English.
    explicit TAboutUILicense(const QString& languageFolder, QWidget* parent = nullptr);

    // Drops the product picture with its top-left corner at `place` (window coordinates).
    void DropPicture(const QPoint& place);
    bool EasterEgg() const { return Found; }

    QLabel* VersionLine = nullptr;
    QLabel* ProductLine = nullptr;
    QLabel* Notice = nullptr;
    QLabel* Designer = nullptr;
    QLabel* Terms = nullptr;
    QSvgWidget* Picture = nullptr;
    std::function<void(const QUrl&)> OpenUrl;
    std::function<void()> OnTerms;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Retranslate();

    bool Found = false;
    QPoint Grab;
    QPoint Home;
    QLabel* Text0 = nullptr;
    QLabel* LinInfo = nullptr;
    QLabel* Text1 = nullptr;
    QLabel* Text2 = nullptr;
};

// `Ac_About` (F2): the program's one about window, made on first use, centred over `parent`.
void ShowAbout(QWidget* parent, const QString& languageFolder = {});

} // namespace tabrino
