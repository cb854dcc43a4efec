/*
 * Implements the language-file tree and its text form. Each branch owns its children through
 * unique_ptr and keeps a raw pointer back to its parent. WriteBlock emits a block of marker lines,
 * indenting each level four more spaces. ReadBlock reads that form back, dropping `offset`
 * characters from every line so that only markers at the level being read match. Sibling names are
 * kept unique by FreeName when a branch is adopted or renamed, while AddBranch reuses an existing
 * branch of that name.
 */
#include "services/languages/format/LangBranch.h"

#include <algorithm>

namespace tabrino {
namespace {

// A line as seen by the reader of a branch `offset` characters deep.
QStringView At(const QString& line, int offset) {
    // An offset at or beyond the end gives an empty view, which keeps sliced within range.
    return offset >= line.size() ? QStringView() : QStringView(line).sliced(offset);
}

bool IsMarker(const QString& line, int offset, QLatin1StringView marker) {
    const QStringView view = At(line, offset);
    // The whole rest of the line must equal the marker. At offset 0, "    <branch>" matches the
    // marker "    <branch>", but a grandchild's "        <branch>" does not, because the lengths
    // differ.
    return view.size() == marker.size() && view.compare(marker, Qt::CaseInsensitive) == 0;
}

// The first line in [from, to) that is the marker; -1 if none.
qsizetype Find(const QStringList& lines, qsizetype from, qsizetype to, int offset,
               QLatin1StringView marker) {
    // A negative start is clamped to 0.
    for (qsizetype i = std::max<qsizetype>(from, 0); i < to; ++i)
        if (IsMarker(lines.at(i), offset, marker)) return i;
    return -1;
}

// Texts of one line: a line break inside would end the line early when read back.
QString OneLine(QString text, const QString& breakAs) {
    // CR LF is replaced first so it becomes one replacement, not two.
    text.replace(QStringLiteral("\r\n"), breakAs);
    text.replace(u'\r', breakAs);
    text.replace(u'\n', breakAs);
    return text;
}

} // namespace

TLangBranch::~TLangBranch() = default;

TLangBranch* TLangBranch::AddBranch(const QString& name) {
    // A name already present returns that branch, so no duplicate is created.
    if (TLangBranch* existing = GetBranch(name)) return existing;
    auto branch = std::make_unique<TLangBranch>();
    branch->Name = name;
    branch->BranchParent = this;
    SubBranches.push_back(std::move(branch));
    return SubBranches.back().get();
}

void TLangBranch::AdoptBranch(std::unique_ptr<TLangBranch> branch) {
    // A clashing name gets a suffix: a second child read as "A" is stored as "A[1]".
    branch->Name = FreeName(branch->Name, nullptr);
    branch->BranchParent = this;
    SubBranches.push_back(std::move(branch));
}

int TLangBranch::AddItem(const QString& contents, const QString& identifier) {
    Items.append(TLangItem{contents, identifier});
    // The new item's index, its position for ItemText.
    return int(Items.size()) - 1;
}

bool TLangBranch::SetItem(int index, const QString& contents) {
    if (index < 0 || index >= Items.size()) return false;
    Items[index].Contents = contents;
    return true;
}

bool TLangBranch::SetItem(const QString& identifier, const QString& contents) {
    for (TLangItem& item : Items)
        if (item.Identifier == identifier) {
            item.Contents = contents;
            return true;
        }
    return false;
}

bool TLangBranch::SetItemID(int index, const QString& identifier) {
    if (index < 0 || index >= Items.size()) return false;
    Items[index].Identifier = identifier;
    return true;
}

void TLangBranch::DeleteItem(int index) {
    if (index >= 0 && index < Items.size()) Items.removeAt(index);
}

void TLangBranch::DeleteItem(const QString& identifier) {
    for (qsizetype i = 0; i < Items.size(); ++i)
        if (Items.at(i).Identifier == identifier) {
            Items.removeAt(i);
            return;
        }
}

const TLangItem* TLangBranch::Item(int index) const {
    return index >= 0 && index < Items.size() ? &Items.at(index) : nullptr;
}

QString TLangBranch::ItemText(int index) const {
    const TLangItem* item = Item(index);
    return item ? item->Contents : QString();
}

TLangBranch* TLangBranch::Branch(int index) const {
    // The index is cast to size_t only after the range check has proved it non-negative.
    return index >= 0 && index < BranchesCount() ? SubBranches[size_t(index)].get() : nullptr;
}

TLangBranch* TLangBranch::GetBranch(const QString& name) const {
    for (const auto& branch : SubBranches)
        if (branch->Name == name) return branch.get();
    return nullptr;
}

QString TLangBranch::GetText(const QString& identifier) const {
    for (const TLangItem& item : Items)
        if (item.Identifier == identifier) return item.Contents;
    return QString();
}

void TLangBranch::DeleteBranch(const QString& name) {
    for (size_t i = 0; i < SubBranches.size(); ++i)
        if (SubBranches[i]->Name == name) {
            SubBranches.erase(SubBranches.begin() + std::ptrdiff_t(i));
            return;
        }
}

void TLangBranch::DeleteBranch(int index) {
    if (index >= 0 && index < BranchesCount())
        SubBranches.erase(SubBranches.begin() + index);
}

bool TLangBranch::Delete() {
    TLangBranch* parent = BranchParent;
    if (!parent) return false;
    // Erasing the owning pointer frees this object, so nothing after a true result may touch
    // `this`.
    for (size_t i = 0; i < parent->SubBranches.size(); ++i)
        if (parent->SubBranches[i].get() == this) {
            parent->SubBranches.erase(parent->SubBranches.begin() + std::ptrdiff_t(i));
            return true;
        }
    return false;
}

QString TLangBranch::FreeName(const QString& name, const TLangBranch* except) const {
    // The branch passed as `except` is ignored, so renaming a branch to its own name leaves the
    // name as it is.
    const auto taken = [this, except](const QString& candidate) {
        return std::any_of(SubBranches.begin(), SubBranches.end(), [&](const auto& branch) {
            return branch.get() != except && branch->Name == candidate;
        });
    };
    if (!taken(name)) return name;
    // With "A" and "A[1]" taken, the result is "A[2]". The loop ends because there are only
    // finitely many siblings.
    for (int n = 1;; ++n) {
        const QString candidate = name + u'[' + QString::number(n) + u']';
        if (!taken(candidate)) return candidate;
    }
}

TLangBranch* TLangBranch::Rename(const QString& name) {
    // A root has no siblings and takes the name unchanged.
    Name = BranchParent ? BranchParent->FreeName(name, this) : name;
    return this;
}

TLangBranch* TLangBranch::GetRoot() {
    TLangBranch* branch = this;
    while (branch->BranchParent) branch = branch->BranchParent;
    return branch;
}

QString TLangBranch::GetPath() const {
    QStringList names;
    // The root's name is included first, so a root named "Root" with a child "GUI" gives "Root \>
    // GUI".
    for (const TLangBranch* branch = this; branch; branch = branch->BranchParent)
        names.prepend(branch->Name);
    return names.join(PathSeparator);
}

TLangBranch* TLangBranch::GetPathBranch(const QString& path) {
    if (!path.contains(PathSeparator)) return nullptr;
    const QStringList names = path.split(PathSeparator);
    TLangBranch* branch = GetRoot();
    // Starts at index 1 because the first name is the root's and is not compared. For "Root \> GUI
    // \> Sub" the walk goes from the root to GUI, then to Sub.
    for (qsizetype i = 1; i < names.size() && branch; ++i)
        branch = branch->GetBranch(names.at(i));
    return branch;
}

void TLangBranch::Clear() {
    Items.clear();
    SubBranches.clear();
}

bool TLangBranch::SameTree(const TLangBranch& other) const {
    if (Name != other.Name || Items != other.Items || BranchesCount() != other.BranchesCount())
        return false;
    for (size_t i = 0; i < SubBranches.size(); ++i)
        if (!SubBranches[i]->SameTree(*other.SubBranches[i])) return false;
    return true;
}

void TLangBranch::WriteBlock(QStringList& out, const QString& indent) const {
    out << indent + QStringLiteral("<branch>");
    // Line breaks in names become blanks. In contents they become "#13", which WindowText turns
    // back into line breaks.
    out << indent + QStringLiteral("  Name:") + OneLine(Name, QStringLiteral(" "));
    out << indent + QStringLiteral("  <itemslist>");
    for (const TLangItem& item : Items) {
        QString id = OneLine(item.Identifier, QStringLiteral(" "));
        // Any marker inside an identifier is altered so that the first marker on the line, which
        // the reader finds with indexOf, is the real separator.
        id.replace(ItemMarker, QStringLiteral(":|:"));
        out << indent + QStringLiteral("    ") + id + ItemMarker +
                   OneLine(item.Contents, QStringLiteral("#13"));
    }
    out << indent + QStringLiteral("  <end-itemslist>");
    out << indent + QStringLiteral("  <subbranches>");
    // Children are written four spaces deeper, which matches the offset + 4 they are read with.
    const QString deeper = indent + QStringLiteral("    ");
    for (const auto& branch : SubBranches)
        branch->WriteBlock(out, deeper);
    out << indent + QStringLiteral("  <end-subbranches>");
    out << indent + QStringLiteral("<end-branch>");
}

QString TLangBranch::ToString() const {
    QStringList lines;
    WriteBlock(lines, QString());
    return lines.join(QStringLiteral("\r\n"));
}

QStringList TLangBranch::SplitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') continue;
        // Each CR, LF or CR LF ends one line: "a\r\n\r\nb" gives "a", "", "b". A final break adds
        // no empty line, so "a\n" gives just "a".
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines << text.mid(start);
    return lines;
}

