#pragma once
// What the play engine keeps of the flow interpreter, items, shots, effects, messages
// and pictures, and the operations it calls on them. The engine holds these types in its
// lists and objects; the flow library (game/flow) defines their operations, and the play
// engine's test programs link recording stand-ins in its place. Nothing here includes
// game/flow.

#include <cstdint>
#include <string>
#include <vector>

#include "base/checked.h"
#include "game/draw/animator.h"
#include "game/play/game_object.h"
#include "project/item.h"
#include "project/move_shot.h"

class cChara;
class cPlayerChara;
class cGameObject;
class cEdFlow;
class cEdCommand;
class cEdCondition;
class cEdKeyCond;
class cEdItem;
class cEdKindEffect;
class cInputState;
struct DDSURFACEDATA;
struct cVolleyDesc;

// ---------------------------------------------------------------------------------------
// Flows and commands

// One entry of a flow's animation schedule: the animation of a command, timed to end
// when the command starts. Start and skipped in sub-steps and frames as the runner plays
// them.
struct cAnimScheduleEntry {
  int32_t nStart = 0;    // sub-step at which it starts
  int32_t nAnime = 0;    // animation id
  int32_t nSkipped = 0;  // frames of it left out because the flow starts too soon
  int32_t nShown = 0;    // frames shown
  int32_t nBaseTime = 0;  // the command's base time x 6
  int32_t bTimed = 0;     // 0 for jump and sword commands
  bool operator==(const cAnimScheduleEntry& o) const {
    return nStart == o.nStart && nAnime == o.nAnime && nSkipped == o.nSkipped &&
           nShown == o.nShown && nBaseTime == o.nBaseTime && bTimed == o.bTimed;
  }
};
// The run state of one command of a running flow.
struct cCommandState {
  cEdCommand* m_pCommand = nullptr;  // not owned
  int32_t m_bDone = 0;               // completed in this run of the flow
  int32_t m_nDuration = 0;           // runner calls
  int32_t m_nCallsLeft = 0;          // 0 also means not yet entered
  int32_t m_nDir = 0;                // direction code of the command's movement record
  int32_t m_nTargetX = 0, m_nTargetY = 0;  // target offsets in dots
  double m_dSpeed = 0;               // dots per runner call
  int32_t m_nAngle = 0;              // degrees, 0-359
  int32_t m_nStartAngle = 0, m_nEndAngle = 0;  // circle moves, degrees x sub-steps
  int32_t m_nAmplitude = 0;          // circle radius, wave size
  std::vector<std::pair<int32_t, int32_t>> m_vWork;  // remembered target points
  double m_dVx = 0, m_dVy = 0;       // velocity handed to the character each call
  int32_t m_nFacingRequest = 0;      // 0 none, 1 left, 2 right
  int32_t m_nSubStep = 0;            // calls of once-per-cycle commands
  int32_t m_bInitialised = 0;
  int32_t m_anWork[2] = {};          // per-kind accumulators
  double m_adWork[2] = {};
  double m_dMaxSpeed = 0;            // limit of an accelerating move, dots per call
  int32_t m_nLastFacing = 0;
  int32_t m_bStarted = 0;  // a jump started by the command
  int32_t m_bWork = 0;     // the command's work flag

  // Runs the command once; 1 when it is complete.
  int RunFrame();
  // Calls left = duration; done, facing request, sub-step counter, initialised and the
  // work values 0.
  void Reset();
  // The speed or duration of a movement command from its distance (timing mode 1: speed
  // = d ÷ frames; 2: frames = d ÷ speed), d = distance + per-clone distance × clone, in
  // dots (unit 1) or × 16.
  void CalcDuration(const cEdCommand& command, int16_t clone);
};

// The running copy of one flow of a live character.
struct cFlowInstance {
  int32_t m_nIndex = 0;      // position in the character's vector
  int32_t m_nRunId = 0;      // serial of the character's counter
  cEdFlow* m_pFlow = nullptr;  // the definition (owned by the character's type data)
  int32_t m_bCondHeld = 0;   // the start conditions held once (sticky flows)
  cVector<cEdKeyCond*> m_vKeyCond;
  int32_t m_bMatchedBefore = 0;  // the key sequence matched at the previous test
  cVector<cCommandState> m_vState;  // one per command
  int32_t m_bRunning = 0;
  int32_t m_bPaused = 0;
  int32_t m_bStopped = 0;
  int32_t m_bDeleted = 0;
  int32_t m_nCurrent = 0;    // index of the command reached
  int32_t m_nElapsed = 0;    // Step calls since Start that did not end the flow
  int32_t m_nStartDir = 0;   // input direction noted at the start
  int32_t m_bTriggered = 0;  // looked at by this frame's trigger test
  int32_t m_bStarted = 0;    // started this frame
  int32_t m_bMessageChain = 0;
  int32_t m_bAbortStep = 0;
  std::vector<cAnimScheduleEntry> m_vAnimSchedule;  // the animations of its commands

