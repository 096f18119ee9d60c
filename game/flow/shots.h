#pragma once
// Shots and swords in play: firing the volleys of a shot command, the spawn of one shot,
// the aim toward the shooter's target, the ten trajectory steps, and the shot and sword
// command handlers. The shot object itself (cShotObject) is declared with the play
// engine's contract (game/play/flow_services.h) and defined here.

#include <cstdint>

#include "game/flow/formations.h"
#include "game/play/flow_services.h"

class cChara;
class cEdShot;

enum { kTrajectoryKinds = 10 };

// Runs the trajectory step of the shot's trajectory kind; a kind outside the ten acts as
// "直進" (none).
void RunTrajectory(cShotObject& shot);

// The plain values a formation reads of a shooter or summoner (its screen rectangle and
// image size, its facing), the scroll its volley is placed by (the field's for shots, in
// stage pixels for summons) and the focus the record's aim origin chooses (an origin
// outside 0..2 acts as the shooter itself).
cFormationView FormationViewOf(const cChara& shooter, const cEdShot& record, double scrollX,
                               double scrollY);

// The angle from (x, y) (field pixels) toward the shooter's target. While the stage
// scrolls automatically and the record does not scroll with the screen but the target
// does, it is the direction of the aimed velocity that meets the target, and the
// descriptor's speed becomes that velocity's.
int AimAngle(double x, double y, cChara& shooter, const cEdShot& record, cVolleyDesc& desc);

// Creates one shot (command kind 11) from a formation's descriptor, appended to the
// play's shot list under the scene's next object key. Trajectories 3 and 6 keep the
// shooter's target and join its pursuing list; any other forgets it. Other kinds create
// nothing here.
void SpawnFromShotRecord(const cVolleyDesc& desc, cChara& shooter, int kind,
                         const cEdShot& record);

// Fires every volley of one shot command; the stored input direction serves "入力方向".
void FireShot(cChara& shooter, const cEdShot& record, int storedInput);

// The command handlers of "ショット" (kind 11) and "ソード" (12).
void CmdShot(cChara& chara, cCommandState& state);
void CmdSword(cChara& chara, cCommandState& state);
