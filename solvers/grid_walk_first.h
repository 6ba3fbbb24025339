#pragma once
// A faster mode of the cat-grid walk: it stops at the first full path and skips only subtrees
// that provably hold none, so it logs the same path as the plain search finds first. A move is
// skipped when the unvisited tiles could not all follow it: they must hang together without the
// path's end; at most two of them may have one or no unvisited neighbour, and at most one of those
// away from the end (it must be the last tile); the two colours of the grid must fit the length
// left (a path alternates colours); a tile left with two usable neighbours, other than the
// rest's first and last, links to both, and no tile links to three (or the last to two); a tile
// whose removal cuts them apart may leave one piece beyond it, both sides fitting the colours,
// the pieces nested; and the state (end, visited tiles) is not one already searched to the end
// without a path.
#include "solvers/grid_walk.h"

namespace sp {

// Prepares `tt` like TT::Start and searches. The log has the plain search's lines for the first
// path (the path text, "xxx___" with the calls made, the budget warning) or "KC" when there is
// no path; the calls counted in countTT are only those the pruned search made.
void Start_First(TT& tt);

}  // namespace sp
