/*
 * Opens a zip archive that is held in memory, through minizip, using I/O callbacks that read from
 * a ZipMemory block. The constructor walks the central directory once and records each member's
 * directory offset under a key that ignores case, slash style and leading slashes. Read returns to
 * that entry, refuses encrypted members, asks minizip where the compressed data starts, checks
 * that it lies inside the block, and hands the data to InflateMember. ReadAll collects a member
 * into one array up to a limit.
 */
#include "exchange/reading/ZipReader.h"

#include "exchange/reading/MemberInflater.h"

#include <unzip.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace tabrino {

// minizip reads through the callbacks below from this memory block instead of a file.
struct ZipMemory {
    const char* Data;
    std::int64_t Size;
    std::int64_t At = 0;
};

namespace {

using Memory = ZipMemory;

// Write mode is refused. The block itself is returned as the stream, which the other callbacks
// cast back to a Memory.
voidpf ZCALLBACK OpenMemory(voidpf opaque, const void*, int mode) {
    if (mode & ZLIB_FILEFUNC_MODE_WRITE) return nullptr;
    auto* m = static_cast<Memory*>(opaque);
    m->At = 0;
    return m;
}

// Copies at most what is left: with Size 100, At 90 and size 64 it returns 10, and once At reaches
// Size it returns 0.
uLong ZCALLBACK ReadMemory(voidpf, voidpf stream, void* buf, uLong size) {
    auto* m = static_cast<Memory*>(stream);
    const std::int64_t n = std::clamp<std::int64_t>(m->Size - m->At, 0, std::int64_t(size));
    if (n > 0) std::memcpy(buf, m->Data + m->At, size_t(n));
    m->At += n;
    return uLong(n);
}

uLong ZCALLBACK WriteMemory(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T ZCALLBACK TellMemory(voidpf, voidpf stream) {
    return ZPOS64_T(static_cast<Memory*>(stream)->At);
}

// The unsigned offset is checked against Size before it is converted, so the conversion cannot
// produce a negative value. With Size 1000, At 900, SEEK_CUR and offset 200, the target 1100 is
// refused.
long ZCALLBACK SeekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* m = static_cast<Memory*>(stream);
    std::int64_t base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = m->At;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = m->Size;
    else if (origin != ZLIB_FILEFUNC_SEEK_SET)
        return -1;
    if (offset > ZPOS64_T(m->Size)) return -1;
    const std::int64_t to = base + std::int64_t(offset);
    if (to < 0 || to > m->Size) return -1;
    m->At = to;
    return 0;
}

int ZCALLBACK CloseMemory(voidpf, voidpf) {
    return 0;
}

int ZCALLBACK ErrorMemory(voidpf, voidpf) {
    return 0;
}

// For example "\\xl\\Workbook.xml" becomes "xl/workbook.xml".
QString MemberKey(QString name) {
    name.replace(u'\\', u'/');
    while (name.startsWith(u'/'))
        name.remove(0, 1);
    return name.toLower();
}

} // namespace

// The budget is 256 MiB plus 200 times the file size, with a negative size counted as 0. A 1 MiB
// file gets 456 MiB.
std::int64_t InflateBudgetFor(std::int64_t fileSize) {
    constexpr std::int64_t Floor = 256ll << 20;
    constexpr std::int64_t Ratio = 200;
    return Floor + Ratio * std::max<std::int64_t>(fileSize, 0);
}

