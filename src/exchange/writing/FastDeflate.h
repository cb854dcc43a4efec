#pragma once
// Faster deflating for the workbook writer. libxlsxwriter packs its parts through minizip's zip
// API at zlib's default level, which it offers no setting for; deflating a large sheet's XML
// that way takes half of an export. While a FastDeflateScope lives, the process's minizip zip
// members are deflated by ISA-L at its fastest level instead (about ten times faster, files
// about a fifth larger), and written to the archive as raw deflate data with their CRC and size:
// the archive is an ordinary zip that every reader opens. Outside a scope, minizip runs
// unchanged. A stretch of a member's bytes may also be deflated ahead, while it is made
// (DeflatedRun.h). See FastDeflate.cpp for the contract with minizip.
namespace tabrino {

class FastDeflateScope {
public:
    FastDeflateScope();
    ~FastDeflateScope();
    FastDeflateScope(const FastDeflateScope&) = delete;
    FastDeflateScope& operator=(const FastDeflateScope&) = delete;

    // How many members have been deflated by ISA-L in this process (for tests: proves the
    // interception is linked in and active).
    static int MembersDeflated();
    // Whether the process's calls to minizip's three functions reach this file's (the
    // executable exports them), so that a run deflated ahead finds its place.
    static bool Intercepting();
    // How many runs deflated ahead (DeflatedRun.h) have been put in their members.
    static int RunsPlaced();
};

} // namespace tabrino
