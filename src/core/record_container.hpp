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

template <class T>
void to_json(platform::Json& json, const RecordContainer<T>& container) {
    json = platform::Json::object();
    json["list"] = RecordListToJson(container.list);
}

template <class T>
void from_json(const platform::Json& json, RecordContainer<T>& container) {
    ReadRecordList(json, "list", container.list);
}

}  // namespace driftwood::core
