/*
 * Keeps registry hives in per-hive SQLite databases. A root handle maps to a database file and a
 * key prefix inside it; a key path is split, redirected for the 32-bit view, joined to that
 * prefix, then walked one element at a time from the root key id to a key id. Each public
 * operation checks the access mask, opens a Transaction on the shared HiveDb, resolves the path,
 * runs its statements and commits. An exception skips Commit, so the Transaction's destructor
 * rolls back. The folders are process-wide state behind a mutex, read again by every InfoOf call.
 */
#include "platform/RegistryStore.h"

#include "platform/RegistryDatabase.h"
#include "platform/UserFolders.h"

#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <mutex>
#include <vector>

namespace tabrino {

using detail::FoldBlob;
using detail::Statement;
using detail::TextOfUtf16Blob;
using detail::Utf16Blob;

namespace {

// Both limits count UTF-16 code units (QString sizes), so a character outside the Basic
// Multilingual Plane counts as two.
constexpr qsizetype MaxKeyNameLength = 255;
constexpr qsizetype MaxValueNameLength = 16383;
constexpr qint64 RootKeyId = 1;
constexpr qint64 EmptyRootId = 0; // a root that has no row yet: it has no keys and no values
// Any of these bits in the access mask makes the constructor open the database for writing. A mask
// holding only other bits, such as KEY_READ or KEY_NOTIFY, opens it read-only, so reading a
// machine hive needs no write permission on its folder.
constexpr quint32 WriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | KEY_DELETE |
                                0x00040000u /* WRITE_DAC */ | 0x00080000u /* WRITE_OWNER */;

// Guards locationsInUse, whose empty fields mean "use the default folder".
std::mutex locationsMutex;
RegistryLocations locationsInUse;

struct HiveInfo {
    QString file;
    QStringList prefix; // the key of the database that is this root
    bool machine;       // the local machine's keys: the 32-bit view is redirected
    bool isPrivate;     // readable by its owner only
};

// HKEY_CLASSES_ROOT and HKEY_CURRENT_CONFIG share the local machine's file and differ only by
// prefix. For example, CLASSES_ROOT path "A" becomes Software\Classes\A in machine.db. Only
// HKEY_LOCAL_MACHINE sets machine, so the 32-bit redirection applies there alone, and only the
// user hive is private.
HiveInfo InfoOf(quint32 root) {
    const RegistryLocations where = CurrentRegistryLocations();
    const QString machineDb = where.MachineFolder + QStringLiteral("/machine.db");
    switch (root) {
    case HKEY_CURRENT_USER:
        return {where.UserFolder + QStringLiteral("/user.db"), {}, false, true};
    case HKEY_LOCAL_MACHINE:
        return {machineDb, {}, true, false};
    case HKEY_CLASSES_ROOT:
        return {machineDb, {QStringLiteral("Software"), QStringLiteral("Classes")}, false, false};
    case HKEY_CURRENT_CONFIG:
        return {machineDb,
                {QStringLiteral("System"), QStringLiteral("CurrentControlSet"),
                 QStringLiteral("Hardware Profiles"), QStringLiteral("Current")},
                false,
                false};
    case HKEY_USERS:
        return {where.MachineFolder + QStringLiteral("/users.db"), {}, false, false};
    case HKEY_PERFORMANCE_DATA:
        return {where.MachineFolder + QStringLiteral("/performance.db"), {}, false, false};
    case HKEY_DYN_DATA:
        return {where.MachineFolder + QStringLiteral("/dyndata.db"), {}, false, false};
    default:
        throw EOSError(ERROR_INVALID_HANDLE);
    }
}

// The elements of a key path; see the header for the accepted forms.
QStringList ElementsOf(const QString& path) {
    // Traces: "\A\B\" becomes "A\B" and then [A, B]; "\" and "" give the root; "A\\B" has an empty
    // element and raises ERROR_BAD_PATHNAME. "\\A" loses only one "\", so its first element is
    // empty, which is also an error.
    QStringView view(path);
    if (view.startsWith(u'\\')) view = view.mid(1);
    if (view.endsWith(u'\\')) view.chop(1);
    if (view.isEmpty()) return {};
    QStringList elements;
    for (const QStringView element : view.split(u'\\')) {
        if (element.isEmpty()) throw EOSError(ERROR_BAD_PATHNAME);
        if (element.size() > MaxKeyNameLength) throw EOSError(ERROR_INVALID_PARAMETER);
        elements.append(element.toString());
    }
    return elements;
}

// Used only for comparisons made in memory on path elements, never on stored rows.
bool SameName(const QString& a, const QString& b) {
    return a.toCaseFolded() == b.toCaseFolded();
}

// One key of the CopyKey snapshot, holding its stored name and fold blobs unchanged. valueNames[i]
// belongs to values[i].
struct Node {
    qint64 id;
    qint64 parent;
    QByteArray name;
    QByteArray fold;
    std::vector<RegValue> values;
    std::vector<std::pair<QByteArray, QByteArray>> valueNames; // name, fold
};

} // namespace

RegistryLocations DefaultRegistryLocations() {
    return {UserConfigFolder() + QStringLiteral("/VelmorSoftware/registry"),
            QStringLiteral("/var/lib/VelmorSoftware/registry")};
}

// Copied under the lock so a concurrent SetRegistryLocations cannot tear the read. Defaults are
// filled per field, so setting only MachineFolder keeps the default user folder.
RegistryLocations CurrentRegistryLocations() {
    RegistryLocations where;
    {
        const std::lock_guard lock(locationsMutex);
        where = locationsInUse;
    }
    const RegistryLocations defaults = DefaultRegistryLocations();
    if (where.UserFolder.isEmpty()) where.UserFolder = defaults.UserFolder;
    if (where.MachineFolder.isEmpty()) where.MachineFolder = defaults.MachineFolder;
    return where;
}

void SetRegistryLocations(const RegistryLocations& Locations) {
    const std::lock_guard lock(locationsMutex);
    locationsInUse = Locations;
}

ScopedRegistryLocations::ScopedRegistryLocations(const RegistryLocations& Locations) {
    {
        const std::lock_guard lock(locationsMutex);
        // Saves the raw fields, empty ones included, so the destructor restores "default" rather
        // than a resolved folder.
        previous_ = locationsInUse;
    }
    SetRegistryLocations(Locations);
}

ScopedRegistryLocations::~ScopedRegistryLocations() {
    SetRegistryLocations(previous_);
}

QString HiveFile(quint32 Root) {
    return InfoOf(Root).file;
}

RegValue StringRegValue(const QString& Text, quint32 Type) {
    // Appends one UTF-16 zero as the terminator: "ab" becomes the six bytes 61 00 62 00 00 00.
    return {Type, Utf16Blob(Text) + QByteArray(2, '\0')};
}

RegValue DwordRegValue(quint32 Value) {
    QByteArray data(4, Qt::Uninitialized);
    // For example, 0x12345678 is stored as 78 56 34 12.
    qToLittleEndian(Value, data.data());
    return {REG_DWORD, data};
}

RegValue BinaryRegValue(const QByteArray& Data) {
    return {REG_BINARY, Data};
}

QString TextOfRegData(const QByteArray& Data) {
    QString text = TextOfUtf16Blob(Data);
    // Only one trailing zero is dropped, so text that itself ended in U+0000 keeps it:
    // StringRegValue of "a\0" reads back as "a\0".
    if (text.endsWith(QChar(0))) text.chop(1);
    return text;
}

// ----- transactions -----

RegistryHive::Transaction::Transaction(const RegistryHive& Hive) : db_(Hive.db_.get()) {
    // A hive without a database has nothing to lock, so open_ stays false and Commit and the
    // destructor do nothing.
    if (db_->db == nullptr) return;
    // The outermost writable level uses BEGIN IMMEDIATE so the write lock, and any wait for it,
    // comes before the first read rather than midway. Inner levels all use the savepoint name
    // "nested"; ROLLBACK TO and RELEASE act on the most recent one, so the levels unwind as a
    // stack.
    db_->Exec(db_->depth == 0 ? (db_->writable ? "BEGIN IMMEDIATE" : "BEGIN") : "SAVEPOINT nested");
    ++db_->depth;
    open_ = true;
}

RegistryHive::Transaction::~Transaction() {
    if (!open_) return;
    --db_->depth;
    // The inner case undoes this level's work, then removes its savepoint so the outer transaction
    // goes on. The result is not checked, so unwinding never throws a second time.
    const char* sql = db_->depth == 0 ? "ROLLBACK" : "ROLLBACK TO nested; RELEASE nested";
    sqlite3_exec(db_->db, sql, nullptr, nullptr, nullptr);
}

void RegistryHive::Transaction::Commit() {
    if (!open_) return;
    // The statement runs before depth and open_ change. If COMMIT fails and throws, the
    // transaction stays open and the destructor rolls it back at the right depth.
    db_->Exec(db_->depth == 1 ? "COMMIT" : "RELEASE nested");
    --db_->depth;
    open_ = false;
}

// ----- the hive -----

RegistryHive::RegistryHive(quint32 Root, quint32 Access)
    : root_(Root), access_(Access), db_(std::make_unique<detail::HiveDb>()) {
    // A mask cannot ask for both views at once.
    if ((Access & KEY_WOW64_32KEY) && (Access & KEY_WOW64_64KEY))
        throw EOSError(ERROR_INVALID_PARAMETER);
    const HiveInfo info = InfoOf(Root);
    prefix_ = info.prefix;
    machine_ = info.machine;
    detail::OpenHive(*db_, info.file, (Access & WriteRights) != 0, info.isPrivate);
    // Creates the prefix keys of a shared-file root at once when writing, so later look-ups of ""
    // find a real key id. Read-only opens rely instead on Find answering EmptyRootId.
    if (db_->writable && !info.prefix.isEmpty()) {
        Transaction tx(*this);
        CreatePath(info.prefix, nullptr);
        tx.Commit();
    }
}

RegistryHive::~RegistryHive() = default;
RegistryHive::RegistryHive(RegistryHive&&) noexcept = default;
RegistryHive& RegistryHive::operator=(RegistryHive&&) noexcept = default;

void RegistryHive::Require(quint32 Rights) const {
    if ((access_ & Rights) != Rights) throw EOSError(ERROR_ACCESS_DENIED);
}

QStringList RegistryHive::PhysicalPath(const QString& Path) const {
    QStringList elements = ElementsOf(Path);
    // The process's own view counts as 32-bit only when pointers are 4 bytes.
    const bool view32 =
        (access_ & KEY_WOW64_32KEY) || (!(access_ & KEY_WOW64_64KEY) && sizeof(void*) == 4);
    // On HKEY_LOCAL_MACHINE with the 32-bit view, "Software\Foo" becomes Software\WOW6432Node\Foo,
    // and "Software" alone becomes Software\WOW6432Node. A path already naming WOW6432Node in any
    // case is left as it is.
    if (machine_ && view32 && !elements.isEmpty() &&
        SameName(elements[0], QStringLiteral("Software")) &&
        (elements.size() < 2 || !SameName(elements[1], QStringLiteral("WOW6432Node"))))
        elements.insert(1, QStringLiteral("WOW6432Node"));
    return prefix_ + elements;
}

// Resolves one element per query, starting at RootKeyId. A path that stops exactly at the prefix
// counts as the root even when those prefix keys have no rows yet, so such a root reads as empty
// instead of missing. With an empty prefix and an empty path, the loop does not run and RootKeyId
// is returned.
std::optional<qint64> RegistryHive::Find(const QStringList& Physical) const {
    const qsizetype prefixLength = prefix_.size();
    if (db_->db == nullptr)
        return Physical.size() == prefixLength ? std::optional<qint64>(EmptyRootId) : std::nullopt;
    Statement child(*db_, "SELECT id FROM keys WHERE parent = ?1 AND fold = ?2");
    qint64 id = RootKeyId;
    for (qsizetype i = 0; i < Physical.size(); ++i) {
        child.Reset();
        child.Bind(1, id).Bind(2, FoldBlob(Physical[i]));
        if (!child.Step()) {
            if (Physical.size() == prefixLength) return EmptyRootId;
            return std::nullopt;
        }
        id = child.Int(0);
    }
    return id;
}

qint64 RegistryHive::FindOrThrow(const QString& Path) const {
    const auto id = Find(PhysicalPath(Path));
    if (!id) throw EOSError(ERROR_FILE_NOT_FOUND);
    return *id;
}

// Must run inside a writable transaction. CreatedLast reflects only the final element: for "A\B"
// with A present, it is true when B was inserted and false when B already existed.
qint64 RegistryHive::CreatePath(const QStringList& Physical, bool* CreatedLast) {
    Statement child(*db_, "SELECT id FROM keys WHERE parent = ?1 AND fold = ?2");
    Statement insert(*db_, "INSERT INTO keys(parent, name, fold) VALUES(?1, ?2, ?3)");
    qint64 id = RootKeyId;
    bool created = false;
    for (const QString& element : Physical) {
        child.Reset();
        child.Bind(1, id).Bind(2, FoldBlob(element));
        if (child.Step()) {
            id = child.Int(0);
            created = false;
            continue;
        }
        insert.Reset();
        insert.Bind(1, id).Bind(2, Utf16Blob(element)).Bind(3, FoldBlob(element));
        insert.Step();
        id = sqlite3_last_insert_rowid(db_->db);
        created = true;
    }
    if (CreatedLast) *CreatedLast = created;
    return id;
}

bool RegistryHive::KeyExists(const QString& Path) const {
    // The path is split before the transaction, so a malformed path throws without starting one.
    const QStringList physical = PhysicalPath(Path);
    Transaction tx(*this);
    const bool exists = Find(physical).has_value();
    tx.Commit();
    return exists;
}

bool RegistryHive::CreateKey(const QString& Path) {
    const QStringList physical = PhysicalPath(Path);
    // The root always exists, so this answers false before any rights check.
    if (physical.size() == prefix_.size()) return false; // the root itself
    Require(KEY_CREATE_SUB_KEY);
    Transaction tx(*this);
    bool created = false;
    CreatePath(physical, &created);
    tx.Commit();
    return created;
}

void RegistryHive::DeleteKey(const QString& Path) {
    const QStringList physical = PhysicalPath(Path);
    Require(KEY_DELETE);
    Transaction tx(*this);
    const qint64 id = FindOrThrow(Path);
    // The look-up comes first, so a missing key reports ERROR_FILE_NOT_FOUND. A path at or above
    // the prefix is the root and is refused.
    if (physical.size() <= prefix_.size()) throw EOSError(ERROR_ACCESS_DENIED);
    // The recursive query collects the key and every descendant. Their values are deleted before
    // the keys, since the value query finds its keys through the keys table.
    Statement values(*db_, "DELETE FROM vals WHERE key IN (WITH RECURSIVE t(id) AS (SELECT ?1 "
                           "UNION ALL SELECT k.id FROM keys k JOIN t ON k.parent = t.id) "
                           "SELECT id FROM t)");
    values.Bind(1, id).Step();
    Statement keys(*db_, "DELETE FROM keys WHERE id IN (WITH RECURSIVE t(id) AS (SELECT ?1 "
                         "UNION ALL SELECT k.id FROM keys k JOIN t ON k.parent = t.id) "
                         "SELECT id FROM t)");
    keys.Bind(1, id).Step();
    tx.Commit();
}

void RegistryHive::CopyKey(const QString& From, const QString& To) {
    Require(KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_CREATE_SUB_KEY | KEY_SET_VALUE);
    const QStringList target = PhysicalPath(To);
    Transaction tx(*this);
    const qint64 source = FindOrThrow(From);

    // Read the whole source first, so that a target inside the source copies what was there.
    std::vector<Node> nodes;
    {
        // Breadth-first by depth, so each node's parent is already in targetOf when the node is
        // reached.
        Statement tree(*db_, "WITH RECURSIVE t(id, depth) AS (SELECT ?1, 0 UNION ALL "
                             "SELECT k.id, t.depth + 1 FROM keys k JOIN t ON k.parent = t.id) "
                             "SELECT t.id, k.parent, k.name, k.fold FROM t JOIN keys k "
                             "ON k.id = t.id ORDER BY t.depth, t.id");
        tree.Bind(1, source);
        while (tree.Step())
            nodes.push_back({tree.Int(0), tree.Int(1), tree.Blob(2), tree.Blob(3), {}, {}});
        Statement values(*db_,
                         "SELECT name, fold, type, data FROM vals WHERE key = ?1 ORDER BY id");
        for (Node& node : nodes) {
            values.Reset();
            values.Bind(1, node.id);
            while (values.Step()) {
                node.valueNames.emplace_back(values.Blob(0), values.Blob(1));
                node.values.push_back({static_cast<quint32>(values.Int(2)), values.Blob(3)});
            }
        }
    }

    QHash<qint64, qint64> targetOf;
    Statement child(*db_, "SELECT id FROM keys WHERE parent = ?1 AND fold = ?2");
    Statement insertKey(*db_, "INSERT INTO keys(parent, name, fold) VALUES(?1, ?2, ?3)");
    Statement upsert(*db_,
                     "INSERT INTO vals(key, name, fold, type, data) VALUES(?1, ?2, ?3, ?4, ?5)"
                     " ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type,"
                     " data = excluded.data");
    // The target is created only after the snapshot, so when To lies inside From, its new keys are
    // not copied into themselves.
    const qint64 targetRoot = CreatePath(target, nullptr);
    for (const Node& node : nodes) {
        qint64 id = targetRoot;
        if (node.id != source) {
            const qint64 parent = targetOf.value(node.parent);
            child.Reset();
            child.Bind(1, parent).Bind(2, node.fold);
            // An existing target key with the same fold is reused and keeps its own letter case.
            if (child.Step()) {
                id = child.Int(0);
            } else {
                insertKey.Reset();
                insertKey.Bind(1, parent).Bind(2, node.name).Bind(3, node.fold).Step();
                id = sqlite3_last_insert_rowid(db_->db);
            }
        }
        targetOf.insert(node.id, id);
        for (std::size_t i = 0; i < node.values.size(); ++i) {
            upsert.Reset();
            // The upsert replaces type and data of a same-named value but keeps that row's name
            // and id.
            upsert.Bind(1, id)
                .Bind(2, node.valueNames[i].first)
                .Bind(3, node.valueNames[i].second)
                .Bind(4, node.values[i].Type)
                .Bind(5, node.values[i].Data)
                .Step();
        }
    }
    tx.Commit();
}

void RegistryHive::SetKeyNameCase(const QString& Path, const QString& NewName) {
    const QStringList physical = PhysicalPath(Path);
    // These checks come before the rights check and the look-up. The root cannot be renamed,
    // NewName must fold equal to the last element, and it cannot contain a separator.
    if (physical.size() <= prefix_.size() || !SameName(physical.last(), NewName) ||
        NewName.contains(u'\\'))
        throw EOSError(ERROR_INVALID_PARAMETER);
    Require(KEY_CREATE_SUB_KEY);
    Transaction tx(*this);
    const qint64 id = FindOrThrow(Path);
    Statement rename(*db_, "UPDATE keys SET name = ?2 WHERE id = ?1");
    rename.Bind(1, id).Bind(2, Utf16Blob(NewName)).Step();
    tx.Commit();
}

QStringList RegistryHive::SubKeyNames(const QString& Path) const {
    Require(KEY_ENUMERATE_SUB_KEYS);
    Transaction tx(*this);
    const qint64 id = FindOrThrow(Path);
    // Pairs hold the fold first, so sorting orders by folded name and breaks ties by the stored
    // name.
    std::vector<std::pair<QString, QString>> names; // fold, name
    if (db_->db != nullptr) {
        Statement list(*db_, "SELECT name, fold FROM keys WHERE parent = ?1");
        list.Bind(1, id);
        while (list.Step())
            names.emplace_back(TextOfUtf16Blob(list.Blob(1)), TextOfUtf16Blob(list.Blob(0)));
    }
    // The transaction ends before sorting, since the sort needs no database.
    tx.Commit();
    std::sort(names.begin(), names.end());
    QStringList result;
    result.reserve(static_cast<qsizetype>(names.size()));
    for (auto& entry : names)
        result.append(std::move(entry.second));
    return result;
}

// Compares paths only: it needs no rights, no transaction and no existing keys. Both sides pass
// through PhysicalPath, so with the 32-bit view on the local machine, "Software\WOW6432Node\X"
// counts as below "Software".
bool RegistryHive::IsSameOrBelow(const QString& Path, const QString& Ancestor) const {
    const QStringList path = PhysicalPath(Path);
    const QStringList ancestor = PhysicalPath(Ancestor);
    if (ancestor.size() > path.size()) return false;
    for (qsizetype i = 0; i < ancestor.size(); ++i)
        if (!SameName(path[i], ancestor[i])) return false;
    return true;
}

QStringList RegistryHive::ValueNames(const QString& Path) const {
    Require(KEY_QUERY_VALUE);
    Transaction tx(*this);
    const qint64 id = FindOrThrow(Path);
    QStringList names;
    if (db_->db != nullptr) {
        // Row id order. An update through the upsert keeps a value's row, so rewriting a value
        // keeps its place.
        Statement list(*db_, "SELECT name FROM vals WHERE key = ?1 ORDER BY id");
        list.Bind(1, id);
        while (list.Step())
            names.append(TextOfUtf16Blob(list.Blob(0)));
    }
    tx.Commit();
    return names;
}

std::optional<RegValue> RegistryHive::Value(const QString& Path, const QString& Name) const {
    Require(KEY_QUERY_VALUE);
    Transaction tx(*this);
    const qint64 id = FindOrThrow(Path);
    std::optional<RegValue> value;
    if (db_->db != nullptr) {
        Statement read(*db_, "SELECT type, data FROM vals WHERE key = ?1 AND fold = ?2");
        read.Bind(1, id).Bind(2, FoldBlob(Name));
        // A missing value yields nullopt, whereas a missing key throws in FindOrThrow.
        if (read.Step()) value = RegValue{static_cast<quint32>(read.Int(0)), read.Blob(1)};
    }
    tx.Commit();
    return value;
}

void RegistryHive::SetValue(const QString& Path, const QString& Name, const RegValue& Value) {
    Require(KEY_SET_VALUE);
    // The length is checked before the transaction. An empty name is accepted and is stored like
    // any other.
    if (Name.size() > MaxValueNameLength) throw EOSError(ERROR_INVALID_PARAMETER);
    Transaction tx(*this);
    const qint64 id = FindOrThrow(Path);
    Statement upsert(*db_,
                     "INSERT INTO vals(key, name, fold, type, data) VALUES(?1, ?2, ?3, ?4, ?5)"
                     " ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type,"
                     " data = excluded.data");
    upsert.Bind(1, id)
        .Bind(2, Utf16Blob(Name))
        .Bind(3, FoldBlob(Name))
        .Bind(4, Value.Type)
        .Bind(5, Value.Data)
        .Step();
    tx.Commit();
}

bool RegistryHive::DeleteValue(const QString& Path, const QString& Name) {
    Require(KEY_SET_VALUE);
    Transaction tx(*this);
    const qint64 id = FindOrThrow(Path);
    Statement remove(*db_, "DELETE FROM vals WHERE key = ?1 AND fold = ?2");
    remove.Bind(1, id).Bind(2, FoldBlob(Name)).Step();
    // Counts the rows changed by the last statement on this connection, the DELETE just run, which
    // matches at most one row per key and fold.
    const bool existed = sqlite3_changes(db_->db) > 0;
    tx.Commit();
    return existed;
}

} // namespace tabrino
