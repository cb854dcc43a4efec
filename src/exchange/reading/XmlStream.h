#pragma once
// Streaming XML for the workbook's parts, over expat. Element and attribute names reach the
// handler without their namespace prefix ("x:c" as "c"); texts arrive as valid UTF-8 in pieces.
// Documents with a DOCTYPE are refused (no entity expansion of any kind), and malformed or
// truncated XML raises EExchangeError naming the part and the line.
#include "exchange/reading/ZipReader.h"

#include <QByteArray>
#include <QString>

#include <string_view>

namespace tabrino {

class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    // `attributes` alternates names and values and ends with a null pointer. A handler may throw;
    // parsing stops and the exception reaches the caller of ParseXml.
    virtual void Start(std::string_view name, const char** attributes) = 0;
    virtual void End(std::string_view name) = 0;
    virtual void Text(const char* /*text*/, int /*length*/) {}
};

// The value of the attribute whose local name is `name`, or null.
const char* XmlAttribute(const char** attributes, std::string_view name);
// The local part of a qualified name.
std::string_view LocalName(const char* name);

// Parses the archive member `member` as it is inflated.
void ParseXmlMember(ZipReader& zip, const QString& member, XmlHandler& handler);
// Parses a document held in memory; `what` names it in error messages.
void ParseXml(const QByteArray& bytes, const QString& what, XmlHandler& handler);

} // namespace tabrino
