#pragma once
// The tree of a language file: named branches, each with ordered text items and ordered
// sub-branches. Plain Qt Core; the file itself is read and written by TLangStructure.
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace tabrino {

struct TLangItem {
    QString Contents;
    QString Identifier;
    bool operator==(const TLangItem&) const = default;
};

class TLangBranch {
public:
    // The separator of GetPath and GetPathBranch.
    static inline const QString PathSeparator = QStringLiteral(" \\> ");
    // The marker between an item's identifier and its contents.
    static inline const QString ItemMarker = QStringLiteral(":|-:");

    TLangBranch() = default;
    virtual ~TLangBranch();
    TLangBranch(const TLangBranch&) = delete;
    TLangBranch& operator=(const TLangBranch&) = delete;

    QString Name;

    // The existing sub-branch of that name, else a new one appended with this branch as parent.
    TLangBranch* AddBranch(const QString& name);
    int AddItem(const QString& contents, const QString& identifier);
    bool SetItem(int index, const QString& contents);
    bool SetItem(const QString& identifier, const QString& contents);
    bool SetItemID(int index, const QString& identifier);
    void DeleteItem(int index);
    void DeleteItem(const QString& identifier);

    int ItemCount() const { return int(Items.size()); }
    int BranchesCount() const { return int(SubBranches.size()); }
    const TLangItem* Item(int index) const;
    const QList<TLangItem>& AllItems() const { return Items; }
    // The contents at `index`; empty when out of range.
    QString ItemText(int index) const;
    TLangBranch* Branch(int index) const;

    bool BranchExists(const QString& name) const { return GetBranch(name) != nullptr; }
    // The first sub-branch of exactly that name (case-sensitive), or none.
    TLangBranch* GetBranch(const QString& name) const;
    // The contents of the first item with that identifier; empty if none.
    QString GetText(const QString& identifier) const;
    void DeleteBranch(const QString& name);
    void DeleteBranch(int index);
    // Removes and frees this branch from its parent: `this` is gone afterwards. False for a root.
    bool Delete();
    // Renames; a name a sibling already has gets "[1]", "[2]", ... (the first free) appended.
    TLangBranch* Rename(const QString& name);
    TLangBranch* GetParent() const { return BranchParent; }
    TLangBranch* GetRoot();
    // The names from the root down joined by " \> ".
    QString GetPath() const;
    // Walks from the root through the names of a path built like GetPath's (the root's own name
    // is skipped). None when a name is missing or the path holds no separator.
    TLangBranch* GetPathBranch(const QString& path);

    // The branch block as written in the file, lines joined by CR LF (no final line end).
    QString ToString() const;
    // Clears the branch and reads a branch block. False (with ReadError() set) when the block is
    // malformed in a way that stops reading; what was read up to then stays.
    bool FromString(const QString& text);

    // Lines ended by CR LF, LF or CR (so no line holds a line break).
    static QStringList SplitLines(const QString& text);

    // Clears items and sub-branches (the name stays).
    void Clear();
    // Same names, items and order, all the way down.
    bool SameTree(const TLangBranch& other) const;

    // Reading limits: deeper nesting stops the read.
    static constexpr int MaxDepth = 32;

protected:
    // The reader over a list of lines. `offset` characters are dropped from the front of every
    // line (four per level of nesting), so the markers are compared at this branch's level.
    struct Reader {
        const QStringList& Lines;
        QString Error;
        int Warnings = 0; // item lines without their marker
    };
    bool ReadBlock(Reader& reader, qsizetype begin, qsizetype end, int offset, int depth);
    void WriteBlock(QStringList& out, const QString& indent) const;
    // Reads the lines of a branch block (the root's, from line `begin`).
    bool ReadLines(const QStringList& lines, qsizetype begin);
    QString LastError;
    int MissingMarkers = 0;

public:
    QString ReadError() const { return LastError; }
    // Item lines of the last read that had no marker (kept as empty items).
    int ItemsWithoutMarker() const { return MissingMarkers; }

private:
    QString FreeName(const QString& name, const TLangBranch* except) const;
    void AdoptBranch(std::unique_ptr<TLangBranch> branch);

    TLangBranch* BranchParent = nullptr;
    std::vector<std::unique_ptr<TLangBranch>> SubBranches;
    QList<TLangItem> Items;
};

} // namespace tabrino
