// RecordContainer<T>: a saved list holder with the one field `list`, saved as {"list":[...]}.
// The world state keeps one per kind of built thing (StoreContainer, FactoryContainer...; each
// alias sits next to its record).
#pragma once

#include "core/record_list.hpp"

namespace driftwood::core {

template <class T>
struct RecordContainer {
    RecordList<T> list;
};

// JSON type as a template parameter, as in record_list.hpp.
template <class J, class T>
void to_json(J& json, const RecordContainer<T>& container) {
    json = J::object();
    json["list"] = RecordListToJson<T, J>(container.list);
}

template <class J, class T>
void from_json(const J& json, RecordContainer<T>& container) {
    ReadRecordList(json, "list", container.list);
}

}  // namespace driftwood::core
