/*
 * Parses XML with expat and hands the events to an XmlHandler, with element names reduced to their
 * local part. Parser owns the expat parser and a Session, which it registers as expat's user data.
 * The callbacks forward to the handler, and if the handler throws they store the exception in the
 * Session and stop the parser instead of letting it pass through expat. When XML_Parse fails,
 * Raise throws again the handler's exception, or reports a document type, or reports expat's error
 * with its line.
 */
#include "exchange/reading/XmlStream.h"

#include <expat.h>

#include <cstring>
#include <exception>
#include <limits>

namespace tabrino {

namespace {

// The state shared with expat's callbacks. Exceptions never cross expat's C frames: a callback
// keeps the first one, stops the parser, and Run raises it again.
struct Session {
    XML_Parser Parser = nullptr;
    XmlHandler* Handler = nullptr;
    std::exception_ptr Failure;
    // Set when a document type declaration starts, so that Raise can say why the part was refused.
    bool Doctype = false;

    // XML_FALSE stops without the option to resume, so the pending XML_Parse returns an error
    // status and Feed calls Raise.
    void Stop() { XML_StopParser(Parser, XML_FALSE); }
};

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto* s = static_cast<Session*>(data);
    try {
        s->Handler->Start(LocalName(name), attributes);
    } catch (...) {
        s->Failure = std::current_exception();
        s->Stop();
    }
}

void XMLCALL OnEnd(void* data, const XML_Char* name) {
    auto* s = static_cast<Session*>(data);
    try {
        s->Handler->End(LocalName(name));
    } catch (...) {
        s->Failure = std::current_exception();
        s->Stop();
    }
}

void XMLCALL OnText(void* data, const XML_Char* text, int length) {
    auto* s = static_cast<Session*>(data);
    try {
        s->Handler->Text(text, length);
    } catch (...) {
        s->Failure = std::current_exception();
        s->Stop();
    }
}

// The parser is stopped as soon as a document type declaration starts, before any of its
// declarations are read.
void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    auto* s = static_cast<Session*>(data);
    s->Doctype = true;
    s->Stop();
}

class Parser {
public:
    Parser(const QString& what, XmlHandler& handler) : What(what) {
        // The parser reads the input as UTF-8.
        S.Parser = XML_ParserCreate("UTF-8");
        if (!S.Parser) throw std::bad_alloc();
        S.Handler = &handler;
        XML_SetUserData(S.Parser, &S);
        XML_SetElementHandler(S.Parser, OnStart, OnEnd);
        XML_SetCharacterDataHandler(S.Parser, OnText);
        XML_SetStartDoctypeDeclHandler(S.Parser, OnDoctype);
    }
    ~Parser() { XML_ParserFree(S.Parser); }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // Feeds one piece; the last call has `final` set.
    void Feed(const char* data, std::size_t size, bool final) {
        // XML_Parse takes an int length, so each call gets at most 1 GiB, and `final` goes only
        // with the last slice. A final call with size 0 still makes one call with `final` set.
        while (size > 0 || final) {
            const std::size_t piece = std::min<std::size_t>(size, 1 << 30);
            const XML_Status status = XML_Parse(S.Parser, data, int(piece), final && piece == size);
            if (status != XML_STATUS_OK) Raise();
            data += piece;
            size -= piece;
            // Without this, a final call would loop forever, since `final` keeps the loop
            // condition true.
            if (size == 0) break;
        }
    }

private:
    Session S;
    QString What;

    [[noreturn]] void Raise() {
        // A stored handler exception comes first, because the handler stopped the parser itself
        // and expat's error code would only describe the stop.
        if (S.Failure) std::rethrow_exception(S.Failure);
        if (S.Doctype)
            throw EExchangeError(
                QStringLiteral("%1 declares a document type, which a workbook never does").arg(What));
        throw EExchangeError(QStringLiteral("%1 is damaged: %2 at line %3")
                                 .arg(What,
                                      QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(S.Parser))))
                                 .arg(XML_GetCurrentLineNumber(S.Parser)));
    }
};

} // namespace

// Cuts at the last colon: "a:b:c" gives "c".
std::string_view LocalName(const char* name) {
    const char* colon = std::strrchr(name, ':');
    return colon ? std::string_view(colon + 1) : std::string_view(name);
}

const char* XmlAttribute(const char** attributes, std::string_view name) {
    // A null `attributes` array is accepted and finds nothing.
    for (const char** a = attributes; a && a[0]; a += 2)
        if (LocalName(a[0]) == name) return a[1];
    return nullptr;
}

void ParseXmlMember(ZipReader& zip, const QString& member, XmlHandler& handler) {
    Parser parser(member, handler);
    zip.Read(member, [&parser](const char* data, std::size_t size) {
        parser.Feed(data, size, false);
        return true;
    });
    // The empty final call makes expat report a document that ends early.
    parser.Feed(nullptr, 0, true);
}

void ParseXml(const QByteArray& bytes, const QString& what, XmlHandler& handler) {
    Parser parser(what, handler);
    parser.Feed(bytes.constData(), size_t(bytes.size()), true);
}

} // namespace tabrino
