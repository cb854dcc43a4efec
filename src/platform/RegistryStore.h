#pragma once
// The registry store: the stand-in for the system registry, one SQLite database per hive.
//
// A hive is addressed by the handle value of its predefined root. The current user's hive lives
// under the user's configuration folder; the machine's hives live in a system folder that only
// the administrator can write, so an ordinary user reads them but every write is refused with
// ERROR_ACCESS_DENIED. Keys form a tree below the root; key and value names are compared without
// regard to letter case and keep the case they were created with. A value has a type number and
// raw bytes.
//
// Key paths are elements separated by "\". One leading "\" (a path from the root) and one
// trailing "\" are accepted; an empty path names the root. An empty element anywhere else, or an
// element longer than 255 characters, is an error.
//
// The 32-bit view (KEY_WOW64_32KEY) sees the local machine's "Software" key as
// "Software\WOW6432Node", as the platform's redirector does; the 64-bit view and the process's own
// view (this is a 64-bit process) see "Software" itself. Other hives are shared by both views.
//
// Every operation runs in one transaction and either completes or leaves the hive as it was.
// Several processes may use the store at once: writers wait their turn (up to ten seconds) and
// readers always see a whole state. Failures raise EOSError; nothing is dropped silently.
#include "platform/OSError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tabrino {

// Predefined roots.
constexpr quint32 HKEY_CLASSES_ROOT = 0x80000000u;  // the machine's "Software\Classes"
constexpr quint32 HKEY_CURRENT_USER = 0x80000001u;  // the user's own hive
constexpr quint32 HKEY_LOCAL_MACHINE = 0x80000002u; // the machine's hive
constexpr quint32 HKEY_USERS = 0x80000003u;         // a hive of its own in the machine folder
constexpr quint32 HKEY_PERFORMANCE_DATA = 0x80000004u;
constexpr quint32 HKEY_CURRENT_CONFIG = 0x80000005u; // the machine's current hardware profile
constexpr quint32 HKEY_DYN_DATA = 0x80000006u;

// Access rights and view flags.
constexpr quint32 KEY_QUERY_VALUE = 0x0001;
constexpr quint32 KEY_SET_VALUE = 0x0002;
constexpr quint32 KEY_CREATE_SUB_KEY = 0x0004;
constexpr quint32 KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr quint32 KEY_NOTIFY = 0x0010;
constexpr quint32 KEY_CREATE_LINK = 0x0020;
constexpr quint32 KEY_WOW64_64KEY = 0x0100;
constexpr quint32 KEY_WOW64_32KEY = 0x0200;
constexpr quint32 KEY_DELETE = 0x00010000;
constexpr quint32 KEY_READ = 0x00020019;
constexpr quint32 KEY_WRITE = 0x00020006;
constexpr quint32 KEY_ALL_ACCESS = 0x000F003F;

// Value types.
constexpr quint32 REG_NONE = 0;
constexpr quint32 REG_SZ = 1;
constexpr quint32 REG_EXPAND_SZ = 2;
constexpr quint32 REG_BINARY = 3;
constexpr quint32 REG_DWORD = 4;
constexpr quint32 REG_MULTI_SZ = 7;
constexpr quint32 REG_QWORD = 11;

// Where the hives are kept. An empty field means the default folder.
struct RegistryLocations {
    QString UserFolder;    // default <config>/VelmorSoftware/registry
    QString MachineFolder; // default /var/lib/VelmorSoftware/registry
};

RegistryLocations DefaultRegistryLocations();
// The folders in use now, defaults filled in.
RegistryLocations CurrentRegistryLocations();
// Points the store at other folders for the rest of the process (or until the next call).
void SetRegistryLocations(const RegistryLocations& Locations);

// Points the store at other folders for its lifetime, then back at the previous ones. Tests use
// it so they never touch the user's real store.
class ScopedRegistryLocations {
public:
    explicit ScopedRegistryLocations(const RegistryLocations& Locations);
    ~ScopedRegistryLocations();
    ScopedRegistryLocations(const ScopedRegistryLocations&) = delete;
    ScopedRegistryLocations& operator=(const ScopedRegistryLocations&) = delete;

private:
    RegistryLocations previous_;
};

