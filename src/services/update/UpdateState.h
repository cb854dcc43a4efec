#pragma once
// What the update window shows: the local and the server version and the state of the check.
// A plain state machine; the window and the network client drive it.
#include "services/update/VersionText.h"

namespace tabrino {

enum TUpdateState {
    usNotChecked = 0, // "Press below to check if you are up to date"
    usUpToDate = 1,   // "You are up to date. That's Great!"
    usNewer = 2,      // "New version avalabile!"
    usFailed = 3,     // "We could not connect to the server"
    usChecking = 4,   // "Connecting to the update server"
};

class UpdateStatus {
public:
    explicit UpdateStatus(const VersionSet& local = *GetVersionSet(QString::fromLatin1(ProgramVersionText)))
        : LocalVersion(local) {}

    void Begin() { UpdateState = usChecking; }
    // The version file's body arrived: reduced, parsed and compared. A body that is not a
    // version, or that names version 0.0.x (no release has it; a server that says so is broken),
    // ends the check as failed; the server version keeps the last good value.
    void Receive(const QByteArray& body);
    void Fail() { UpdateState = usFailed; }

    // The DIALOGS entry of the state's status text.
    static int StatusTextEntry(TUpdateState state);

    VersionSet LocalVersion;
    VersionSet ServerVersion; // 0.0.0 until a version has been read
    TUpdateState UpdateState = usNotChecked;
};

} // namespace tabrino
