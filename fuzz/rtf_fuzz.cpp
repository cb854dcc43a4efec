// Arbitrary bytes as a help topic's rich text (first byte: the nesting limit). The reader must
// stay within its limits and never make text out of nothing: every character it gives comes
// from at least one byte of the input. Whatever it reads also builds a QTextDocument.
#include "services/help/RtfDocument.h"
#include "services/help/RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tabrino;
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "rtf_fuzz";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    Q_UNUSED(app);
    if (size == 0) return 0;
    RtfLimits limits;
    limits.MaxDepth = 1 + data[0] % 80;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    QString error;
    const auto text = ReadRtf(bytes, &error, limits);
    if (!text) {
        if (error.isEmpty()) std::abort();
        return 0;
    }
    const QString plain = text->PlainText();
    if (plain.size() > bytes.size()) std::abort();
    QTextDocument document;
    FillTextDocument(document, *text, {QFont(), Qt::black, Qt::white});
    if (document.toPlainText().size() > bytes.size() + 1) std::abort();
    return 0;
}
