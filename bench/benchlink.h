#pragma once

// The PLC link as the benchmarks make it. This object replaces the client factory of
// the link library in the benchmark programs that carry it, so that the benchmark can
// slow every cycle down on purpose and show that its figure follows.
namespace Bench {

// CPU time burnt on the list's thread in every cycle that hands over changed values
// (0: none, the link as shipped). Takes effect for clients made afterwards.
void setLinkSlowdownMs(int ms);

} // namespace Bench
