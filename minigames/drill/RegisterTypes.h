#pragma once

namespace pitch {
class Registry;
}

namespace minigames::drill {
// The shooting drill and the pitch-side pieces the football scenes use.
void registerDrill(pitch::Registry& r);
}  // namespace minigames::drill
