// Writing a document file: the ten header lines, then one line per grid line with a separator
// after every cell. The file is streamed (DocumentOutput) into a temporary file that replaces the
// target only when everything was written and synced (QSaveFile), so a failed or interrupted save
// never leaves a half-written document. The writer reads an image of the document
// (DocumentImage), never the live document, so it can run on another thread.
#include "base/FileWrites.h"
#include "engine/file/DocumentCipher.h"
#include "engine/file/DocumentImage.h"
#include "engine/file/DocumentFile.h"
#include "engine/protection/DocumentProtection.h"
#include "engine/bytes/DocumentOutput.h"
#include "engine/file/GridLineWriter.h"
#include "engine/grid/ColorText.h"
#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <charconv>

#include <fcntl.h>
#include <unistd.h>

namespace tabrino {

namespace {

using namespace docfile;

class DocumentWriter {
public:
    // `protector`: the protection the lines after the second go through; without one an
    // encrypted document is written with the older cipher.
    DocumentWriter(const DocumentImage& image, DocumentOutput& out,
                   const std::function<void(TWriteStep)>& step, bool oneThread,
                   ProtectedWriter* protector)
        : d(image), Out(out), Step(step), OneThread(oneThread), Protector(protector) {
        Encrypted = d.EncryptionEnabled;
        Key = DocumentKey(d.DocumentPassword);
    }

    void Write() {
        Out.Append("\xEF\xBB\xBF");
        const QStringList header = HeaderLines();
        if (Protector)
            Protector->SetAssociated(header[0].toUtf8() + "\r\n" + header[1].toUtf8() + "\r\n");
        for (qsizetype i = 0; i < header.size(); ++i)
            PutLine(header[i].toUtf8(), i >= 2);
        // The titles line names every column: streamed, it costs no memory per column.
        if (Encrypted) {
            Plain.Clear();
            AppendTopBox(Plain);
            PutLine(Plain.View(), true);
        } else {
            AppendTopBox(Out);
            Out.Append("\r\n");
        }
        PutLine(StartLine.toString().toUtf8(), true);
        if (Step) Step(TWriteStep::Header);
        const int columns = d.ArraySize.X;
        if (Encrypted) {
            GridLineWriter lines(d.Grid);
            for (int y = 0; y < d.ArraySize.Y; ++y) {
                if ((y & 1023) == 0 && Out.HasFailed()) break;
                Plain.Clear();
                lines.AppendLine(y, columns, Plain);
                PutLine(Plain.View(), true);
            }
        } else {
            WriteGridLines(d.Grid, d.ArraySize.Y, columns, Out, OneThread);
        }
        if (Protector) {
            Protector->Finish(Sealed);
            Out.Append(Sealed);
        }
        Out.Finish();
        if (Step) Step(TWriteStep::Lines);
    }

private:
    const DocumentImage& d;
    DocumentOutput& Out;
    const std::function<void(TWriteStep)>& Step;
    bool OneThread = false;
    ProtectedWriter* Protector;
    bool Encrypted = false;
    qint32 Key = 1;
    LineBuffer Plain;
    QByteArray Sealed;

    void PutLine(QByteArrayView line, bool enciphered) {
        if (enciphered && Protector) {
            Protector->Add(line, Sealed);
            Protector->Add("\r\n", Sealed);
            if (!Sealed.isEmpty()) {
                Out.Append(Sealed);
                Sealed.clear();
            }
            return;
        }
        if (enciphered && Encrypted) {
            QByteArray hex;
            EncipherBytes(line, Key, hex);
            Out.Append(hex);
        } else {
            Out.Append(line);
        }
        Out.Append("\r\n");
    }

