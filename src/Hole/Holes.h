// The hole kinds (simple, countersunk, counterbored, both, conical) and their commands.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Events/LibraryMngEvent.h"
#include "Hole/HoleBase.h"
#include "Hole/Thread/ThreadStandart.h"
#include "zvapi/zvapi.h"

class Hole : public HoleBase, public LibraryMngEventObject {
 public:
  // A new hole of a kind, or the hole stored in macro.
  Hole(int comm, HoleType hType, const zvapi::IMacroObjectPtr& macro);
  // A hole made from given records (older holes converted).
  Hole(int comm, const BaseHoleParam& bhParam, const HoleParam& hParam,
       const zvapi::IMacroObjectPtr& macro);
  ~Hole() override = default;

  virtual void Assign(Hole& other);
  bool TryExecute(const zvapi::ILibraryPtr& library, int commandId) override;

  // Outside editing the running hole also listens to the library's command offers.
  bool RunProcess() override;
  bool OnProcButtonClick(int buttonId) override;
  void ProcessActivate() override;
  void EndProcess() override;
  void RefreshControls() override;
  bool UpdateControls(UpdateCtrlType updateType) override;
  void CopyParam(HoleBase* other) override;
  double GetLength() override { return m_holeParam.l1; }
  void SetLength(double val) override;
  bool SetDiameter(double newDiam) override;
  std::wstring GetThreadMarking() override { return m_holeParam.m_threadMarking; }
  bool IsValidParams() override;
  bool IsValidDiam(double diamToCheck) override;
  void StoreTmpElement(double x, double y) override;
  void SaveParam(CBuf& buf) override;
  bool LoadParam(CBuf& buf) override;
  bool LoadConfigParam(CBuf& buf) override;
  void GetGroup(const zvapi::IDrawingContainerPtr& drawCont) override;
  void CorrectLenght(double& length) override;
  void Validate() override;
  double GetAngleHPointLocation() override;
  int GetObjIdName() override { return HoleObjIdName(m_baseParam.holeType); }

  bool IsDrawThread() const { return m_holeParam.IsDrawThread(); }
  bool IsPatternThread() const { return m_holeParam.IsPatternThread(); }
  double GetDistToHLine() const { return HoleDistToHLine(m_baseParam, m_holeParam); }
  const HoleParam& Params() const { return m_holeParam; }

  bool needUpdatePropThread = false;
  bool needUpdatePropDiam = false;
  bool needUpdatePropStep = false;

 protected:
  void ShowControls() override;
  void RecalcThreadPatternCtrl();
  void RecalcThreadDiamCtrl();
  void RecalcThreadStepCtrl();
  void FillThreadList(int listId, double& value,
                      const std::function<void(ThreadPattern&, std::vector<double>&)>& load);

  HoleParam m_holeParam;

 private:
  // Reads the kind's part after the base part, keeping the length when asked.
  bool LoadHoleParam(CBuf& buf, bool keepLength);
};

// Hole commands 1 to 3, 5 to 11, 49 to 53 and 55.
void HoleCommand(int comm);
// A hole object owned by the caller, or null for a number that is no hole.
HoleBase* NewHole(int command, const zvapi::IDrawingObjectPtr& object);
// The bearing object inside an older hole's macro: its first circle (circleObj), else its first
// axial line segment; null when there is none.
zvapi::IDrawingObjectPtr FindBearingObj(const zvapi::IDrawingContainerPtr& macro, bool circleObj);
