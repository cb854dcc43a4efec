#pragma once
// The byte stream of a document being saved, written to an open file.
//
// Bytes are built into a chunk; a full chunk is handed to a writing thread while the next one is
// built, so building the text of later lines overlaps writing the earlier ones. Every write but
// the last is a whole number of 4 KiB blocks from a block-aligned buffer, so large chunks can go
// to the disk directly (O_DIRECT), without the kernel copying them into the page cache first: on
// a large document that copy costs more than building the text. Where the file system refuses
// direct writes they go through the page cache as usual. Small documents are written at once,
// without the thread.
#include <QByteArrayView>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace tabrino {

class DocumentOutput {
public:
    // Writes to `fd` from its current offset, which must be 0 (a new, empty file).
    explicit DocumentOutput(int fd);
    ~DocumentOutput();
    DocumentOutput(const DocumentOutput&) = delete;
    DocumentOutput& operator=(const DocumentOutput&) = delete;

    // Room for `n` more bytes; write them at the returned pointer, then Commit(n).
    char* Room(qsizetype n) {
        if (Used + n > Capacity) MakeRoom(n);
        return Data + Used;
    }
    void Commit(qsizetype n) { Used += n; }
    void Append(const char* bytes, qsizetype n) {
        char* p = Room(n);
        if (n > 0) std::memcpy(p, bytes, size_t(n));
        Used += n;
    }
    void Append(QByteArrayView bytes) { Append(bytes.data(), bytes.size()); }

    // Writes everything left and waits until it is written (not synced: the caller syncs).
    void Finish();
    bool HasFailed();
    // The errno of the write that failed, 0 when none failed.
    int FailureCode();

private:
    struct Buffer {
        char* Bytes = nullptr;
        qsizetype Size = 0;
    };
    int Fd;
    // The chunk being built.
    char* Data = nullptr;
    qsizetype Used = 0;
    qsizetype Capacity = 0;
    Buffer Building;
    // The chunk being written by the thread; guarded by Lock while Writing.
    Buffer Spare;
    qsizetype SpareUsed = 0;
    bool Writing = false;
    bool Stopping = false;
    int Failure = 0;
    // Touched by the one thread that writes at a time (the builder before the thread starts).
    bool Direct = false;
    bool DirectRefused = false;
    std::mutex Lock;
    std::condition_variable Work, Idle;
    std::thread Writer;

    void MakeRoom(qsizetype n);
    // Hands the whole blocks of the chunk to the writer and keeps the partial last block.
    void Flush(bool last);
    void Resize(Buffer& buffer, qsizetype size, qsizetype keep);
    void WriteChunks();
    // Writes all `n` bytes, directly when they are whole blocks of an aligned chunk; returns the
    // errno of a failure, 0 on success.
    int WriteOut(const char* bytes, qsizetype n);
    bool SetDirect(bool on);
};

} // namespace tabrino