    QStringList HeaderLines() const {
        const TGridSettings& g = d.GridSettings;
        const TColorSettings& c = g.Colors;
        QStringList lines;
        lines.append(HeaderLine.toString());
        // The token of the protection in use. A document saved without encryption carries the
        // older check token of the empty password: readers ask nothing for it, and the password
        // the document may still hold is not given away by a token that can be tried quickly.
        const QString token =
            Protector ? QString::fromLatin1(Protector->Token())
                      : EncipherText(CheckText.toString(),
                                     DocumentKey(d.EncryptionEnabled ? d.DocumentPassword
                                                                     : QString()));
        lines.append(QLatin1StringView("IsEncrypted: ") + BoolText(d.EncryptionEnabled) + u' ' +
                     token + QLatin1StringView(" SH:") + QString::number(d.EncryptionMaxSha));
        lines.append(QStringLiteral("ArraySize: X$%1 Y$%2").arg(d.ArraySize.Y).arg(d.ArraySize.X));
        lines.append(
            QStringLiteral("Colon Prefrences: X$%1 Y$%2").arg(g.Sheet.Colons).arg(g.Sheet.Lines));
        lines.append(QStringLiteral("Doc-Engine: 1.0"));
        lines.append(QLatin1StringView("Image-Settings: ENB:") + BoolText(d.PictureEnabled) +
                     QLatin1StringView("PTH:") + CleanHeaderText(d.PicturePath));
        QString colors = QStringLiteral("Color-Settings: ");
        for (TColor color :
             {c.Text, c.InfoText, c.Lines, c.TopBox, c.BackGround, c.LineHigh, c.CellHigh})
            colors += u'[' + ColorToString(color) + u']';
        lines.append(colors);
        lines.append(QLatin1StringView("Grid-Settings: ") +
                     QStringList{BoolText(g.Font.InfoTextBold), CleanHeaderText(g.Font.FontName),
                                 BoolText(g.Sheet.EnableTopInfoBox),
                                 BoolText(g.Sheet.EnableNumberBoxLines),
                                 BoolText(d.CellHoverHighlight), BoolText(d.LineHighlight),
                                 QString::number(d.HoverOpacity)}
                         .join(u','));
        return lines;
    }

