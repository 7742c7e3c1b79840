// RecordList<T>: how a record holds a list of records, with its JSON read and write.
//
// Entries are shared, never copied: a component built from a record keeps a reference to it, and a
// list grows and shrinks under it (a client leaves the queue, a bot crew member dies), so each entry
// lives on its own heap object whose address never moves. An unlock point opened by the tutorial is
// the designer entry's very record, shared by the holder and the open list.
//
// Saved form: an array of objects, one per entry, in list order. A member that is not an array leaves
// the list as it was; an element that is not an object is left out (the others are kept). Both count
// as a misfit, so the saved text is kept aside (see platform/storage/saved_text.hpp).
// The JSON type is a template parameter so that this header needs only the forward declaration; the
// records' .cpp files, which include the full JSON header, instantiate it.
#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/storage/json_fwd.hpp"
#include "platform/storage/misfit_count.hpp"

namespace driftwood::core {

template <class T>
using RecordList = std::vector<std::shared_ptr<T>>;

// Appends a fresh record and returns it.
template <class T>
T& AddRecord(RecordList<T>& list) {
    return *list.emplace_back(std::make_shared<T>());
}

// Removes the entry holding this very record (not an equal one); false when it is not in the list.
// The record itself lives on while someone else still shares it.
template <class T>
bool RemoveRecord(RecordList<T>& list, const T& record) {
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.get() == &record; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

template <class T, class J = platform::Json>
J RecordListToJson(const RecordList<T>& list) {
    J array = J::array();
    for (const auto& entry : list) array.push_back(entry ? J(*entry) : J(T{}));
    return array;
}

// Reads member `name` of `json` into `list` (see above); true when it was read.
template <class T, class J>
bool ReadRecordList(const J& json, const char* name, RecordList<T>& list) {
    if (!json.is_object()) {
        platform::detail::NoteMisfit();
        return false;
    }
    const auto it = json.find(name);
    if (it == json.end()) return false;
    if (!it->is_array()) {
        platform::detail::NoteMisfit();
        return false;
    }
    RecordList<T> read;
    read.reserve(it->size());
    for (const J& element : *it) {
        if (!element.is_object()) {
            platform::detail::NoteMisfit();
            continue;
        }
        auto record = std::make_shared<T>();
        from_json(element, *record);
        read.push_back(std::move(record));
    }
    list = std::move(read);
    return true;
}

}  // namespace driftwood::core