  void Start(cChara& chara);
  // One runner call; 1 when the flow has completed.
  int Step(cChara& chara);
  void Finish(cChara& chara);
  void Pause() { m_bPaused = 1; }
  void Resume() { m_bPaused = 0; }
  void Stop(cChara& chara);
};

// 1 when a key-sequence step's per-key requirements (1 held, 2 released) are met by the
// newest run of each key's run list: all (mode 0), at least one (1), exactly one (2). A
// mirrored step reads left for right while the player faces left.
int CheckPresenceList(const cInputState& input, const cEdKeyCond& step, bool facingLeft);
// The item command "フローの変更": queued on the player when an item is touched, run by
// the player's flow runner with run 1.
void ItemCmdChangeFlow(cPlayerChara& player, const cEdCommand& command, int run);

// Condition kinds 4 to 7; non-zero when true.
int EvalValueCondition(const cEdCondition& condition, cChara& subject);
int EvalStatus2Condition(cChara& subject, const cEdCondition& condition);
int EvalStatus3Condition(cChara& subject, const cEdCondition& condition);
int EvalDistanceCondition(cChara& subject, const cEdCondition& condition);

// ---------------------------------------------------------------------------------------
// Waits, messages, effects and pictures

// The play scene's modal wait: kind (1 message, 2 effect, 3 picture, 4 other), wait for a
// key, frames left, and a key delay of 10 frames for a message that waits for a key
// when flag is 0.
void SetModalWait(int kind, int waitForKey, int frames, int flag);

// One entry of the play scene's modal list (message window, game wait, item display).
class cModalItem {
 public:
  enum { kWait, kMessage, kGraphic, kMark };
  // What an entry is made from (the arguments of Init).
  struct Params {
    int32_t nKind = kWait;
    const char* pText = nullptr;  // null: no text
    int32_t nGraphicKind = 0, nGraphicNo = 0, nGraphicAnim = 0;
    int32_t nPosition = 0, nX = 0, nY = 0, nOffsetX = 0, nOffsetY = 0;
    int32_t bKeepOnScreen = 0, bFollowScreen = 0;
    int32_t nDisplayMode = 0, nFrames = 0, bCountWhilePaused = 0;
    int32_t nChara = 0;
    int32_t bChained = 0;  // shown right after another message of the same run
    int32_t bExpand = 0, bAutoUpdate = 0, nUpdateInterval = 0, bWindow = 0;
    int32_t bHasId = 0, nId = 0;
  };
  cModalItem() = default;
  explicit cModalItem(const Params& params) { Init(params, 0); }
  // Fills every field from its parameters; a message measures its text and, unless the
  // surface is reused, makes its surface; then renders the text into it.
  void Init(const Params& params, int reuseSurface);
  // Init on an entry whose text extent is unchanged: its surface is filled again.
  void Reinit(const Params& params) { Init(params, 1); }
  // Draws one frame of the entry on the target and counts its time down (while paused
  // only when it counts while paused); 1 when it is finished and must be removed.
  int DrawMessage(DDSURFACEDATA* target, int paused);
  void CreateSurface();
  void RenderText();
  // Gives the text surface back (a message that is removed or replaced).
  void ReleaseSurface();

  DDSURFACEDATA* m_pSurface = nullptr;          // the text surface (messages only)
  struct SURFACEFILEDATA* m_pSurfaceFile = nullptr;  // its entry in the surface list
  int32_t m_nKind = kWait;
  std::string m_strText;     // with variables expanded when expansion is on
  std::string m_strRawText;  // as given, for re-expansion
  int32_t m_nGraphicKind = 0, m_nGraphicNo = 0, m_nGraphicAnim = 0;
  int32_t m_bExpand = 0;
  int32_t m_bAutoUpdate = 0, m_nUpdateInterval = 0;  // frames
  int32_t m_bWindow = 0;
  int32_t m_nPosition = 0;  // 0-8
  int32_t m_nX = 0, m_nY = 0;  // blocks, for positions 7 and 8
  int32_t m_nOffsetX = 0, m_nOffsetY = 0;
  int32_t m_nWidth = 0, m_nHeight = 0;
  int32_t m_bKeepOnScreen = 0;
  int32_t m_nDisplayMode = 0;  // 0 until the advance key, 1 until the stage ends, 2 timed
  int32_t m_bFollowScreen = 0;
  int32_t m_bPositionStored = 0, m_nStoredX = 0, m_nStoredY = 0;
  int32_t m_bHasId = 0, m_nId = 0;
  int32_t m_nChara = 0;  // definition key of the character the position refers to
  int32_t m_nFramesLeft = 0;
  int32_t m_bCountWhilePaused = 0;
  int32_t m_bOpening = 0;
  double m_dOpening = 0;
};

