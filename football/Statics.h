#pragma once
// Every class-wide field of the football game, put back to its start value in one place.

namespace football {
void resetFootballStatics();
}  // namespace football
