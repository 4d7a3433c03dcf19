// The external thread: a rod with a thread drawn as seen from its end, placed by command 76 and
// edited afterwards by its panel, its hot points and the host's object properties.
#pragma once

#include <string>

#include "Hole/HoleBase.h"
#include "Hole/HoleProperties.h"
#include "zellib_res.h"
#include "zvapi/zvapi.h"

class ThreadPattern;

class MaleThread : public HoleBase {
 public:
  // A new thread (null macro: the last-used settings) or the thread stored in macro.
  MaleThread(int comm, const zvapi::IMacroObjectPtr& macro, bool interactive = true);
  MaleThread(int comm, const BaseHoleParam& bhParam, const MaleThreadParam& tParam,
             const zvapi::IMacroObjectPtr& macro);
  MaleThread(MaleThread& other);
  ~MaleThread() override = default;

  bool OnButtonClick(int buttonId) override;
  bool OnChangeControlValue(const IPropertyControlPtr& control) override;
  // The thread list's button: the host's thread dialog chooses the thread.
  bool OnControlCommand(const IPropertyControlPtr& control, int buttonId) override;
  void CopyParam(HoleBase* other) override;
  void GetGroup(const zvapi::IDrawingContainerPtr& drawCont) override;
  void StoreTmpElement(double x, double y) override;
  void RefreshControls() override;
  bool IsValidParams() override;
  void Validate() override;
  void SaveParam(CBuf& buf) override;
  bool LoadParam(CBuf& buf) override;
  bool LoadConfigParam(CBuf& buf) override;
  double GetAngleHPointLocation() override { return m_maleThreadParam.diam * 0.5; }
  int GetPropertyID(int index) override;
  int GetObjIdName() override { return IDS_MALE_THREAD; }
  virtual void Assign(MaleThread& other);

  std::wstring GetGroupName() override;
  bool UpdateProperty(zvapi::IPropertyParam& param) override;
  bool ApplyProperty(zvapi::IPropertyParam& param) override;

  bool IsPatternThread() const { return m_maleThreadParam.IsPatternThread(); }
  const MaleThreadParam& Params() const { return m_maleThreadParam; }

 protected:
  void ShowControls() override;
  StandartThreadParam& ThreadParams() override { return m_maleThreadParam; }
  // The rod's circle and the thread line, centred on (x0, y0), in the top view only.
  void DrawMaleThread(const zvapi::IDrawingContainerPtr& drawCont, double x0, double y0, double r,
                      double r_ins);

  MaleThreadParam m_maleThreadParam;

 private:
  // The stored record into the object's parameters; false, nothing changed, for a record that is
  // not an external thread's.
  bool ReadRecord(CBuf& buf);
};

// External-thread commands 76 (a new or edited thread) and 4 (an older thread edited).
void MaleThreadCommand(int comm);
// The thread for a command number and the edited object (null for a new thread), owned by the
// caller; null for a number that is no thread.
HoleBase* NewMaleThread(int command, const zvapi::IDrawingObjectPtr& object,
                        bool interactive = true);
// A current thread built from an older thread's macro object; null when it holds no record or
// com is not 4.
HoleBase* ConvertOldMaleThread(int com, const zvapi::IMacroObjectPtr& macro);
