#pragma once
// A list of a fixed length that stores only the entries that differ from the default value, for
// per-column and per-line data of which a document rarely sets more than a few (column titles,
// favourite marks): a grid of ten million lines costs nothing here until a line is marked.
//
// Reading an entry never stores one. Writing through operator[] goes through a small proxy, so
// `titles[j] = text` works as on a QList while a read through a non-const list still stores
// nothing.
#include <QtGlobal>

#include <initializer_list>
#include <map>

namespace tabrino {

template <typename T> class SparseList {
public:
    class Entry {
    public:
        Entry& operator=(const T& value) {
            List->Set(Index, value);
            return *this;
        }
        Entry& operator=(const Entry& other) { return *this = T(other); }
        operator const T&() const { return List->at(Index); }

    private:
        friend class SparseList;
        Entry(SparseList* list, qsizetype index) : List(list), Index(index) {}
        SparseList* List;
        qsizetype Index;
    };

    SparseList() = default;
    SparseList(std::initializer_list<T> values) {
        for (const T& v : values)
            Set(Size++, v);
    }

    qsizetype size() const { return Size; }
    bool isEmpty() const { return Size == 0; }
    // The entry at i (the default value when none is stored or i lies outside).
    const T& at(qsizetype i) const {
        const auto it = Items.find(i);
        return it == Items.end() ? Default() : it->second;
    }
    const T& operator[](qsizetype i) const { return at(i); }
    Entry operator[](qsizetype i) { return Entry(this, i); }
    // Stores `value` at i (0 <= i < size()); the default value removes the entry.
    void Set(qsizetype i, const T& value) {
        if (i < 0 || i >= Size) return;
        if (value == Default())
            Items.erase(i);
        else
            Items.insert_or_assign(i, value);
    }
    // Keeps the entries that still fit; new entries hold the default value.
    void resize(qsizetype size) {
        Items.erase(Items.lower_bound(size), Items.end());
        Size = size;
    }
    void clear() {
        Items.clear();
        Size = 0;
    }
    // The stored entries (index, value) in index order.
    const std::map<qsizetype, T>& Stored() const { return Items; }

    friend bool operator==(const SparseList& a, const SparseList& b) {
        return a.Size == b.Size && a.Items == b.Items;
    }

private:
    static const T& Default() {
        static const T value{};
        return value;
    }
    qsizetype Size = 0;
    std::map<qsizetype, T> Items;
};

} // namespace tabrino
