// IntRef and FloatRef (see value_ref.hpp).
#pragma once

#include "platform/signals/value_ref.hpp"
