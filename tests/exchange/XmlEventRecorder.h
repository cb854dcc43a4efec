#pragma once
// Writes the events an XML reader gives as one text, so that two readers of the same document
// can be compared: "<name a=[value]>", "|text" and "</name>". Adjacent texts are joined, as
// handlers join them. Shared by the scanner's tests and its differential fuzz target.
#include "exchange/reading/XmlStream.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tabrino::test {

class XmlEventRecorder final : public XmlHandler {
public:
    std::string Events;
    void Start(std::string_view name, const char** a) override {
        Events += '<';
        Events += name;
        for (; a && a[0]; a += 2)
            Events.append(" ").append(a[0]).append("=[").append(a[1]).append("]");
        Events += '>';
        InText = false;
    }
    void End(std::string_view name) override {
        Events.append("</").append(name).append(">");
        InText = false;
    }
    void Text(const char* text, int length) override {
        if (!InText) Events += '|';
        Events.append(text, std::size_t(length));
        InText = true;
    }

private:
    bool InText = false;
};

} // namespace tabrino::test