    // "TopBox: " and, for every column j, j + "<|=" + its title, then the column count + "<|=".
    template <typename Sink> void AppendTopBox(Sink& sink) const {
        const int columns = d.ArraySize.X;
        const auto& titles = d.ColumnTitles.Stored();
        auto title = titles.begin();
        sink.Append("TopBox: ");
        char number[16];
        for (int j = 0; j <= columns; ++j) {
            const auto digits = std::to_chars(number, number + sizeof number, j).ptr - number;
            sink.Append(QByteArrayView(number, digits));
            sink.Append("<|=");
            while (title != titles.end() && title->first < j)
                ++title;
            if (j < columns && title != titles.end() && title->first == j)
                sink.Append(CleanTitle(title->second, j, columns).toUtf8());
        }
    }
};

// The system's reason for the last failed save (Mgr::WriteFailureReason).
QString lastWriteFailure;

} // namespace

DocumentImage TakeDocumentImage(const Document& d) {
    DocumentImage image;
    image.ArraySize = d.ArraySize;
    image.Grid = d.Cells.Snapshot();
    image.ColumnTitles = d.ColumnTitles;
    image.GridSettings = d.GridSettings;
    image.EncryptionEnabled = d.EncryptionEnabled;
    image.DocumentPassword = d.DocumentPassword;
    image.EncryptionMaxSha = d.EncryptionMaxSha;
    image.LegacyProtection = d.LegacyProtection;
    image.Cost = {Mgr::Options().ProtectionOps, Mgr::Options().ProtectionMemoryKiB};
    image.PictureEnabled = d.PictureEnabled;
    image.PicturePath = d.PicturePath;
    image.CellHoverHighlight = d.CellHoverHighlight;
    image.LineHighlight = d.LineHighlight;
    image.HoverOpacity = d.HoverOpacity;
    image.Path = d.CurrentDocument;
    image.Revision = d.Revision;
    return image;
}

TImageWriteResult WriteDocumentImage(const DocumentImage& image, const QString& target,
                                     const std::function<void(TWriteStep)>& step, TWriteMode mode,
                                     ProtectedWriter* protector) {
    // A protected document is never written with a weaker cipher: without a protection handed
    // in, its key is derived here, on the writing thread (a new salt at every save).
    std::unique_ptr<ProtectedWriter> own;
    if (!protector && image.EncryptionEnabled && !image.LegacyProtection) {
        own = ProtectedWriter::StartHere(image.DocumentPassword, image.Cost);
        if (!own) return {false, NOTICES(ntProtectionNoMemory)};
        protector = own.get();
    }
    QSaveFile file(target);
    bool written = file.open(QIODevice::WriteOnly);
    int failure = 0;
    if (written) {
        if (step) step(TWriteStep::Opened);
        // Written straight to the file's descriptor, past QSaveFile's buffer, which stays empty;
        // QSaveFile syncs the file and renames it into place on commit.
        DocumentOutput out(file.handle());
        DocumentWriter(image, out, step, mode == TWriteMode::Background, protector).Write();
        failure = out.FailureCode();
        if (failure) file.cancelWriting();
        written = failure == 0 && file.commit();
    }
    if (!written) return {false, failure ? qt_error_string(failure) : file.errorString()};
    if (step) step(TWriteStep::Committed);
    // The rename is only durable once the folder is synced too: a power loss right after a
    // save must not bring back the old file.
    SyncFolder(QFileInfo(target).absolutePath());
    if (step) step(TWriteStep::FolderSynced);
    return {true, {}};
}

QString Mgr::WriteFailureReason() {
    return lastWriteFailure;
}

bool Mgr::WriteSaveData(const QString& location, bool ignoreoverwrite) {
    lastWriteFailure.clear();
    QString target = location;
    const QFileInfo info(location);
    if (info.exists() && !ignoreoverwrite) {
        if (cbdialog(DIALOGS(94), DIALOGS(95), ctQuestion, Buttons(mbYes, mbNo)) == mrYes) {
            // The old file is replaced by the rename at the end, not deleted first, so that a
            // failed write keeps it. What deleting would have found is reported here.
            if (!info.isFile() || !QFileInfo(info.absolutePath()).isWritable()) {
                QString text = DIALOGS(97);
                text.replace(QLatin1StringView("#13"), QLatin1StringView("\n"));
                cbdialog(DIALOGS(96), text.arg(location), ctError, Buttons(mbOK));
            }
        } else {
            target += QLatin1StringView(" (1)");
        }
    }

    const QFileInfo targetInfo(target);
    if (targetInfo.exists() && !(targetInfo.permissions() & QFileDevice::WriteOwner)) {
        const QString text = DIALOGS(165);
        if (cbdialog(text, text + QLatin1StringView(" E03"), ctWarning, Buttons(mbOK, mbIgnore)) !=
            mrIgnore)
            return false;
    }

    // The key of a protected document is derived before anything is written, away from the
    // user-interface thread (a new salt at every save).
    const DocumentImage image = TakeDocumentImage(Doc());
    std::unique_ptr<ProtectedWriter> protector;
    if (image.EncryptionEnabled && !image.LegacyProtection) {
        protector = ProtectedWriter::Start(image.DocumentPassword, image.Cost);
        if (!protector) {
            lastWriteFailure = NOTICES(ntProtectionNoMemory);
            cbdialog(NOTICES(ntProtectedCaption), lastWriteFailure, ctError, Buttons(mbOK));
            return false;
        }
    }

    const TImageWriteResult result =
        WriteDocumentImage(image, target, {}, TWriteMode::Waited, protector.get());
    if (!result.Written) {
        lastWriteFailure = result.Reason;
        cbdialog(DIALOGS(98), DIALOGS(99) + QLatin1StringView(" E03"), ctError, Buttons(mbOK));
        return false;
    }
    return true;
}

} // namespace tabrino
