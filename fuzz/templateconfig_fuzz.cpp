// Reads arbitrary bytes as a template's config.txt: no input may crash; the name and description
// are single lines within their limits, free of control characters and direction marks; what is
// read writes out as a config.txt that reads back the same; and the name made into a file name
// is one plain name that stays in the workspace.
#include "services/templates/TemplateCatalog.h"
#include "services/templates/TemplateFiles.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

void CheckText(const QString& text, qsizetype limit) {
    if (text.size() > limit || text != text.trimmed()) std::abort();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate()) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate()) std::abort();
            ++i;
            continue;
        }
        if (c.isLowSurrogate()) std::abort();
        if (c.category() == QChar::Other_Control) std::abort();
        if (c.category() == QChar::Other_Format && c != QChar(0x200C) && c != QChar(0x200D))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tabrino;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const TTemplateConfig config = ReadTemplateConfig(bytes);
    CheckText(config.Name, NameLimit);
    CheckText(config.Description, DescriptionLimit);
    const TTemplateConfig again = ReadTemplateConfig(TemplateConfigBytes(config));
    if (again.Name != config.Name || again.Description != config.Description) std::abort();

    const QString file = TemplateFileName(config.Name, QStringLiteral("fallback"));
    if (file.isEmpty() || file.contains(u'/') || file.contains(u'\\') || file.startsWith(u'.') ||
        file.toUtf8().size() > 200)
        std::abort();
    CheckText(file, NameLimit);
    return 0;
}