// One picture of the play scene's picture lists.
struct cPictureEntry {
  int32_t m_nPicture = 0;  // Picture database index
  double m_dX = 0, m_dY = 0;  // top-left, stage pixels
  int32_t m_nWidth = 0, m_nHeight = 0;
  int32_t m_bStretched = 0;
  int32_t m_bInFront = 0;  // drawn after the characters
  int32_t m_nDisplayMode = 0;  // 2 timed
  int32_t m_nFramesLeft = 0;
  int32_t m_bCountWhilePaused = 0;
  int32_t m_bFixedToScreen = 0;
  int32_t m_bPositionStored = 0, m_nStoredX = 0, m_nStoredY = 0;
  int32_t m_bHasId = 0, m_nId = 0;
};
// The display state of the picture command.
struct cPictureState;
void ClearPictureState(cPictureState& state);
// Inserts a copy: position 0 at the front, at or beyond the size at the back, else before
// the entry at that position.
void InsertPicture(std::vector<cPictureEntry>& list, int position, const cPictureEntry& entry);
// 1 when the picture is to be retired.
int DrawPicture(cPictureEntry& picture, DDSURFACEDATA* target, DDSURFACEDATA* surface,
                int hold);

// A character or screen effect: an instance prepared per database entry at start-up,
// and the run state of one effect (the same layout).
struct cEffectState {
  enum { kNormal, kReverse, kRoundTrip };
  int16_t m_nEntry = 0;
  cEdKindEffect* m_pRecord = nullptr;  // in the working copy of its database list
  int32_t m_nMode = 0;
  int32_t m_bLoop = 0;
  int32_t m_bReversed = 0;  // the current pass uses the reversed table
  int32_t m_nCounter = 0;
  // Character effects.
  int32_t m_nStart = 0, m_nEnd = 0;
  double m_dValue = 0, m_dStep = 0;
  int32_t m_nPhase = 0, m_nSpare = 0;
  // Screen effects (their value and step are m_dValue and m_dStep).
  double m_dValue2 = 0;
  int32_t m_nStartX = 0, m_nStartY = 0;

  void Init(int entry, int mode, int loop);
  void InitScreen(int entry, int mode, int loop);
  void Restart();
  void RestartScreen();
  // 1 when the effect has finished.
  int Step();
  int StepTo(double from, double to, double step);
};
// Fill one prepared instance from the normal (flag 0) or reversed (flag 1) working copy.
void InitCharaEffectInstance(cEffectState& instance, int entry, int flag);
void InitScrEffectInstance(cEffectState& instance, int entry, int flag);

// An animated effect of the play scene's effect list.
struct cEffectObject {
  int16_t m_nEntry = 0;  // Effect database index
  double m_dX = 0, m_dY = 0;  // top-left, stage pixels
  int32_t m_nWidth = 0, m_nHeight = 0;
  int32_t m_bStretched = 0;
  cAnimator m_Animator;
  int32_t m_bAnimateInPause = 0;
};
struct cRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};
// An effect placed on the overlap of two rectangles.
cEffectObject MakeEffect(int entry, const cRect& a, const cRect& b, double scale);
// Draws one frame; 1 when the effect is finished (or has no frames).
int DrawEffect(cEffectObject& effect, DDSURFACEDATA* target, int paused);

// ---------------------------------------------------------------------------------------
// Items and shots (live objects over cGameObject)

