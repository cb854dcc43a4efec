/*
 * Widget-free rules for the about, terms and lemon windows. The snap test and place decide where a
 * dropped picture lands, TermsText picks a language file or the built-in text, and LemonFade holds
 * an opacity that a timer steps until Tick reports arrival.
 */
#include "services/about/AboutRules.h"

#include <QFile>
#include <QDir>

namespace tabrino {

// The label grows by `tolerance` on every side before the overlap test. With the default 8, a
// label spanning x 24..493 and y 300..335 catches any picture that reaches into x 16..501, y
// 292..343.
bool SnapsToNotice(const QRect& picture, const QRect& notice, int tolerance) {
    return picture.intersects(notice.adjusted(-tolerance, -tolerance, tolerance, tolerance));
}

// QRect's right() and bottom() are the last pixels inside, hence the +1. A 96×96 picture on a
// label at (24,300) sized 470×36 lands at (398,240), with its bottom-right corner on the label's.
QPoint SnapPlace(const QRect& picture, const QRect& notice) {
    return {notice.right() + 1 - picture.width(), notice.bottom() + 1 - picture.height()};
}

QString BuiltInTerms() {
    return QStringLiteral(
        "Terms and Conditions of Tabrino Database Manager\n\n"
        "1. Use. You may install and use Tabrino on any number of computers you own or manage, "
        "for private or commercial work.\n\n"
        "2. Your data. The documents you make with Tabrino are yours. Tabrino keeps them, their "
        "backups and your settings on your computer only. The update check asks the maker's "
        "server for the number of the newest version and sends nothing else.\n\n"
        "3. Passwords. A document protected with a password cannot be opened without it. Keep "
        "your passwords safe: nobody, the maker included, can recover a lost one.\n\n"
        "4. No warranty. Tabrino is provided as it is, without any warranty, to the extent the "
        "law allows. Keep backups of documents that matter to you.\n\n"
        "5. Liability. To the extent the law allows, the maker is not liable for lost data, lost "
        "profit or any other damage that comes from using the program.\n\n"
        "6. Changes. Newer versions may come with newer terms; the terms shipped with a version "
        "apply to that version.\n\n"
        "Velmor Software");
}

QString TermsText(const QString& languageFolder) {
    if (languageFolder.isEmpty()) return BuiltInTerms();
    QFile file(QDir(languageFolder).filePath(QStringLiteral("LicenseTerms.lang")));
    constexpr qint64 Limit = 256 * 1024;
    // A missing, unreadable or oversized file gives the built-in terms rather than a cut text.
    if (!file.open(QIODevice::ReadOnly) || file.size() > Limit) return BuiltInTerms();
    QString text = QString::fromUtf8(file.read(Limit));
    // A leading byte-order mark survives fromUtf8 as U+FEFF, so it is dropped here.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.trimmed().isEmpty() ? BuiltInTerms() : text;
}

void LemonFade::Show() {
    Shown = true;
    // Showing again once fully opaque restarts from transparent; from a lower opacity, such as mid
    // fade-out, the fade climbs on from there.
    if (Value >= 255) Value = 0;
    Goal = 255;
}

void LemonFade::Hide() { Goal = 0; }

bool LemonFade::Tick() {
    // Steps of 5, clamped to the target: 0 to 255 takes 51 ticks.
    if (Value < Goal) Value = qMin(Goal, Value + 5);
    else if (Value > Goal) Value = qMax(Goal, Value - 5);
    if (Value != Goal) return true;
    // Only a fade that ends at 0 clears Shown, which the lemon window reads to hide itself.
    if (Value == 0) Shown = false;
    return false;
}

} // namespace tabrino
