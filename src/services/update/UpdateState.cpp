/*
 * Applies a fetched body to the status and maps each state to its DIALOGS entry.
 */
#include "services/update/UpdateState.h"

namespace tabrino {

void UpdateStatus::Receive(const QByteArray& body) {
    const auto version = GetVersionSet(ReduceVersionAnswer(body));
    if (!version || (version->Major == 0 && version->Minor == 0)) {
        Fail();
        return;
    }
    ServerVersion = *version;
    // IsNewer is strict, so an equal server version counts as up to date.
    UpdateState = IsNewer(LocalVersion, ServerVersion) ? usNewer : usUpToDate;
}

int UpdateStatus::StatusTextEntry(TUpdateState state) {
    switch (state) {
    case usNotChecked: return 128;
    case usUpToDate: return 129;
    case usNewer: return 130;
    case usFailed: return 143;
    case usChecking: return 144;
    }
    // Reached only for a value outside the enum, which then shows the not-checked text.
    return 128;
}

} // namespace tabrino
