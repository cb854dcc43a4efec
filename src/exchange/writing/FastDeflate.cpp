// The contract with minizip (libminizip.so, which Debian's libxlsxwriter links dynamically):
//
// This file defines three of minizip's functions in the executable, so that the dynamic linker
// binds libxlsxwriter's calls to them here first (symbols of the executable come before those of
// the libraries it loads). Each one forwards to minizip's own function, found with
// dlsym(RTLD_NEXT), with its arguments unchanged, unless a FastDeflateScope is alive and the
// member is an ordinary deflated one (method Z_DEFLATED, not raw, no password). For those:
//
// - zipOpenNewFileInZip4_64 opens the member in minizip's raw mode with level 1 (so the header
//   says "fastest"), and keeps an ISA-L deflate stream for the archive;
// - zipWriteInFileInZip deflates the bytes with ISA-L, updates the CRC-32 and the size, and hands
//   the deflated bytes to minizip's zipWriteInFileInZip, which stores them as they are;
// - zipCloseFileInZip ends the deflate stream, writes its last bytes and closes the member with
//   zipCloseFileInZipRaw64 and the CRC-32 and size of the uncompressed data.
//
// These are minizip's documented raw-mode calls: the member holds a complete deflate stream
// with the right CRC and sizes, which any zip reader inflates. Nothing else of minizip is
// touched, and only members opened while a scope lives are changed.
//
// A member opened while a DeflatedRun waits (its marker has been read back) looks for the
// marker in its bytes. Where it is, the bytes before it end with a full flush (byte-aligned,
// no reference to them from later blocks), the run's deflated stretch follows as it is (made
// the same way), and a new deflate stream continues with the bytes after the marker; the CRC-32
// is that of the bytes before, the run's and the bytes after, combined, and the size their sum:
// a single deflate stream of the member's data with the run's bytes in place of the marker.
#include "exchange/writing/FastDeflate.h"

#include "exchange/writing/DeflatedRun.h"
#include "exchange/writing/Level1Deflate.h"

#include <isa-l/crc.h>
#include <zip.h>
#include <zlib.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace {

using OpenFn = int (*)(zipFile, const char*, const zip_fileinfo*, const void*, uInt, const void*, uInt,
                       const char*, int, int, int, int, int, int, const char*, uLong, uLong, uLong, int);
using WriteFn = int (*)(zipFile, const void*, unsigned);
using CloseFn = int (*)(zipFile);

// minizip's own function of that name.
template <class Fn>
Fn Real(const char* name) {
    void* f = dlsym(RTLD_NEXT, name);
    if (!f) {
        std::fprintf(stderr, "tabrino: minizip's %s is missing\n", name);
        std::abort();
    }
    return reinterpret_cast<Fn>(f);
}

OpenFn RealOpen() {
    static const OpenFn f = Real<OpenFn>("zipOpenNewFileInZip4_64");
    return f;
}
WriteFn RealWrite() {
    static const WriteFn f = Real<WriteFn>("zipWriteInFileInZip");
    return f;
}
CloseFn RealClose() {
    static const CloseFn f = Real<CloseFn>("zipCloseFileInZip");
    return f;
}

std::atomic<int> Placed{0};

struct Member {
    tabrino::Level1Deflate Stream;
    std::uint32_t Crc = 0;
    std::uint64_t Size = 0;
    tabrino::DeflatedRun* Run = nullptr; // waiting for its marker in this member's bytes
    std::string Held;                    // bytes that may begin the marker

    using Then = tabrino::Level1Deflate::Then;

    // Deflates `size` bytes of the member's data (then byte-aligns with a full flush, or ends
    // the stream) and writes what comes out.
    int Deflate(zipFile file, const std::uint8_t* data, std::size_t size, Then then) {
        Crc = crc32_gzip_refl(Crc, data, size);
        Size += size;
        int e = ZIP_OK;
        const bool ok = Stream.Deflate(data, size, then, [&](const std::uint8_t* out, std::size_t n) {
            return (e = RealWrite()(file, out, unsigned(n))) == ZIP_OK;
        });
        return ok ? ZIP_OK : e != ZIP_OK ? e : ZIP_INTERNALERROR;
    }

