// StationStackRecord: the unsaved record of a stack that a station creates at run time (a
// generated pile), kept on the stack's own object so it lives exactly as long as the stack.
#pragma once
#include "core/stack_data.hpp"
#include "platform/objects/component.hpp"

namespace driftwood::stacks {

class StationStackRecord : public platform::Component {
  public:
    core::StackData data;
};

}  // namespace driftwood::stacks
