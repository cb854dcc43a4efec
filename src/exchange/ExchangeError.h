#pragma once
// The failure of a workbook or text exchange: a file that cannot be read or written, or one whose
// content is damaged or beyond what may be read. The message is plain English for logs and the
// command line; the editor shows its own localised failure dialog.
#include <QString>

#include <stdexcept>

namespace tabrino {

class EExchangeError : public std::runtime_error {
public:
    explicit EExchangeError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

} // namespace tabrino