    int Write(zipFile file, const std::uint8_t* data, std::size_t size) {
        if (!Run) return Deflate(file, data, size, Then::More);
        Held.append(reinterpret_cast<const char*>(data), size);
        const std::string_view marker = Run->Marker();
        const std::size_t at = Held.find(marker);
        const auto* held = reinterpret_cast<const std::uint8_t*>(Held.data());
        if (at == std::string::npos) {
            // Keep the bytes that could begin the marker.
            const std::size_t keep = std::min(Held.size(), marker.size() - 1);
            const int e = Deflate(file, held, Held.size() - keep, Then::More);
            Held.erase(0, Held.size() - keep);
            return e;
        }
        int e = Deflate(file, held, at, Then::Flush);
        if (e != ZIP_OK) return e;
        e = Run->Place([&](const void* piece, unsigned n) { return RealWrite()(file, piece, n); });
        if (e != ZIP_OK) return e < 0 ? ZIP_INTERNALERROR : e;
        Crc = std::uint32_t(crc32_combine64(Crc, Run->Crc(), z_off64_t(Run->Size())));
        Size += Run->Size();
        Run = nullptr;
        ++Placed;
        Stream.Restart(); // the bytes after the run begin a new stream
        const std::string after = Held.substr(at + marker.size());
        Held.clear();
        return Deflate(file, reinterpret_cast<const std::uint8_t*>(after.data()), after.size(), Then::More);
    }

    int End(zipFile file) {
        const int e = Deflate(file, reinterpret_cast<const std::uint8_t*>(Held.data()), Held.size(), Then::End);
        Held.clear();
        // Not this member's: the run waits for the next one.
        if (Run) tabrino::DeflatedRun::GiveBack(std::exchange(Run, nullptr));
        return e;
    }
};

std::mutex Lock;
int Scopes = 0;
std::map<zipFile, std::unique_ptr<Member>> Members;
std::atomic<int> Deflated{0};

Member* Find(zipFile file) {
    const std::lock_guard guard(Lock);
    const auto found = Members.find(file);
    return found == Members.end() ? nullptr : found->second.get();
}

} // namespace

namespace tabrino {

FastDeflateScope::FastDeflateScope() {
    const std::lock_guard guard(Lock);
    ++Scopes;
}

FastDeflateScope::~FastDeflateScope() {
    const std::lock_guard guard(Lock);
    --Scopes;
}

int FastDeflateScope::MembersDeflated() {
    return Deflated.load();
}

bool FastDeflateScope::Intercepting() {
    return dlsym(RTLD_DEFAULT, "zipOpenNewFileInZip4_64") == reinterpret_cast<void*>(&zipOpenNewFileInZip4_64) &&
           dlsym(RTLD_DEFAULT, "zipWriteInFileInZip") == reinterpret_cast<void*>(&zipWriteInFileInZip) &&
           dlsym(RTLD_DEFAULT, "zipCloseFileInZip") == reinterpret_cast<void*>(&zipCloseFileInZip);
}

int FastDeflateScope::RunsPlaced() {
    return Placed.load();
}

} // namespace tabrino

extern "C" {

int zipOpenNewFileInZip4_64(zipFile file, const char* filename, const zip_fileinfo* zipfi,
                            const void* extrafield_local, uInt size_extrafield_local,
                            const void* extrafield_global, uInt size_extrafield_global,
                            const char* comment, int method, int level, int raw, int windowBits,
                            int memLevel, int strategy, const char* password, uLong crcForCrypting,
                            uLong versionMadeBy, uLong flagBase, int zip64) {
    bool fast = false;
    {
        const std::lock_guard guard(Lock);
        fast = Scopes > 0 && method == Z_DEFLATED && raw == 0 && password == nullptr;
        Members.erase(file);
    }
    if (!fast)
        return RealOpen()(file, filename, zipfi, extrafield_local, size_extrafield_local,
                          extrafield_global, size_extrafield_global, comment, method, level, raw,
                          windowBits, memLevel, strategy, password, crcForCrypting, versionMadeBy,
                          flagBase, zip64);
    const int e = RealOpen()(file, filename, zipfi, extrafield_local, size_extrafield_local,
                             extrafield_global, size_extrafield_global, comment, Z_DEFLATED, 1, 1,
                             windowBits, memLevel, strategy, nullptr, crcForCrypting, versionMadeBy,
                             flagBase, zip64);
    if (e == ZIP_OK) {
        auto member = std::make_unique<Member>();
        member->Run = tabrino::DeflatedRun::TakeWaiting();
        const std::lock_guard guard(Lock);
        Members[file] = std::move(member);
    }
    return e;
}

int zipWriteInFileInZip(zipFile file, const void* buf, unsigned len) {
    Member* m = Find(file);
    if (!m) return RealWrite()(file, buf, len);
    return m->Write(file, static_cast<const std::uint8_t*>(buf), len);
}

int zipCloseFileInZip(zipFile file) {
    std::unique_ptr<Member> m;
    {
        const std::lock_guard guard(Lock);
        const auto found = Members.find(file);
        if (found != Members.end()) {
            m = std::move(found->second);
            Members.erase(found);
        }
    }
    if (!m) return RealClose()(file);
    const int e = m->End(file);
    const int closed = zipCloseFileInZipRaw64(file, m->Size, m->Crc);
    if (e != ZIP_OK) return e;
    if (closed == ZIP_OK) ++Deflated;
    return closed;
}

} // extern "C"
