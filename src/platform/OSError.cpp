/*
 * Gives each code of OSErrorCode a fixed English text and builds an EOSError's message and its
 * UTF-8 copy from a code and an optional message.
 */
#include "platform/OSError.h"

namespace tabrino {

// Returns the fixed text for each listed code. Other codes fall to the default branch.
QString SystemErrorText(int Code) {
    switch (Code) {
    case ERROR_SUCCESS:
        return QStringLiteral("The operation completed successfully.");
    case ERROR_FILE_NOT_FOUND:
        return QStringLiteral("The system cannot find the file specified.");
    case ERROR_PATH_NOT_FOUND:
        return QStringLiteral("The system cannot find the path specified.");
    case ERROR_ACCESS_DENIED:
        return QStringLiteral("Access is denied.");
    case ERROR_INVALID_HANDLE:
        return QStringLiteral("The handle is invalid.");
    case ERROR_INVALID_DATA:
        return QStringLiteral("The data is invalid.");
    case ERROR_OUTOFMEMORY:
        return QStringLiteral("Not enough memory resources are available to complete this "
                              "operation.");
    case ERROR_READ_FAULT:
        return QStringLiteral("The system cannot read from the specified device.");
    case ERROR_INVALID_PARAMETER:
        return QStringLiteral("The parameter is incorrect.");
    case ERROR_DISK_FULL:
        return QStringLiteral("There is not enough space on the disk.");
    case ERROR_BAD_PATHNAME:
        return QStringLiteral("The specified path is invalid.");
    case ERROR_BUSY:
        return QStringLiteral("The requested resource is in use.");
    case ERROR_FILENAME_EXCED_RANGE:
        return QStringLiteral("The filename or extension is too long.");
    case ERROR_BADDB:
        return QStringLiteral("The configuration registry database is corrupt.");
    case ERROR_BADKEY:
        return QStringLiteral("The configuration registry key is invalid.");
    case ERROR_CANTREAD:
        return QStringLiteral("The configuration registry key could not be read.");
    case ERROR_CANTWRITE:
        return QStringLiteral("The configuration registry key could not be written.");
    case ERROR_REGISTRY_IO_FAILED:
        return QStringLiteral("An I/O operation initiated by the registry failed "
                              "unrecoverably. The registry could not read in, or write out, or "
                              "flush, one of the files that contain the system's image of the "
                              "registry.");
    case ERROR_KEY_DELETED:
        return QStringLiteral("Illegal operation attempted on a registry key that has been "
                              "marked for deletion.");
    case ERROR_INVALID_DATATYPE:
        return QStringLiteral("The specified datatype is invalid.");
    case ERROR_NONE_MAPPED:
        return QStringLiteral("No mapping between account names and security IDs was done.");
    default:
        // Any code without a case, for example 9999, gives "Unknown error 9999."
        return QStringLiteral("Unknown error %1.").arg(Code);
    }
}

// message_ is declared before utf8_ in the header, so it is set first and utf8_ can be built from
// it. Swapping the two members would make utf8_ read a string that has not been set yet. An empty
// Message is replaced by SystemErrorText(Code). what() points into utf8_, so the pointer lasts
// only as long as the exception object.
EOSError::EOSError(int Code, const QString& Message)
    : code_(Code), message_(Message.isEmpty() ? SystemErrorText(Code) : Message),
      utf8_(message_.toUtf8()) {}

} // namespace tabrino
