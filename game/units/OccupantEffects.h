#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Prefab.h"
#include "game/core/ContentResources.h"

namespace lf {

class GameObject;
class ParticleEmitter;

// The particle effects of the occupants, as the level templates supply them:
// live effects placed on an occupant (hidden until played) and templates for
// the copies some kinds throw. Sizes and speeds are in the room's units.
namespace OccupantEffects {
// The looks themselves (texture, colour, sizes) are the content catalog's.
using Look = EffectLook;

// Sets an emitter up as `look`.
void Configure(ParticleEmitter& emitter, Look look);
// A hidden child effect of `parent` at local `position`, not playing.
ParticleEmitter* AddLive(GameObject& parent, const std::string& name, Look look, Vec3 position);
// A template whose copies play on creation; `selfRemoving` copies destroy
// themselves when done. `scale`: 1 for copies made inside a room, 1/100 for
// copies made at the top of the scene (world units). `overOccupants`: drawn
// over every actor of the board (see DrawOverOccupants).
Prefab Template(const std::string& name, Look look, Vec3 localPosition, bool selfRemoving, float scale = 1,
                bool overOccupants = false);
// Makes `object`'s subtree draw above the actors of the board (whose figures
// sort on their own, by their place in the tower) and below the hero: a strike
// shows on the enemy it hits, not behind it.
void DrawOverOccupants(GameObject& object);
inline constexpr int kStrikeSortingOrder = 80;
}  // namespace OccupantEffects

}  // namespace lf
