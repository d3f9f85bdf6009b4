// Compiled as if it were a game file; it must not build, because Bullet is the physics module's
// own business.
#include <btBulletDynamicsCommon.h>
