#pragma once
// The plain rules of the about, terms and lemon windows.
#include <QRect>
#include <QString>

namespace tabrino {

// The product picture dropped on the about window snaps to the notice label when it touches the
// label or comes within `tolerance` pixels of it.
bool SnapsToNotice(const QRect& picture, const QRect& notice, int tolerance = 8);
// Where it snaps: at the label's far end, its bottom on the label's bottom.
QPoint SnapPlace(const QRect& picture, const QRect& notice);

// The terms text: "LicenseTerms.lang" of the language folder (UTF-8, at most 256 KiB) when the
// folder is given and holds it, else the built-in English terms.
QString TermsText(const QString& languageFolder);
QString BuiltInTerms();

// The lemon window's fade: the opacity (0..255) moves 5 per tick toward the target.
class LemonFade {
public:
    // Show: visible, starting from transparent when it was fully opaque; target 255.
    void Show();
    // Hide: target 0.
    void Hide();
    // One tick of the fade timer; false once the opacity has arrived (the timer then stops).
    bool Tick();
    int Opacity() const { return Value; }
    int Target() const { return Goal; }
    bool Visible() const { return Shown; }

private:
    int Value = 0; // transparent when made
    int Goal = 0;
    bool Shown = false;
};

} // namespace tabrino
