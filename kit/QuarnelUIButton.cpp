/*
 * Turns touch events from a MouseMessageRelay into button state, looks and events. start()
 * subscribes to the relay, its callbacks swap the look and pass through setDown, and update()
 * repeats onHold while `down` is true. onDestroy() ends the subscriptions by the tokens that
 * start() kept.
 */
#include "kit/QuarnelUIButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/render/NineSliceRenderer.h"
#include "kit/MouseMessageRelay.h"
#include "kit/UVQuad.h"

namespace kit {

using namespace pitch;

void QuarnelUIButton::reflect(TypeBuilder<QuarnelUIButton>& t) {
  t.field("uvsUp", &QuarnelUIButton::uvsUp);
  t.field("uvsDown", &QuarnelUIButton::uvsDown);
  t.field("ninesliceUp", &QuarnelUIButton::ninesliceUp);
  t.field("ninesliceDown", &QuarnelUIButton::ninesliceDown);
  t.field("auto", &QuarnelUIButton::autoLook);
  t.field("onUp", &QuarnelUIButton::onUp);
  t.field("onHold", &QuarnelUIButton::onHold);
  t.field("onUpAsButton", &QuarnelUIButton::onUpAsButton);
  t.field("onDown", &QuarnelUIButton::onDown);
  t.field("down", &QuarnelUIButton::down);
  t.handler("SetUp", &QuarnelUIButton::SetUp);
  t.handler("SetDown", &QuarnelUIButton::SetDown);
}

// The state changes before the event, so listeners already read the new value. Repeating a value
// raises nothing: a lift after sliding off gives no second onUp.
void QuarnelUIButton::setDown(bool value) {
  if (value == down) return;
  down = value;
  if (value)
    onDown.raise(this);
  else
    onUp.raise(this);
}

void QuarnelUIButton::show(const std::vector<Vec2>& uvs, const Rect& slice) {
  if (UVQuad* q = quad.get()) q->SetUVS(uvs);
  if (NineSliceRenderer* r = nmr.get()) {
    r->sourceRect = slice;
    // Changing the rectangle alone is not enough; the renderer is asked to rebuild with it.
    r->rebuild = true;
  }
}

void QuarnelUIButton::SetUp() { show(uvsUp, ninesliceUp); }
void QuarnelUIButton::SetDown() { show(uvsDown, ninesliceDown); }

void QuarnelUIButton::start() {
  quad = getComponent<UVQuad>();
  nmr = getComponent<NineSliceRenderer>();
  if (getComponent<Collider>()) {
    MouseMessageRelay* relay = getComponent<MouseMessageRelay>();
    // Content need not supply a relay: an object with a collider gets one here.
    if (!relay) relay = gameObject()->addComponent<MouseMessageRelay>();
    relay_ = relay;
    // The callbacks capture this button, so they must not outlive it; each token is kept for its
    // removal in onDestroy().
    tokens_[0] = relay->OnDown.add([this](MouseMessageRelay*) { buttonDown(); });
    tokens_[1] = relay->OnExit.add([this](MouseMessageRelay*) { buttonUp(); });
    tokens_[2] = relay->OnUp.add([this](MouseMessageRelay*) { buttonUp(); });
    tokens_[3] = relay->OnUpAsButton.add([this](MouseMessageRelay*) { buttonUpAsButton(); });
  }
  if (autoLook) SetUp();
}

void QuarnelUIButton::onDestroy() {
  // The relay may already be gone, and then there is nothing to unsubscribe from.
  MouseMessageRelay* relay = relay_.get();
  if (!relay) return;
  relay->OnDown.remove(tokens_[0]);
  relay->OnExit.remove(tokens_[1]);
  relay->OnUp.remove(tokens_[2]);
  relay->OnUpAsButton.remove(tokens_[3]);
}

void QuarnelUIButton::buttonDown() {
  if (autoLook) SetDown();
  setDown(true);
}

void QuarnelUIButton::buttonUp() {
  if (autoLook) SetUp();
  setDown(false);
}

void QuarnelUIButton::buttonUpAsButton() {
  if (autoLook) SetUp();
  // Raised before setDown(false), so if the button is still down, click listeners see Down() true
  // and onUp follows the click.
  onUpAsButton.raise(this);
  setDown(false);
}

void QuarnelUIButton::update() {
  if (down) onHold.raise(this);
}

}  // namespace kit
