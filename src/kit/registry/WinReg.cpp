// The registry helper's keys, modes and messages; values are in WinRegValues.cpp.
#include "kit/registry/WinReg.h"

#include <QApplication>
#include <QMessageBox>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace tabrino {
namespace {

// The view mode shared by every call in the process. ViewFlag reads it each time a hive is opened,
// so a change applies from the next call on. It is atomic because it may be set and read from
// different threads.
std::atomic<int> regMode{0};
// Guards messageHandler; Show copies the handler under this lock and calls the copy after
// releasing it.
std::mutex handlerMutex;
WinReg::MessageHandler messageHandler;

// The default sink for messages. A modal box is used only when the application object is a
// QApplication, since widgets need one; with a QCoreApplication or no application object, the
// message goes to standard error followed by a newline.
void DefaultMessage(const QString& message) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), message,
                        QMessageBox::Ok);
        box.exec();
        return;
    }
    std::fputs(message.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
}

} // namespace

const QString WinReg::MsgCreateKey = QStringLiteral("Could not create registry key. Acess Denied");
const QString WinReg::MsgDeleteMissing =
    QStringLiteral("Could not delete registry key because the key does not exist.");
const QString WinReg::MsgDeleteKey = QStringLiteral("Could not delete registry key. Acess Denied");
const QString WinReg::MsgReadValue = QStringLiteral("Error. Could not read from Windows Registry.");
const QString WinReg::MsgReadKeys = QStringLiteral("A READ error occured.");
const QString WinReg::MsgCopyKey =
    QStringLiteral("Could not create rename key. Acess Denied or Key does not exist");

void WinReg::SetRegMode(int mode) {
    regMode = mode;
}
int WinReg::RegMode() {
    return regMode;
}

// For example, mode 1 adds KEY_WOW64_32KEY to the access mask; mode 0, or an unlisted value such
// as 7, adds nothing, so the process's own view is used.
quint32 WinReg::ViewFlag() {
    switch (regMode.load()) {
    case 1:
        return KEY_WOW64_32KEY;
    case 2:
        return KEY_WOW64_64KEY;
    default:
        return 0;
    }
}

void WinReg::SetMessageHandler(MessageHandler handler) {
    const std::lock_guard lock(handlerMutex);
    messageHandler = std::move(handler);
}

// Calling the copy outside the lock lets a handler call SetMessageHandler itself without deadlock,
// and a replacement made meanwhile cannot destroy the handler while it runs.
void WinReg::Show(bool emessage, const QString& message) {
    if (!emessage) return;
    MessageHandler handler;
    {
        const std::lock_guard lock(handlerMutex);
        handler = messageHandler;
    }
    if (handler)
        handler(message);
    else
        DefaultMessage(message);
}

// For example, "A\B\C" gives ("A\B\", "C"), and "A\B\" gives ("A\B\", ""). "C" has no "\", so
// lastIndexOf gives -1 and the result is ("", "C"). The parent keeps its trailing "\" because it
// is everything before the last element.
std::pair<QString, QString> WinReg::SplitKeyPath(const QString& KeyLocation) {
    const qsizetype slash = KeyLocation.lastIndexOf(u'\\');
    const QString last = KeyLocation.mid(slash + 1);
    return {KeyLocation.left(KeyLocation.size() - last.size()), last};
}

bool WinReg::CreateKey(const QString& KeyLocation, quint32 hiveid, bool emessage) {
    try {
        RegistryHive hive(hiveid, KEY_ALL_ACCESS | ViewFlag());
        RegistryHive::Transaction tx(hive);
        const auto [parent, last] = SplitKeyPath(KeyLocation);
        // The parent path is created first. For a path ending in "\", the key and its parent are
        // the same, so KeyExists then finds it and nothing more is created.
        hive.CreateKey(parent);
        if (!hive.KeyExists(KeyLocation)) hive.CreateKey(KeyLocation);
        tx.Commit();
        return true;
    } catch (const std::exception&) {
        Show(emessage, MsgCreateKey);
        return false;
    }
}

bool WinReg::KeyExists(const QString& KeyLocation, quint32 hiveid, bool emessage) {
    try {
        const RegistryHive hive(hiveid, KEY_READ | ViewFlag());
        RegistryHive::Transaction tx(hive);
        // A missing parent means a missing key: the last element is never looked up anywhere
        // else, such as directly under the root.
        const bool exists =
            hive.KeyExists(SplitKeyPath(KeyLocation).first) && hive.KeyExists(KeyLocation);
        tx.Commit();
        return exists;
    } catch (const std::exception&) {
        Show(emessage, MsgReadKeys);
        return false;
    }
}

bool WinReg::DeleteKey(const QString& KeyLocation, quint32 hiveid, bool emessage) {
    try {
        RegistryHive hive(hiveid, KEY_ALL_ACCESS | ViewFlag());
        RegistryHive::Transaction tx(hive);
        // A missing key counts as success and the transaction is still committed; only the
        // MsgDeleteMissing message, shown with emessage, tells the two cases apart.
        if (!hive.KeyExists(KeyLocation)) {
            tx.Commit();
            Show(emessage, MsgDeleteMissing);
            return true;
        }
        hive.DeleteKey(KeyLocation);
        tx.Commit();
        return true;
    } catch (const std::exception&) {
        Show(emessage, MsgDeleteKey);
        return false;
    }
}

