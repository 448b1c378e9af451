#pragma once
// PriorityList: a growable array kept in ascending CompareTo order by Add. Add puts an item in front
// of every equal one at the front of the list and behind every equal one at the back (see Add), which
// is what makes listeners of equal priority run newest first.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace toolkit {

template <class T> class PriorityList {
public:
    PriorityList() = default;
    /// A copy with its own array.
    PriorityList(const PriorityList& other) = default;
    PriorityList& operator=(const PriorityList& other) = default;

    /// Inserts `item` at its place by CompareTo.
    void Add(T item) {
        std::size_t n = data.size();
        std::size_t at;
        if (n == 0)
            at = 0;
        else if (item.CompareTo(data[0]) <= 0)
            at = 0;
        else if (item.CompareTo(data[n - 1]) >= 0)
            at = n;
        else if (n < 3)
            at = 1;
        else {
            std::size_t lo = 0, hi = n - 1;
            while (lo + 1 < hi) {
                std::size_t mid = (lo + hi) / 2;
                if (item.CompareTo(data[mid]) <= 0)
                    hi = mid;
                else
                    lo = mid;
            }
            at = lo + 1;
        }
        data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    }

    /// The element at `index`.
    const T& operator[](std::size_t index) const { return data[index]; }
    /// Removes the element at `index`.
    void RemoveAt(std::size_t index) { data.erase(data.begin() + static_cast<std::ptrdiff_t>(index)); }
    /// Removes the first element equal to `item`; false when there is none.
    bool Remove(const T& item) {
        auto found = std::find(data.begin(), data.end(), item);
        if (found == data.end()) return false;
        data.erase(found);
        return true;
    }
    /// Removes every element the predicate accepts; returns how many.
    template <class Predicate> std::size_t RemoveAll(Predicate predicate) {
        return static_cast<std::size_t>(std::erase_if(data, predicate));
    }
    /// True when an element equals `item`.
    bool Contains(const T& item) const { return std::find(data.begin(), data.end(), item) != data.end(); }
    /// True when the predicate accepts some element.
    template <class Predicate> bool Exists(Predicate predicate) const {
        return std::any_of(data.begin(), data.end(), predicate);
    }
    /// Number of elements.
    std::size_t Count() const { return data.size(); }
    /// The first element the predicate accepts, or null.
    template <class Predicate> const T* Find(Predicate predicate) const {
        auto found = std::find_if(data.begin(), data.end(), predicate);
        return found == data.end() ? nullptr : &*found;
    }
    /// The last element the predicate accepts, or null.
    template <class Predicate> const T* FindLast(Predicate predicate) const {
        auto found = std::find_if(data.rbegin(), data.rend(), predicate);
        return found == data.rend() ? nullptr : &*found;
    }
    /// Removes every element.
    void Clear() { data.clear(); }
    /// Front to back.
    auto begin() const { return data.begin(); }
    auto end() const { return data.end(); }
    /// A new list with the same elements.
    PriorityList Copy() const { return PriorityList(*this); }
    /// Each element's text followed by one blank.
    std::string ToString() const {
        std::string out;
        for (const T& item : data)
            out += item.ToString() + " ";
        return out;
    }

    std::vector<T> data;
};

} // namespace toolkit
