// RecordView<Record>: what the world builder needs of a building built from a saved record.
//
// The builder instantiates a template and calls Init on the first component of the new tree that
// implements RecordView of the record's type; it never includes the building's own header. The
// component keeps the record (a reference into the world state: it lives while its list holds it),
// stores itself into the record's `view` where the record has one, and starts its own routines.
// The battle trigger's Init only keeps the record in its `data` field and sets nothing else up.
#pragma once

namespace driftwood::core {

template <class Record>
class RecordView {
  public:
    virtual ~RecordView() = default;
    virtual void Init(Record& record) = 0;
};

}  // namespace driftwood::core
