// Arbitrary bytes as the version file's body: reduced and parsed as the update check does. A
// version that is read must print back to the same numbers, and the reduced text holds none of
// the characters the reduction removes.
#include "services/update/UpdateState.h"
#include "services/update/VersionText.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tabrino;
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString reduced = ReduceVersionAnswer(body);
    if (reduced.contains(u'<') || reduced.contains(u'>') || reduced.contains(u'/')) std::abort();
    if (const auto version = GetVersionSet(reduced)) {
        if (version->Major < 0 || version->Minor < 0 || version->Patch < 0) std::abort();
        QString printed = VersionSetToString(*version);
        printed.chop(1); // the closing dot
        if (GetVersionSet(printed) != version) std::abort();
    }
    UpdateStatus status;
    status.Begin();
    status.Receive(body);
    if (status.UpdateState != usUpToDate && status.UpdateState != usNewer && status.UpdateState != usFailed)
        std::abort();
    return 0;
}
