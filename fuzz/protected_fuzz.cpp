// The reader of protected documents: arbitrary bytes as the token of a protection line
// (ParseProtectionToken) and as the protected lines after it (ProtectedBodySource), with keys
// derived once. What is read must be all or nothing: a body either fails, or yields exactly the
// bytes that were sealed. The first input byte chooses the mode:
//   0..127   the input (after that byte) as the raw protected lines;
//   128..191 the input as plain bytes, sealed in chunks and read back, then with one byte of the
//            sealed text changed (at a place the next bytes choose), which must fail;
//   192..255 the input as a token, which reads as one of the three kinds and, when well formed,
//            writes back to the same text.
#include "engine/protection/ProtectedBody.h"

#include <cstddef>
#include <cstdint>

using namespace tabrino;

namespace {

struct Fixed {
    ProtectionToken Token;
    ProtectionKeys Keys;
    Fixed() {
        Token.Cost = MinProtectionCost;
        for (size_t i = 0; i < Token.Salt.size(); ++i)
            Token.Salt[i] = static_cast<unsigned char>(i * 7);
        Keys = *DeriveProtectionKeys(QStringLiteral("fuzz"), Token);
    }
};

const Fixed& Keys() {
    static const Fixed fixed;
    return fixed;
}

QByteArray ReadAll(DocumentSource& source, bool& failed) {
    QByteArray all;
    char buffer[4096];
    qint64 n;
    while ((n = source.Read(buffer, sizeof buffer)) > 0)
        all.append(buffer, n);
    failed = n < 0;
    return all;
}

// Seals `plain` with a fresh stream under the fixed keys; the token made goes to `token`.
QByteArray Seal(QByteArrayView plain, ProtectionToken& token) {
    auto writer = ProtectedWriter::StartWith(Keys().Keys, Keys().Token);
    writer->SetAssociated("head\r\n");
    QByteArray out;
    // In pieces, as the document writer hands lines over.
    for (qsizetype at = 0; at < plain.size(); at += 1000)
        writer->Add(plain.sliced(at, std::min<qsizetype>(1000, plain.size() - at)), out);
    writer->Finish(out);
    token = ParseProtectionToken(writer->Token()).Token;
    return out;
}

QByteArray Open(const QByteArray& sealed, const ProtectionToken& token, bool& failed) {
    ProtectedBodySource source(DocumentSource::FromBytes(sealed.sliced(sealed.size() / 2)),
                               sealed.first(sealed.size() / 2), Keys().Keys, token, "head\r\n");
    return ReadAll(source, failed);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const quint8 mode = data[0];
    const QByteArray input(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (mode < 128) {
        ProtectedBodySource source(DocumentSource::FromBytes(input), QByteArray(), Keys().Keys,
                                   Keys().Token, "head\r\n");
        bool failed = false;
        ReadAll(source, failed);
        // A stream made by anyone without the keys cannot be read: it always fails.
        if (!failed || !source.Damaged()) __builtin_trap();
    } else if (mode < 192) {
        ProtectionToken token;
        const QByteArray sealed = Seal(input, token);
        bool failed = false;
        if (Open(sealed, token, failed) != input || failed) __builtin_trap();
        if (input.size() >= 2) {
            QByteArray changed = sealed;
            const qsizetype at = (quint8(input[0]) << 8 | quint8(input[1])) % changed.size();
            changed[at] = changed[at] == 'A' ? 'B' : 'A';
            const QByteArray read = Open(changed, token, failed);
            // A change is found, and nothing of what was read differs from what was sealed.
            if (!failed || !input.startsWith(read)) __builtin_trap();
        }
    } else {
        const ParsedToken parsed = ParseProtectionToken(input);
        if (parsed.Kind == TokenKind::Strong && parsed.Token.Text() != input) __builtin_trap();
        if (parsed.Kind == TokenKind::Unknown && parsed.Why.isEmpty()) __builtin_trap();
    }
    return 0;
}
