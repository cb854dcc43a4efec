#pragma once
// The feedback mail and the screenshot file, as plain code the feedback window calls.
#include <QString>
#include <QUrl>

class QImage;

namespace tabrino {

// What the mail tells about the program and the system.
struct FeedbackInfo {
    QString Version;       // "0.42.0"
    QString ArraySize;     // lines " / " columns
    QString WordSize;      // the build's pointer size in bits
    QString OsName;
    QString OsBuild;
    QString OsDescription;
};
// The running program's values (the array size from the open document).
FeedbackInfo CurrentFeedbackInfo();

// The maker's support mailbox.
QString SupportAddress();

// "mailto:" + address + "?subject=" + the title and a thin space + "&body=" + the text and the
// information block. Every field is percent-encoded as UTF-8, so "&", "#", "?" or "%" typed by
// the user stay in their field; line breaks are CR LF.
QUrl FeedbackMailUrl(const QString& address, const QString& title, const QString& text,
                     const FeedbackInfo& info);
// The body the mail carries: the text, then the information block.
QString FeedbackBody(const QString& text, const FeedbackInfo& info);

// Saves `image` as a bitmap in `folder` under "ScreenShot.bmp", or "ScreenShot (2).bmp", ...
// when that name is taken: never over an existing file. The file is written under a temporary
// name, synced, and linked to its name only when whole. The saved path, or empty on failure
// (with the reason in `error`).
QString SaveScreenshot(const QImage& image, const QString& folder, QString* error = nullptr);

// The user's desktop folder (XDG_DESKTOP_DIR), created when missing.
QString EnsureDesktopFolder();

} // namespace tabrino
