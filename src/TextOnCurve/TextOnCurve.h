// Text laid along a curve: the command that places it (44, 77), the library object the host edits
// later, and the command that rebuilds every such text of a drawing (45).
#pragma once

#include <memory>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Events/ObjectsRegistrator2D.h"
#include "LibObject.h"
#include "PropManager/PropertyManagerObject.h"
#include "PropManager/SnapProcess.h"
#include "TextOnCurve/Letter.h"
#include "zvapi/zvapi.h"

enum ProcState : int32_t {
  PROC_SELECT_CURVE = 0,
  PROC_SELECT_POINT1 = 1,
  PROC_SELECT_POINT2 = 2,
  PROC_WAIT_CREATE = 3,
  PROC_LOADED = 4,
};

// The settings a new text on curve starts with: those of the last one, since the library was
// loaded.
struct CurrentState {
  bool wholeCurve = true;
  bool orientAngle = false;
  double angle = 0.0;
  double shift = 0.0;
  bool direction = false;
  bool transpBack = false;
  bool bypass = true;

  void SetState(const ParProc& parProc);
  void GetState(ParProc& parProc) const;
};

// Conversions between a curve's own parameter and the percent of its arc length from its start
// (the point at its minimum parameter), which the user sees; 0 without a curve.
double GetParameter(double t, const zvapi::ICurve2DPtr& curve);
double GetCurveParameter(double p, const zvapi::ICurve2DPtr& curve);
double GetProjectionOnCurveParameter(const zvapi::ICurve2DPtr& curve, double x, double y);
bool IsDocSketch(const zvapi::IFragmentDocumentPtr& doc);
// The preset angles of the panel and the object properties.
template <class T>
std::vector<T> CreateArrayOfAngles();

class TextOnCurve : public PropertyManagerObject, public LibObject, public SnapProcess {
 public:
  // The redrawer's object: no process, default record.
  TextOnCurve();
  // Null: a new text with the last-used settings; else the object editing macro.
  explicit TextOnCurve(zvapi::IMacroObjectPtr macro);
  ~TextOnCurve() override;

  // Starts the process in the document active when the object was made; true when it runs (its
  // process sink then owns the object).
  bool RunProcess() override;
  bool LoadParam(zvapi::IMacroObjectPtr macro);
  // The parameter bytes: a version byte (2 written; 1 and 2 read) and the record.
  bool LoadParam(CBuf& buf);
  void SaveParam(CBuf& buf) const;

  // LibObject
  bool IsChanged() override { return m_changed; }
  void SetChanged(bool val) { m_changed = val; }
  void RedrawMacro() override;
  bool Get(int index, zvapi::IObject2DHotPoint& hotPoint) override;
  bool Set(int index, double x, double y) override;
  std::wstring GetCursorTextEx(int index) override;
  std::wstring GetGroupName() override;
  // The object properties: eight, identifiers 1153 to 1160 (each also its caption's resource).
  int GetPropertyID(int index);
  std::wstring GetPropertyGroup(int propertyId);
  bool GetProperty(int index, zvapi::IPropertyParam& param) override;
  bool UpdateProperty(zvapi::IPropertyParam& param) override;
  bool ApplyProperty(zvapi::IPropertyParam& param) override;
  bool GetMouseEnterLeavePoint(int propertyId, int pointIndex,
                               zvapi::IMouseEnterLeaveParameters& parameters) override;
  using PropertyManagerObject::GetMouseEnterLeavePoint;

  virtual int GetFirstTabBmpImage() { return 1142; }
  void OnHelp();

  const ParProc& Params() const { return m_parProc; }
  ProcState State() const { return m_state; }

 protected:
  // Hooks of the panel and process sinks.
  bool OnProcButtonClick(int buttonID) override;
  bool OnButtonClick(int buttonID) override;
  bool OnChangeControlValue(const IPropertyControlPtr& control) override;
  bool OnControlCommand(const IPropertyControlPtr& control, int buttonId) override;
  bool OnButtonUpdate(int buttonId, bool& enable, int& checked) override;
  void OnEditFocus(const IPropertyControlPtr& control, bool setFocus) override;
  zvapi::zvProcessContextMenuType GetContextMenuType(int screenX, int screenY) override;
  void FillContextPanel(const IProcessContextPanelPtr& contextPanel) override;
  void ProcessActivate() override;
  void RedrawPhantom() override;
  bool Placement2DChange(double x, double y, double angle, bool dynamic) override;
  bool GetMouseEnterLeavePoint(const IPropertyControlPtr& control, int buttonId, int pointIndex,
                               const IMouseEnterLeaveParametersPtr& parameters) override;
  void EndProcess() override;
  void EndProcessCopyParam() override;
  zvapi::SpecPropertyToolBarEnum GetSpecToolBarType() override { return zvapi::pnEnterEscHelp; }
  void ShowControls() override;
  virtual bool CopyPropsPlacement2DChange(double x, double y, double angle, bool dynamic);
  zvapi::IZelvraDocument2DPtr GetZelvraDocument2D() override;

