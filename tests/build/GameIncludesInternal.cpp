// Compiled as if it were a game file; it must not build, because physics internals belong to the
// physics module alone.
#include "engine/physics/PhysicsInternal.h"