bool WinReg::CloneKey(const QString& KeyLocation, quint32 hiveid, bool emessage) {
    try {
        RegistryHive hive(hiveid, KEY_ALL_ACCESS | ViewFlag());
        RegistryHive::Transaction tx(hive);
        if (hive.KeyExists(KeyLocation)) {
            QString target;
            // The first free name is taken: with "A\B" and "A\B(2)" present, n = 2 is in use, so
            // the copy goes to "A\B(3)".
            for (qint64 n = 2;; ++n) {
                target = KeyLocation + u'(' + QString::number(n) + u')';
                if (!hive.KeyExists(target)) break;
            }
            hive.CopyKey(KeyLocation, target);
            tx.Commit();
            return true;
        }
    } catch (const std::exception&) {
    }
    // Reached for a missing source key as well as for any failure; the transaction is never
    // committed on this path.
    Show(emessage, MsgCopyKey);
    return false;
}

bool WinReg::RenameKey(const QString& RenameTo, const QString& KeyLocation, quint32 hiveid,
                       bool emessage) {
    try {
        RegistryHive hive(hiveid, KEY_ALL_ACCESS | ViewFlag());
        RegistryHive::Transaction tx(hive);
        const auto [parent, last] = SplitKeyPath(KeyLocation);
        // RenameTo is a name under the same parent: renaming "A\B" to "C" targets "A\C".
        const QString target = parent + RenameTo;
        if (hive.KeyExists(KeyLocation)) {
            // inside means the target is the source or lies below it; when both directions hold,
            // the two paths name one key.
            const bool inside = hive.IsSameOrBelow(target, KeyLocation);
            if (inside && hive.IsSameOrBelow(KeyLocation, target)) {
                // The same key under another letter case: only the name changes.
                if (!last.isEmpty() && !RenameTo.contains(u'\\'))
                    hive.SetKeyNameCase(KeyLocation, RenameTo);
                tx.Commit();
                return true;
            }
            // Deleting the old key would take a copy inside it along; refuse instead.
            if (!inside) {
                hive.CopyKey(KeyLocation, target);
                hive.DeleteKey(KeyLocation);
                tx.Commit();
                return true;
            }
        }
    } catch (const std::exception&) {
    }
    Show(emessage, MsgCopyKey);
    return false;
}

bool WinReg::CopyOrMove(const QString& NewLocation, const QString& KeyLocation, quint32 hiveid,
                        bool emessage, bool AlsoDelete) {
    try {
        RegistryHive hive(hiveid, KEY_ALL_ACCESS | ViewFlag());
        RegistryHive::Transaction tx(hive);
        if (hive.KeyExists(KeyLocation)) {
            // For example, copying "A" to "A\Backup" gives inside true. It is allowed as a copy
            // but refused as a move, since deleting "A" would take the copy with it; the refusal
            // shows MsgCopyKey and returns false.
            const bool inside = hive.IsSameOrBelow(NewLocation, KeyLocation);
            const bool same = inside && hive.IsSameOrBelow(KeyLocation, NewLocation);
            if (same) { // copying a key onto itself changes nothing, and must not delete it
                tx.Commit();
                return true;
            }
            if (!(AlsoDelete && inside)) {
                hive.CopyKey(KeyLocation, NewLocation);
                if (AlsoDelete) hive.DeleteKey(KeyLocation);
                tx.Commit();
                return true;
            }
        }
    } catch (const std::exception&) {
    }
    Show(emessage, MsgCopyKey);
    return false;
}

// MoveKey with AlsoDelete false behaves exactly like CopyKey.
bool WinReg::MoveKey(const QString& NewLocation, const QString& KeyLocation, quint32 hiveid,
                     bool emessage, bool AlsoDelete) {
    return CopyOrMove(NewLocation, KeyLocation, hiveid, emessage, AlsoDelete);
}

bool WinReg::CopyKey(const QString& NewLocation, const QString& KeyLocation, quint32 hiveid,
                     bool emessage) {
    return CopyOrMove(NewLocation, KeyLocation, hiveid, emessage, false);
}

QStringList WinReg::GetKeyNames(const QString& KeyLocation, quint32 hiveid, bool emessage) {
    try {
        const RegistryHive hive(hiveid, KEY_READ | ViewFlag());
        // Lists the sub-keys of the parent, not of the key: "A\B" lists those of "A\", so a caller
        // wanting B's sub-keys passes "A\B\".
        return hive.SubKeyNames(SplitKeyPath(KeyLocation).first);
    } catch (const EOSError& error) {
        // ERROR_FILE_NOT_FOUND returns the empty list with no message; every other failure shows
        // MsgReadKeys when emessage is set.
        if (error.ErrorCode() != ERROR_FILE_NOT_FOUND) Show(emessage, MsgReadKeys);
    } catch (const std::exception&) {
        Show(emessage, MsgReadKeys);
    }
    return {};
}

QStringList WinReg::GetValueNames(const QString& KeyLocation, quint32 hiveid, bool emessage) {
    try {
        const RegistryHive hive(hiveid, KEY_READ | ViewFlag());
        // As with GetKeyNames, the values listed are those of the parent key.
        return hive.ValueNames(SplitKeyPath(KeyLocation).first);
    } catch (const EOSError& error) {
        if (error.ErrorCode() != ERROR_FILE_NOT_FOUND) Show(emessage, MsgReadKeys);
    } catch (const std::exception&) {
        Show(emessage, MsgReadKeys);
    }
    return {};
}

} // namespace tabrino
