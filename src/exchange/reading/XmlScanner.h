#pragma once
// A fast reader for the XML that workbooks really hold, giving an XmlHandler exactly the events
// expat gives it (see XmlStream.h), several times faster. It reads UTF-8 documents made of
// elements with attributes in any order and either quote, prefixed names, character data with
// the five predefined entities and character references, CDATA sections, and an XML
// declaration; it checks what makes such a document well-formed (names, matching end tags,
// unique attributes, valid characters and UTF-8, "]]>" outside CDATA, one root). Anything else
// (a document type, comments, processing instructions, other encodings, a byte-order mark,
// non-ASCII names, malformed XML) makes it decline, and the caller reads the part again with
// expat, which either reads it or reports the fault.
#include "exchange/reading/XmlStream.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tabrino {

class XmlScanner {
public:
    explicit XmlScanner(XmlHandler& handler) : Handler(handler) {}

    // Reads the next piece of the document; `headroom` writable bytes precede `data`. False
    // when the scanner declines (the handler may have had some events).
    bool Feed(char* data, std::size_t size, std::size_t headroom);
    // Ends the document; false when the scanner declines, also for an unfinished document.
    bool Finish();

private:
    struct Decline {};

    XmlHandler& Handler;
    std::string Carry;  // the start of a construct that the last piece cut
    std::string Joined; // Carry and a piece, when the piece has too little headroom
    std::string Names;  // the open elements' names back to back
    std::vector<std::uint32_t> NameEnds;
    std::vector<std::uint32_t> LocalStarts; // where each open element's local name starts
    struct Attribute {
        char* Name = nullptr;
        char* NameEnd = nullptr;
        char* Value = nullptr; // in place, or null when normalized into Scratch
        char* ValueEnd = nullptr;
        size_t ScratchAt = 0;
    };
    std::vector<Attribute> Found; // the current start tag's attributes
    std::string Scratch;          // attribute values that normalizing changed, NUL-terminated
    std::vector<const char*> Attributes;
    std::string Decoded; // a reference's character
    bool AtStart = true;     // nothing read yet: the XML declaration may come
    bool RootClosed = false; // the root element has ended
    bool Declined = false;

    // Reads [begin, end); keeps a construct that `end` cuts in Carry (unless `final`).
    void Scan(char* begin, char* end, bool final);
    char* Content(char* p, char* end, bool final);
    // Each reads one construct at p and returns the position after it, or null when `end`
    // cuts it.
    char* Markup(char* p, char* end);
    char* StartTag(char* p, char* end);
    char* EndTag(char* p, char* end);
    char* Cdata(char* p, char* end);
    char* Declaration(char* p, char* end);
    // Appends the attribute value [p, end) normalized as XML prescribes.
    void AttributeValue(const char* p, const char* end);
    void EmitText(const char* p, const char* end);
};

// Reads the archive member with the scanner; false when the scanner declined.
bool ScanXmlMember(ZipReader& zip, const QString& member, XmlHandler& handler);
// Reads a document held in memory in pieces of `piece` bytes (tests and the fuzz target use
// small pieces to cut constructs anywhere); false when the scanner declined.
bool ScanXml(const QByteArray& bytes, XmlHandler& handler, std::size_t piece);

} // namespace tabrino
