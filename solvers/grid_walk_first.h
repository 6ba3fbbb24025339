#pragma once
// A faster mode of the cat-grid walk: it stops at the first full path and skips only subtrees
// that provably hold none, so it logs the same path as the plain search finds first.
#include "solvers/grid_walk.h"

namespace sp {

// Prepares `tt` like TT::Start and searches. The log has the plain search's lines for the first
// path (the path text, "xxx___" with the calls made, the budget warning) or "KC" when there is
// no path; the calls counted in countTT are only those the pruned search made.
void Start_First(TT& tt);

}  // namespace sp
