#pragma once
// How many statements the program has sent to the server since it started.
// Each one is at least a round trip: across a slow network an action's time
// is its statements times the round trip, so the benchmarks print the count
// of each action and the tests check that an action sends the few it should.

#include <QtGlobal>

namespace sentencias {

// The statements sent so far (a statement sent again after a lost
// connection counts twice).
quint64 enviadas();
// One statement more; called where a statement goes to the server.
void contarUna();

}  // namespace sentencias