// The database file that holds Root's keys; raises ERROR_INVALID_HANDLE for an unknown root.
QString HiveFile(quint32 Root);

struct RegValue {
    quint32 Type = REG_NONE;
    QByteArray Data;
    friend bool operator==(const RegValue&, const RegValue&) = default;
};

// The platform's encodings: strings as UTF-16LE with a terminating zero, integers as 32-bit
// little-endian numbers.
RegValue StringRegValue(const QString& Text, quint32 Type = REG_SZ);
RegValue DwordRegValue(quint32 Value);
RegValue BinaryRegValue(const QByteArray& Data);
// The text of string data: UTF-16LE with one terminating zero dropped when present (zeros inside
// the text are kept, so every text written reads back the same).
QString TextOfRegData(const QByteArray& Data);

namespace detail {
struct HiveDb;
}

// One hive opened with an access mask (rights plus view flag). Opening for a right that writes
// needs a writable database: the folder and file are created when missing, and a hive that
// cannot be written raises ERROR_ACCESS_DENIED. Opening for reading never creates anything; a
// hive without a database file reads as an empty root.
class RegistryHive {
public:
    RegistryHive(quint32 Root, quint32 Access);
    ~RegistryHive();
    RegistryHive(RegistryHive&&) noexcept;
    RegistryHive& operator=(RegistryHive&&) noexcept;

    quint32 Root() const { return root_; }
    quint32 Access() const { return access_; }

    // Keys. Path is a key path from the root (see above).
    bool KeyExists(const QString& Path) const;
    // Creates every missing key of Path; true when the last one was created.
    bool CreateKey(const QString& Path);
    // Deletes the key with all its sub-keys and values. ERROR_FILE_NOT_FOUND when missing,
    // ERROR_ACCESS_DENIED for the root.
    void DeleteKey(const QString& Path);
    // Copies the key's values and sub-keys, as they are when the call starts, into To (created
    // as needed; what is there already is kept unless overwritten by a value of the same name).
    // To may lie inside From. ERROR_FILE_NOT_FOUND when From is missing.
    void CopyKey(const QString& From, const QString& To);
    // Changes the letter case of the key's last element; NewName must name the same key.
    void SetKeyNameCase(const QString& Path, const QString& NewName);
    // Sub-key names sorted without regard to case; ERROR_FILE_NOT_FOUND when the key is missing.
    QStringList SubKeyNames(const QString& Path) const;
    // Whether Path names Ancestor or a key below it (neither needs to exist).
    bool IsSameOrBelow(const QString& Path, const QString& Ancestor) const;

    // Values of the key Path; ERROR_FILE_NOT_FOUND when the key is missing.
    QStringList ValueNames(const QString& Path) const; // in the order they were first written
    std::optional<RegValue> Value(const QString& Path, const QString& Name) const;
    void SetValue(const QString& Path, const QString& Name, const RegValue& Value);
    bool DeleteValue(const QString& Path, const QString& Name); // true when it existed

    // Groups several operations into one atomic step: committed by Commit, rolled back when
    // destroyed without it (an exception on the way). Transactions nest.
    class Transaction {
    public:
        explicit Transaction(const RegistryHive& Hive);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        detail::HiveDb* db_;
        bool open_ = false;
    };

private:
    QStringList PhysicalPath(const QString& Path) const;
    std::optional<qint64> Find(const QStringList& Physical) const;
    qint64 FindOrThrow(const QString& Path) const;
    qint64 CreatePath(const QStringList& Physical, bool* CreatedLast);
    void Require(quint32 Rights) const;

    quint32 root_;
    quint32 access_;
    QStringList prefix_; // the key of the database that is the root
    bool machine_;       // the 32-bit view is redirected below "Software"
    std::unique_ptr<detail::HiveDb> db_;
};

} // namespace tabrino
