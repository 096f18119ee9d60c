#pragma once
// The flow context: the character whose flows run, the flow instance being stepped and
// the command state being run. The command handlers read it; the runner, the trigger
// test and the inline run of a flow set it, each inside a cFlowContextGuard so that a
// nested entry (a trigger fired from inside a handler, a flow started by another flow)
// gives the outer one its context back.

class cChara;
struct cFlowInstance;
struct cCommandState;

cChara* CurrentChara();
cFlowInstance* CurrentFlow();
cCommandState* CurrentCommand();
void SetCurrentChara(cChara* chara);
void SetCurrentFlow(cFlowInstance* flow);
void SetCurrentCommand(cCommandState* command);

// Saves the three pointers and puts them back when it goes.
class cFlowContextGuard {
 public:
  cFlowContextGuard();
  ~cFlowContextGuard();
  cFlowContextGuard(const cFlowContextGuard&) = delete;
  cFlowContextGuard& operator=(const cFlowContextGuard&) = delete;

 private:
  cChara* chara_;
  cFlowInstance* flow_;
  cCommandState* command_;
};
