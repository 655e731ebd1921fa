#pragma once
// The machine's steady clock, for pacing frames (never for saved times: those come from Clock).
namespace engine {

// Seconds since some fixed moment; only differences mean anything.
double steadySeconds();
// Gives the processor away for about this long.
void sleepSeconds(double seconds);

}  // namespace engine