ZipReader::ZipReader(const char* data, std::int64_t size, std::int64_t inflateBudget)
    : Src(std::make_unique<ZipMemory>(ZipMemory{data, size})), Budget(inflateBudget) {
    zlib_filefunc64_def io{};
    io.zopen64_file = OpenMemory;
    io.zread_file = ReadMemory;
    io.zwrite_file = WriteMemory;
    io.ztell64_file = TellMemory;
    io.zseek64_file = SeekMemory;
    io.zclose_file = CloseMemory;
    io.zerror_file = ErrorMemory;
    io.opaque = Src.get();
    // An empty block is not handed to minizip. The path is only a name, since OpenMemory ignores
    // it.
    Archive = size > 0 ? unzOpen2_64("workbook", &io) : nullptr;
    if (!Archive) throw EExchangeError(QStringLiteral("the file is no zip archive"));
    // The destructor does not run for a constructor that throws: close the archive here.
    struct CloseUnlessKept {
        void*& Archive;
        bool Keep = false;
        ~CloseUnlessKept() {
            if (!Keep) {
                unzClose(Archive);
                Archive = nullptr;
            }
        }
    } guard{Archive};
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(Archive, &global) != UNZ_OK)
        throw EExchangeError(QStringLiteral("the zip archive's directory is damaged"));
    // Each directory entry takes at least 46 bytes, so the count is bounded by the file's size.
    int status = unzGoToFirstFile(Archive);
    // A name longer than 1023 bytes is cut to that length when its key is built.
    std::vector<char> name(1024);
    while (status == UNZ_OK) {
        unz_file_info64 info{};
        // On an error, break leaves status at UNZ_OK rather than UNZ_END_OF_LIST_OF_FILE, so the
        // check after the loop throws.
        if (unzGetCurrentFileInfo64(Archive, &info, name.data(), uLong(name.size()), nullptr, 0,
                                    nullptr, 0) != UNZ_OK)
            break;
        unz64_file_pos pos{};
        if (unzGetFilePos64(Archive, &pos) != UNZ_OK) break;
        const size_t length = std::min<size_t>(info.size_filename, name.size() - 1);
        const QString key = MemberKey(QString::fromUtf8(name.data(), qsizetype(length)));
        // When two entries map to the same key, the first one is kept.
        if (!Members.contains(key)) Members.insert(key, pos.pos_in_zip_directory);
        status = unzGoToNextFile(Archive);
    }
    if (status != UNZ_END_OF_LIST_OF_FILE)
        throw EExchangeError(QStringLiteral("the zip archive's directory is damaged"));
    // The archive stays open only once the whole directory has been read.
    guard.Keep = true;
}

ZipReader::~ZipReader() {
    if (Archive) unzClose(Archive);
}

bool ZipReader::Has(const QString& name) const {
    return Members.contains(MemberKey(name));
}

void ZipReader::Read(const QString& name, const Sink& sink) {
    const auto found = Members.constFind(MemberKey(name));
    if (found == Members.cend())
        throw EExchangeError(QStringLiteral("the archive has no member %1").arg(name));
    // The entry number is not needed to go back to a member: the directory offset is enough.
    unz64_file_pos pos{found.value(), 0};
    unz_file_info64 info{};
    if (unzGoToFilePos64(Archive, &pos) != UNZ_OK ||
        unzGetCurrentFileInfo64(Archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        throw EExchangeError(QStringLiteral("the archive's entry of %1 is damaged").arg(name));
    // Bit 0 of the zip general-purpose flag marks an encrypted member.
    if (info.flag & 1)
        throw EExchangeError(QStringLiteral("%1 is encrypted").arg(name));
    // minizip reads the local header and says where the member's data starts; the data is
    // inflated from the archive's memory.
    int method = 0, level = 0;
    // Opening in raw mode (the last argument 1) decompresses nothing; it only yields the method
    // and the data offset, and the member is closed again at once.
    if (unzOpenCurrentFile2(Archive, &method, &level, 1) != UNZ_OK)
        throw EExchangeError(QStringLiteral("%1 cannot be unpacked").arg(name));
    const ZPOS64_T start = unzGetCurrentFileZStreamPos64(Archive);
    unzCloseCurrentFile(Archive);
    // Comparing against Size - start, rather than adding start to the size, avoids overflow on a
    // huge compressed size.
    if (start > ZPOS64_T(Src->Size) || info.compressed_size > ZPOS64_T(Src->Size) - start)
        throw EExchangeError(QStringLiteral("%1 is damaged (its data lies beyond the archive)").arg(name));
    MemberData member;
    member.Data = reinterpret_cast<const std::uint8_t*>(Src->Data) + start;
    member.CompressedSize = info.compressed_size;
    member.Size = info.uncompressed_size;
    member.Crc = std::uint32_t(info.crc);
    member.Method = method;
    // The located bytes, both sizes, the CRC and the method go to InflateMember together with
    // Inflated and Budget.
    InflateMember(member, name, {Inflated, Budget}, sink);
}

QByteArray ZipReader::ReadAll(const QString& name, std::int64_t limit) {
    QByteArray all;
    Read(name, [&](const char* data, std::size_t size) {
        // The limit is checked before appending: with a limit of 100, 90 bytes held and a piece of
        // 20, it throws.
        if (all.size() + std::int64_t(size) > limit)
            throw EExchangeError(QStringLiteral("%1 is far larger than the workbook allows").arg(name));
        all.append(data, qsizetype(size));
        return true;
    });
    return all;
}

} // namespace tabrino