// A live item: placed in the stage, summoned, or carried by a computer character as the
// item it drops. Item id 0 means no item.
class cItemObject : public cGameObject {
 public:
  // Sets it up from an item record of a palette (id: its palette index), held by a
  // character when the flag is set.
  void InitFromPalette(int id, const cEdItem& item, int held);
  // Places it at a stage cell with its offsets and scale, and clamps it.
  void PlaceAtCell(int column, int row);
  // The hit box keeps its size; a rescale keeps the item's bottom in place.
  void ScaleHitBoxes(double /*scale*/) override {}
  void KeepFooting(double newScale, double oldScale) override;
  // Draws it (its animation held while paused); nothing while hidden.
  void Draw(DDSURFACEDATA* target, int paused);

  int32_t m_nItemId = 0;
  int32_t m_bHeld = 0;
  int32_t m_nFrame = 0;  // the frame of its graphic
  int32_t m_nGraphicKind = 0;
  int32_t m_bCondHeld = 0;  // its appearance conditions held once
  cEdItem m_Item;
};

// A live shot (travelling flag 1) or sword (0).
class cShotObject : public cGameObject {
 public:
  // Sets up a shot (command kind 11) or a sword (12) of the shooter from the record and
  // one object's volley descriptor.
  void InitShot(int32_t key, cChara& shooter, int kind, const cEdShot& record,
                const cVolleyDesc& desc);
  // One sub-step of its trajectory; non-zero when it is to be removed.
  int Move();
  void FallStep();
  void Accelerate();
  // Keeps x inside the field: 3 when it had to move it, else 0.
  int ClampX();
  // A sword's sub-step beside its owner; 1 when it has ended or its owner is gone.
  int SwordStep();
  // Steers toward a character at the nominal speed.
  void HomeStep(const cChara& target);
  // Splits the acceleration magnitude along a velocity into the per-sub-step ax, ay.
  void SplitAcceleration(double vx, double vy);
  // Non-zero when it meets a block it does not pass.
  int HitsBlock();
  void Draw(DDSURFACEDATA* target);
  // The boxes against characters and against shots from the position and the scale.
  void UpdateShotBoxes();

  int32_t m_bTravelling = 1;
  int32_t m_nSide = 0;  // 0 the player's shot, else an enemy's
  int32_t m_bAutoRemove = 0;
  cChara* m_pOwner = nullptr;  // the character that fired it; cleared when it goes
  RectD m_rcHit;               // hit rectangle in field pixels
  RectD m_rcCharaBox;          // its box against characters
  std::vector<int32_t> m_vHitKeys;  // characters it has hit
  double m_dScale = 1;
  int32_t m_bPierceCharas = 0, m_bPierceBlockCharas = 0;
  int32_t m_bVanishOnShot = 0, m_nVanishValue = 0;
  int32_t m_nPower = 0;
  int8_t m_nImpact = 0;
  int16_t m_nHitEffect = 0;  // Effect database index, 0 none
  int32_t m_nItemSource = 0, m_nItemIndex = 0;

  // Flight (InitShot): the record, the volley number, the frames left of travel and of
  // life, the sub-step counter and frame of a sword, the acceleration, the velocity.
  cEdShot m_Shot;
  int32_t m_nIndex = 0;
  int32_t m_nOwnerKey = 0;
  int32_t m_nTravelFrames = 0, m_nLifeFrames = 0;
  int32_t m_nFrameCounter = 0, m_nSwordFrame = 0;
  double m_dAccel = 0, m_dAx = 0, m_dAy = 0;
  double m_dShotVx = 0, m_dShotVy = 0;  // pixels per sub-step
  int32_t m_bAccelOn = 0;
  // The size of the box against shots at scale 1 (the box against characters is the
  // hit box: the position and size).
  int32_t m_anBaseShotHit[2] = {};
  // The trajectory's state: its step counter, first and last homing step, done, the
  // nominal speed, the wave's phase and direction.
  int32_t m_nTrajStep = 0, m_nTrajFirst = 0, m_nTrajLast = 0, m_bTrajDone = 0;
  double m_dNominalSpeed = 0;
  double m_dWavePhase = 0, m_dWaveCos = 0, m_dWaveSin = 0;
  // The character it aims or homes at (trajectories 3 and 6), which keeps it in its
  // pursuing list; it leaves that list when the shot list erases it, never on
  // destruction, since temporary shots are made and dropped while volleys are built.
  cChara* m_pTarget = nullptr;
  int8_t m_nZ = 0;  // the drawing pass with the stage's Z option
};

// Runs one item command (an entry of an item's effect list) on the player through the item
// command table; its result (non-zero ends the list).
int RunItemCommand(cPlayerChara& player, const cEdCommand& command);
// GetPaletteItem, ValidateItemRecord and ClampItemCommandRefs: play_stage.h.
