// The patch format: element 0 is a tree index naming nodes below the addressed control, each further
// element one operation on the container found for a node.
#pragma once

#include <cstdint>

namespace korvel {

enum class OperationType : int { unknown = -1, replace = 0, add = 1, remove = 2, move = 3 };

inline OperationType operationTypeFromCode(std::int64_t code) {
    switch (code) {
        case 0: return OperationType::replace;
        case 1: return OperationType::add;
        case 2: return OperationType::remove;
        case 3: return OperationType::move;
        default: return OperationType::unknown;
    }
}

}  // namespace korvel
