#pragma once
// A file descriptor with one owner: closed when the owner goes, or earlier by Close(), which
// reports a close that failed (a write the system could not complete).
#include <unistd.h>

namespace tabrino {

class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : Value(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return Value; }
    bool ok() const { return Value >= 0; }
    // Closes the descriptor held, if any, and holds `fd`.
    void reset(int fd = -1) {
        if (Value >= 0) ::close(Value);
        Value = fd;
    }
    // Closes now: 0, or -1 with errno set.
    int Close() {
        const int rc = ::close(Value);
        Value = -1;
        return rc;
    }

private:
    int Value;
};

} // namespace tabrino
