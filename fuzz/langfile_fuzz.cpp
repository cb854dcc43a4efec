// Arbitrary bytes as a language file "locales.langxm" and as "langset.ini". A file that reads is
// written back, and what was written must read back as the same tree and write the same bytes.
#include "services/languages/format/LangStructure.h"
#include "services/languages/format/LanguageList.h"

#include <cstdint>
#include <cstdlib>

using namespace tabrino;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    const QString id = LanguageSettingFromBytes(bytes);
    if (id.contains(u'\n') || id.contains(u'\r') || id != id.trimmed()) std::abort();

    TLangStructure read;
    if (!read.LoadFromBytes(bytes)) return 0;
    const QByteArray written = read.ToBytes();
    // Items without a marker are written with one, which can make the file longer.
    if (written.size() > TLangStructure::MaxFileSize) return 0;
    TLangStructure again;
    if (!again.LoadFromBytes(written)) std::abort();
    if (again.LanguageLocale != read.LanguageLocale || !again.SameTree(read)) std::abort();
    if (again.ToBytes() != written) std::abort();
    return 0;
}
