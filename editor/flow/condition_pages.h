#pragma once
// The seven condition pages, one per kind, all over cConditionPage:
// - the variable pages (196 "コモン変数条件", 197 "ステージ変数条件", 218 "キャラ変数条件"):
//   the variable (element n shown as number n), a constant of -999999 to 999999 and the
//   comparison; the common and stage pages rename the chosen variable with "_" 1050, the
//   common page saving GValInfo.dat at once;
// - the status page (269 "ステータス条件"): a left operand (a status item of an actor or a
//   variable) against a right one (a constant, a random range, a status item or a
//   variable) with the comparison and "％で指定" (status_operand_controls.h);
// - the status-2 page (274 "ステータス条件2"): a state of an actor ("透明" …, or the
//   system's scroll modes) against one of its named values;
// - the status-3 page (275 "ステータス条件3"): a state of the hero or the target;
// - the distance page (219 "距離条件"): the hero's or the target's distance in a direction,
//   0 to 40 half blocks.
// The actor lists of the status pages follow the open data window (FillActorCombo); the
// distance page always names "主人公" and "ターゲット".

#include <windows.h>

#include <string>
#include <vector>

#include "editor/controls/dialog_bindings.h"
#include "editor/flow/condition_page.h"
#include "editor/flow/status_operand_controls.h"
#include "project/val_info.h"

// ---- the variable pages ----

class cVarCondPage : public cConditionPage {
 public:
  // scope: 0 the common variables, 1 the stage's, -1 the eight character variables.
  cVarCondPage(WORD templateId, cDialog* owner, const ItemEditContext* context,
               cWndManager* manager, cControl* list, int centreOnList, int kind, int scope);

  // The table of a page whose variable combo is comboId over rows (or, for the character
  // variables, over CharaVarNames).
  static ConditionTable VarTable(unsigned comboId, const std::vector<std::string>* rows);

 protected:
  ConditionTable Table() override;
  void AttachOwn() override;
  bool OwnCommand(WORD id, WORD code) override;

 private:
  // The variable list of the page's scope; null for the character variables.
  cVector<cEdValInfo>* Variables() const;

  int m_nScope;
  unsigned m_nComboId;
  std::vector<std::string> m_vRows;
  cgButton m_Rename;
};

class cCommonVarCondPage : public cVarCondPage {
 public:
  cCommonVarCondPage(WORD templateId, cDialog* owner, const ItemEditContext* context,
                     cWndManager* manager, cControl* list, int centreOnList);
};
class cStageVarCondPage : public cVarCondPage {
 public:
  cStageVarCondPage(WORD templateId, cDialog* owner, const ItemEditContext* context,
                    cWndManager* manager, cControl* list, int centreOnList);
};
class cCharaVarCondPage : public cVarCondPage {
 public:
  cCharaVarCondPage(WORD templateId, cDialog* owner, const ItemEditContext* context,
                    cWndManager* manager, cControl* list, int centreOnList);
};

// ---- the status page ----

class cStatusCondPage : public cConditionPage {
 public:
  cStatusCondPage(WORD templateId, cDialog* owner, const ItemEditContext* context,
                  cWndManager* manager, cControl* list, int centreOnList);

  // The left status item chosen last on any status condition page after its window was
  // initialised (-1 before the first); it outlives the pages.
  static int& RememberedLeftItem();

  static ConditionTable StatusTable(const StatusOperandRows& rows,
                                    const std::vector<std::string>* actors,
                                    const StatusOperandsShown& stored);

 protected:
  ConditionTable Table() override;
  void AttachOwn() override;
  void InitView() override;
  void UpdateView() override;
  bool OwnCommand(WORD id, WORD code) override;

 private:
  // The left (1401) or right (1176) status item changed.
  void OnItemChange(unsigned id);

  std::vector<std::string> m_vActors;
  StatusOperandRows m_Rows;
  cStatusOperandControls m_Operands;
  cgButton m_LeftRename;
  cgButton m_RightRename;
};

// ---- the state pages ----

class cStatus2CondPage : public cConditionPage {
 public:
  cStatus2CondPage(WORD templateId, cDialog* owner, const ItemEditContext* context,
                   cWndManager* manager, cControl* list, int centreOnList);

  static ConditionTable Status2Table(const std::vector<std::string>* actors,
                                     const std::vector<std::string>* items, int itemOffset,
                                     const std::vector<std::string>* values, int valueOffset);

 protected:
  ConditionTable Table() override;
  void InitView() override;
  void UpdateView() override;
  bool OwnCommand(WORD id, WORD code) override;

 private:
  // The value combo offers the values of the item shown.
  void UpdateValues();

  std::vector<std::string> m_vActors;
  std::vector<std::string> m_vItems;
  std::vector<std::string> m_vValues;
  int m_nItemOffset = 1;
  int m_nValueOffset = 0;
};

class cStatus3CondPage : public cConditionPage {
 public:
  cStatus3CondPage(WORD templateId, cDialog* owner, const ItemEditContext* context,
                   cWndManager* manager, cControl* list, int centreOnList);

  static ConditionTable Status3Table(const std::vector<std::string>* actors);

 protected:
  ConditionTable Table() override;

 private:
  std::vector<std::string> m_vActors;
};

class cDistanceCondPage : public cConditionPage {
 public:
  cDistanceCondPage(WORD templateId, cDialog* owner, const ItemEditContext* context,
                    cWndManager* manager, cControl* list, int centreOnList);

  static ConditionTable DistanceTable();

 protected:
  ConditionTable Table() override { return DistanceTable(); }
};

// Every template of the condition dialog and its pages with the control ids its code
// binds or touches, for the check of the linked templates.
std::vector<BindingTableInfo> ConditionBindingTables();