  // The process.
  bool CheckSelection();
  void SwitchState(ProcState newstate);
  void SaveMacro();
  void Reset();

  // The curve, the phantom and the macro object.
  zvapi::ICurve2DPtr GetCurve();
  bool IsCorrectCurve(const zvapi::IDrawingObjectPtr& curve);
  bool SetCurve(const zvapi::IDrawingObjectPtr& curve);
  void SetTmpObject(const zvapi::IDrawingObjectPtr& obj);
  zvapi::IDrawingObjectPtr GetTmpObject();
  bool Lighting(const zvapi::IDrawingObjectPtr& obj, bool dynamic);
  void SetNonDynamicPoint();
  bool Draw();

  // The panel.
  void FillControls();
  void InitPreviewText();
  void BreakTextToElements(zvapi::IDrawingTextPtr& pText, bool clear);
  // Works on the record's text through a throw-away drawing text of the active view, made in a
  // temporary group and holding xmlText (the plain text when that is empty); work gets the
  // drawing text, its formatted text with its serializer (null when it gives none) and the group;
  // it runs only when the host gave the formatted text. The group is then closed and the text
  // deleted, so nothing of it reaches the drawing. False when there was no view, texts
  // collection or group to work in.
  using TextWork = std::function<void(zvapi::IDrawingTextPtr&, const zvapi::ITextPtr&,
                                      const zvapi::ISerializerPtr&, zvapi::IDrawingGroup&)>;
  bool WorkOnText(const TextWork& work);

  // The storage in the drawing.
  void SaveParam(zvapi::IMacroObjectPtr macro);
  bool SaveObjectToStorage(zvapi::IMacroObjectPtr macro);
  bool LoadObjectFromStorage(zvapi::IMacroObjectPtr macro);
  // The storages of a macro object of the command's document (made when missing with create).
  zvapi::IUserDataStoragesPtr ObjectStorages(const zvapi::IMacroObjectPtr& macro, bool create);

  ParProc m_parProc;
  zvapi::IMacroObjectPtr m_tmpMacro;
  zvapi::IMacroObjectPtr m_editMacro;
  zvapi::IDrawingObjectPtr m_foundObj;
  ProcState m_state = PROC_SELECT_POINT1;
  bool m_changed = false;
  std::unique_ptr<ObjectsRegistrator2D> m_selector;
  zvapi::IDrawingGroupPtr m_phantomGroup;
  zvapi::IPropertySpinEditPtr m_editPoint;
  zvapi::IPropertySpinEditPtr m_editPoint2;
  static inline CurrentState m_curentState;

 private:
  // Whether a spin exists and is marked fixed.
  static bool IsFixed(const zvapi::IPropertySpinEditPtr& spin);
  static void Mark(const zvapi::IPropertySpinEditPtr& spin, zvapi::CheckStateEnum state);
  static void Enable(const zvapi::IPropertySpinEditPtr& spin, bool enable);
  void Redraw() {
    m_changed = true;
    RedrawPhantom();
  }
  // The prompt and the cursor of a state, each announced.
  void Announce(int prompt, int cursor);
  bool IsSketch();
  // Which way a positive shift moves the words off the curve (+1 or -1), and the parameter the
  // shift handle stands at.
  double ShiftSign() const;
  double ShiftAnchor(const zvapi::ICurve2DPtr& curve) const;
};

class TextOnCurveRedrawer : public TextOnCurve {
 public:
  TextOnCurveRedrawer() = default;
  ~TextOnCurveRedrawer() override = default;
  void RunTextOnCurveRedrawer();
  void RedrawInView();
};

// Whether a 2D document is being edited in macro-editing mode; false for none.
bool IsMacroEditRegime(const zvapi::IZelvraDocument2DPtr& doc);
