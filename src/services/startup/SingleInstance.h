#pragma once
// One editor per executable: a lock file and a local socket, both named from the executable's
// path. A second instance asks the first to raise its main window, then ends.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace tabrino {

// The name built from the executable's full path: "." and the path delimiters become "_",
// ":" is removed; a result longer than 100 characters keeps the 100 characters from 1-based
// position (length - 100), which leaves out the last character.
QString InstanceName(const QString& executablePath);

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `folder` holds the lock file (the temporary folder by default).
    explicit SingleInstance(const QString& name, const QString& folder = QString());
    ~SingleInstance() override;

    // True when this process is the first: it then holds the lock and listens, calling
    // `raise` when a later instance knocks. False when another instance runs; that instance
    // has been asked to raise its window.
    bool Acquire(std::function<void()> raise);

private:
    QString Name;
    std::unique_ptr<QLockFile> Lock;
    std::unique_ptr<QLocalServer> Server;
};

} // namespace tabrino