bool TLangBranch::FromString(const QString& text) {
    return ReadLines(SplitLines(text), 0);
}

bool TLangBranch::ReadLines(const QStringList& lines, qsizetype begin) {
    // Clear keeps the name, so it is emptied separately and a block without "Name:" reads as
    // unnamed.
    Clear();
    Name.clear();
    Reader reader{lines, {}, 0};
    const bool ok = ReadBlock(reader, begin, lines.size(), 0, 0);
    // Error and warning count come from this read alone; a nested read shares the same Reader.
    LastError = reader.Error;
    MissingMarkers = reader.Warnings;
    return ok;
}

bool TLangBranch::ReadBlock(Reader& reader, qsizetype begin, qsizetype end, int offset, int depth) {
    // Checked before any work, so a file nested deeper than MaxDepth stops the read instead of
    // recursing further.
    if (depth > MaxDepth) {
        reader.Error = QStringLiteral("The branches are nested too deeply");
        return false;
    }
    const QStringList& lines = reader.Lines;
    const qsizetype open = Find(lines, begin, end, offset, QLatin1StringView("<branch>"));
    // No branch marker in range is not an error: empty text reads as an empty tree.
    if (open < 0) return true;

    for (qsizetype i = open + 1; i < end; ++i) {
        const QStringView view = At(lines.at(i), offset);
        const qsizetype at = view.indexOf(QLatin1StringView("Name:"));
        if (at >= 0) {
            // The name is everything after "Name:" on the first line after the opening marker that
            // contains it.
            Name = view.sliced(at + 5).toString();
            break;
        }
    }

    // The item list is optional; without one the branch has no items.
    const qsizetype itemsStart = Find(lines, open + 1, end, offset, QLatin1StringView("  <itemslist>"));
    if (itemsStart >= 0) {
        const qsizetype itemsEnd =
            Find(lines, itemsStart + 1, end, offset, QLatin1StringView("  <end-itemslist>"));
        if (itemsEnd < 0) {
            reader.Error = QStringLiteral("An item list has no end (branch \"%1\")").arg(Name);
            return false;
        }
        for (qsizetype i = itemsStart + 1; i < itemsEnd; ++i) {
            // Item lines are written four spaces deeper than the branch's markers. The identifier
            // is the text before the first marker and the contents the text after it, with "#13"
            // kept as it is.
            const QStringView view = At(lines.at(i), offset + 4);
            const qsizetype marker = view.indexOf(ItemMarker);
            if (marker < 0) {
                // The position is kept so later items keep theirs; the text falls back.
                ++reader.Warnings;
                Items.append(TLangItem{});
                continue;
            }
            Items.append(TLangItem{view.sliced(marker + ItemMarker.size()).toString(),
                                   view.first(marker).toString()});
        }
    }

    const qsizetype subStart = Find(lines, open + 1, end, offset, QLatin1StringView("  <subbranches>"));
    const qsizetype subEnd = Find(lines, open + 1, end, offset, QLatin1StringView("  <end-subbranches>"));
    // No sub-branch list, or an end marker found before its start, counts as no sub-branches.
    if (subStart < 0 || (subEnd >= 0 && subEnd < subStart)) return true;
    if (subEnd < 0) {
        reader.Error = QStringLiteral("A list of branches has no end (branch \"%1\")").arg(Name);
        return false;
    }
    qsizetype pos = subStart + 1;
    for (;;) {
        // Children are searched only between this level's list markers; a child's own markers are
        // deeper and do not match here.
        const qsizetype childOpen = Find(lines, pos, subEnd, offset, QLatin1StringView("    <branch>"));
        if (childOpen < 0) return true;
        const qsizetype childEnd =
            Find(lines, childOpen + 1, subEnd, offset, QLatin1StringView("    <end-branch>"));
        if (childEnd < 0) {
            // Searching on would take a later branch's end: stop here.
            reader.Error = QStringLiteral("A branch has no end (inside branch \"%1\")").arg(Name);
            return false;
        }
        auto child = std::make_unique<TLangBranch>();
        // The child reads its lines up to and including its end marker, one level deeper with four
        // more characters dropped.
        const bool ok = child->ReadBlock(reader, childOpen, childEnd + 1, offset + 4, depth + 1);
        // The child is adopted even when its read failed, so what was read before the error stays
        // in the tree.
        AdoptBranch(std::move(child));
        if (!ok) return false;
        // The next search starts after this child's end marker, so its inner lines are not
        // searched again.
        pos = childEnd + 1;
    }
}

} // namespace tabrino
