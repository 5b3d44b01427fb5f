#include "store/NoteBodies.h"

namespace kestrane {

NoteBodies::NoteBodies(const AppState &state)
    : state_(state)
{ }

std::string NoteBodies::body(int row) const
{
    return state_.recordTable[size_t(row - 1)].body;
}

std::string noteBody(const AppState &state, int row)
{
    return NoteBodies(state).body(row);
}

} // namespace kestrane
