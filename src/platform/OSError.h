#pragma once
// The error that the platform stand-ins raise: a numeric code in the numbering the programs were
// written against (2 file not found, 5 access denied, ...) and the system's text for it.
#include <QByteArray>
#include <QString>

#include <exception>

namespace tabrino {

enum OSErrorCode : int {
    ERROR_SUCCESS = 0,
    ERROR_FILE_NOT_FOUND = 2,
    ERROR_PATH_NOT_FOUND = 3,
    ERROR_ACCESS_DENIED = 5,
    ERROR_INVALID_HANDLE = 6,
    ERROR_INVALID_DATA = 13,
    ERROR_OUTOFMEMORY = 14,
    ERROR_READ_FAULT = 30,
    ERROR_INVALID_PARAMETER = 87,
    ERROR_DISK_FULL = 112,
    ERROR_BAD_PATHNAME = 161,
    ERROR_BUSY = 170,
    ERROR_FILENAME_EXCED_RANGE = 206,
    ERROR_BADDB = 1009,
    ERROR_BADKEY = 1010,
    ERROR_CANTREAD = 1012,
    ERROR_CANTWRITE = 1013,
    ERROR_REGISTRY_IO_FAILED = 1016,
    ERROR_KEY_DELETED = 1018,
    ERROR_INVALID_DATATYPE = 1804,
    ERROR_NONE_MAPPED = 1332,
};

// The system's text for Code ("Access is denied."); a generic text for codes without one.
QString SystemErrorText(int Code);

class EOSError : public std::exception {
public:
    // Message defaults to SystemErrorText(Code).
    explicit EOSError(int Code, const QString& Message = QString());

    int ErrorCode() const noexcept { return code_; }
    const QString& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    int code_;
    QString message_;
    QByteArray utf8_;
};

} // namespace tabrino
