// The common part of holes and external threads: at once the modeless command that places or
// edits one in a 2D drawing, and the library object the host edits by hot points and properties.
#pragma once

#include <memory>

#include <optional>
#include <string>

#include "Events/ObjectsRegistrator2D.h"
#include "Hole/HoleAngles.h"
#include "Hole/HoleParam.h"
#include "Hole/HoleProperties.h"
#include "LibObject.h"
#include "PropManager/PropertyManagerObject.h"
#include "PropManager/SnapProcess.h"
#include "zvapi/zvapi.h"
#include "Tolerances.h"

enum ProcessState : int32_t {
  ps_GetPoint = 0,
  ps_GetAngle = 1,
  ps_GetLength = 2,
  ps_GetPointOnCurve = 3,
  ps_readyToCreate = 4,
  ps_Create = 5,
  ps_FindCurve = 6
};

// Which panel controls UpdateControls brings up to date.
enum UpdateCtrlType : int32_t {
  uc_all = 0,
  uc_holeCtrl = 1,
  uc_drillCtrl = 2,
  uc_threadCtrl = 3,
  uc_slopeCtrl = 4
};

class HoleBase : public PropertyManagerObject, public LibObject, public SnapProcess {
 public:
  // Not interactive: a hole only read and updated, whose base curve is kept but never shown in a
  // panel or highlighted.
  HoleBase(int command, HoleType type, const zvapi::IMacroObjectPtr& macro,
           bool interactive = true);
  HoleBase(int command, const BaseHoleParam& param, const zvapi::IMacroObjectPtr& macro);
  ~HoleBase() override;

  virtual void Assign(HoleBase& other);
  virtual void CopyParam(HoleBase* other) = 0;
  virtual void AssignRef(const zvapi::IMacroObjectPtr& macro);
  // Draws the object into the container in its own frame.
  virtual void GetGroup(const zvapi::IDrawingContainerPtr& drawCont) = 0;
  virtual void StoreTmpElement(double x, double y);
  void RedrawMacro() override;
  virtual void RefreshControls();
  // True when nothing of updateType is left for the kind to do.
  virtual bool UpdateControls(UpdateCtrlType updateType);
  virtual bool CopyPropsPlacement2DChange(double x, double y, double angle, bool dynamic);
  bool IsChanged() override { return m_changed; }
  virtual double GetLength() { return 0.0; }
  virtual void SetLength(double) {}
  // The thread's diameter, moved onto its standard's table; false, nothing changed, for a
  // diameter the thread refuses or already has.
  virtual bool SetDiameter(double newDiam);
  // A diameter taken from a circle or an arc of the drawing.
  virtual bool CopyDiameter(double d) { return SetDiameter(d); }
  virtual std::wstring GetThreadMarking() { return ThreadParams().m_threadMarking; }
  virtual bool IsValidParams() = 0;
  virtual bool IsValidDiam(double diamToCheck);
  virtual void SaveParam(CBuf& buf);
  virtual bool LoadParam(CBuf& buf);
  virtual bool LoadConfigParam(CBuf& buf) = 0;
  virtual void CorrectLenght(double& length) {}
  virtual void Validate() {}
  virtual double GetAngleHPointLocation() = 0;
  bool Get(int index, zvapi::IObject2DHotPoint& hotPoint) override;
  bool Set(int index, double x, double y) override;
  std::wstring GetCursorTextEx(int index) override;
  virtual bool HotPointPrepare(int index);
  virtual bool HotPointComplete(int index, bool success);
  // Moves the stored macro object by (x, y) and turns it by angle, in its own frame.
  void SetPlacement(double x, double y, double angle);
  virtual int GetPropertyID(int) { return 0; }
  virtual int GetObjIdName() { return 0; }
  bool GetProperty(int index, zvapi::IPropertyParam& param) override;
  zvapi::IZelvraDocument2DPtr GetZelvraDocument2D() override;

  // The placement process in the active 2D document: a new object or the edited one. True when
  // it runs; from then on the process owns the object.
  bool RunProcess() override;

  int GetCommand() const { return m_command; }
  void SetOldHole(bool old) { m_oldHole = old; }
  void DefaultPlacement();
  // The object no longer stands for the macro object it was read from (a copy of it is made).
  void ForgetMacro() { m_refMacr = nullptr; }
  bool IsValidCurve();
  bool IsCurveLost() const { return m_curveLost; }
  ProcessState GetProcessState() const { return m_processState; }

  // The object's list properties refill their items at the next UpdateProperty: the thread
  // standards, the diameters, the pitches.
  bool needUpdatePropThread = false;
  bool needUpdatePropDiam = false;
  bool needUpdatePropStep = false;

  // The cursor of the running process: its moves and clicks place the hole.
  bool Placement2DChange(double x, double y, double angle, bool dynamic) override;
  // Writes the record, the library's path and identity and the object number into the macro
  // object, names it and publishes the thread marking.
  void SetParam(const zvapi::IMacroObjectPtr& macro);

  // Builds the phantom anew after a change; the first call of a process always draws.
  void RedrawPhantom() override;
  // Redraws the phantom's macro object in place, as the cursor moves.
  void RedrawMacroPhantom();

  // The curve reference kept beside the record in the "HoleStorage" of m_refMacr: written from
  // the hole (true) or read into it (false).
  bool SaveLoadRefStorage(bool operation);
  bool GetPlaceOnCurveFromStorage(double& x, double& y);
  bool SaveSlopeAngleToStorage(double slopeAng);
  bool RemoveStorage(const zvapi::IMacroObjectPtr& macro);
  // Whether the stored hole still fits its base curve.
  bool IsValidHoleOnCurve();
  // Puts the base point and angle back onto the curve: 0 nothing changed, 1 moved, 2 turned.
  int CheckHolePositionOnCurve();
  // Places m_refMacr at the object's base point and angle, and updates it.
  void UpdateMacroPlace();

  // Reads the record stored in a macro object, with its placement when asked.
  bool GetParam(const zvapi::IMacroObjectPtr& source, bool getPlacement);

  // A template file chosen by the user: the hole's record written into it, or read from it
  // (true when the hole took it).
  void SaveParamToFile();
  bool LoadParamFromFile();

  bool OnProcButtonClick(int buttonId) override;
  bool OnButtonClick(int buttonId) override { return false; }
  bool OnButtonUpdate(int buttonId, bool& enable, int& checked) override;
  bool OnControlCommand(const IPropertyControlPtr& control, int buttonId) override;
  bool OnChangeControlValue(const IPropertyControlPtr& control) override;
  void EndProcess() override;
  // The copy sub-process has stopped: snapping back on unless a curve is still being picked,
  // then the main process resumes (or the command ends after an abort).
  void EndProcessCopyParam() override;

 protected:
  bool InitProcessParam(int toolBarId) override;
  void ShowControls() override;
  bool CheckProcState(bool changeObj);
  // The thread of the hole or the external thread, which the thread lists show and change.
  virtual StandartThreadParam& ThreadParams() = 0;
  // The panel's thread lists filled again: the standards of the object's family (5166), the
  // diameters (5174) and the pitches (5177) of the chosen standard.
  void RecalcThreadPatternCtrl();
  void RecalcThreadDiamCtrl();
  void RecalcThreadStepCtrl();
  ThreadPropertyLists PropertyLists();
  // The side button of the thread list (5166): the host's thread dialog, preset with the thread.
  // A confirmed choice becomes the thread (its diameter and pitch, then its standard) and the
  // panel and the phantom show it; false, nothing changed, for another control, a cancel or a
  // host without the dialog.
  bool ChooseThreadInDialog(const IPropertyControlPtr& control);
  // The group header's refresh reads the stored object again; true when id is the header.
  bool ReloadOnGroupHeader(int id);
  void DetachCurve();
  int GetToolBarId() { return GetObjIdName(); }
  void SetDefaultLength();
  // After a stored record was read: the curve reference and whether the hole still fits it.
  void ReadCurveReference();
  zvapi::IUserDataStoragePtr HoleStorage(bool create);
  // A point of the hole's frame in the drawing; the two end points of a segment through one
  // local system of the document.
  bool FromFrame(double& x, double& y);
  bool FromFrame(double& x1, double& y1, double& x2, double& y2);
  zvapi::ILocalCoordinateSystem2DPtr FrameSystem();
  // A point in the frame at (ox, oy) turned by angle, through the document's local systems.
  bool ToFrame(double ox, double oy, double angle, double& x, double& y);
  // The angle of the base curve at a point (the host's normal there); 0 without a curve.
  double CurveAngleAt(const zvapi::IDrawingObjectPtr& curve, double x, double y);
  // The hole turned towards the other side.
  void Flip();
  // The length the cursor gives in the angle state, for a move and a click alike.
  double CursorLength(const zvapi::IDrawingObjectPtr& curve, double x, double y);
  // Replaces what a macro object holds by the object drawn anew; false when nothing was drawn.
  bool DrawInto(const zvapi::IMacroObjectPtr& macro);
  // The direction from the base point to a point, and a point's local x in the frame at (ox, oy)
  // turned by angle.
  double DirectionTo(double x, double y);
  double LocalX(double ox, double oy, double angle, double x, double y);
  // A point rounded by the cursor step against the base point.
  void CorrectByCursorStep(double& x, double& y);

  zvapi::IDrawingObjectPtr GetBaseCurve();
  void SetBaseCurve(const zvapi::IDrawingObjectPtr& curve);
  zvapi::IDrawingObjectPtr GetTmpCurve();
  void SetTmpCurve(const zvapi::IDrawingObjectPtr& curve);
  zvapi::IDrawingObjectPtr GetCurentCurve();

  double& BaseX() { return m_baseParam.xBase; }
  double& BaseY() { return m_baseParam.yBase; }
  bool IsByNormal() const { return m_baseParam.byNormal; }
  bool IsAutoReduce() const { return m_autoReduce; }
  HoleType GetHoleType() const { return m_baseParam.holeType; }
  bool IsHole() const { return IsHoleKind(m_baseParam.holeType); }
  bool IsConicHole() const { return m_baseParam.holeType == ht_conic; }
  void SetChanged(bool changed) { m_changed = changed; }
  int GetThreadLineStyle() const { return m_baseParam.lineStyle == 4 ? 4 : 2; }

  void SetBasePointCtrlValue(double x, double y,
                             std::optional<zvapi::CheckStateEnum> state = std::nullopt);
  void SetAngleCtrlValue(double angle, std::optional<zvapi::CheckStateEnum> state = std::nullopt);
  void SetLengthCtrlValue(double length, std::optional<zvapi::CheckStateEnum> state = std::nullopt);

  // The edit of a control id, or null.
  zvapi::IPropertyEditPtr Edit(int controlId);
  zvapi::CheckStateEnum MarkOf(int controlId);
  void SetMark(int controlId, zvapi::CheckStateEnum state);
  // Shows or hides a control, when there is one.
  void ShowControl(int controlId, bool visible);
  void EnableControl(int controlId, bool enable);

  std::unique_ptr<ObjectsRegistrator2D> m_selector;
  zvapi::IDrawingGroupPtr m_phantomGroup;
  BaseHoleParam m_baseParam;
  double m_x0 = 0;
  double m_y0 = 0;
  double m_slopeAngle = 0;
  // The curve parameter of the base point as the curve storage of the macro object m_storedOf
  // held it when last read or written; none when that storage was removed.
  std::optional<double> m_storedCurveParam;
  const zvapi::IMacroObject* m_storedOf = nullptr;
  ProcessState m_processState = ps_GetPoint;
  int32_t m_command;
  zvapi::IMacroObjectPtr m_refMacr;
  zvapi::IDrawingObjectPtr m_foundObj;
  zvapi::ILinePtr m_phanLine;
  bool m_mirrorSymmetry = false;
  bool m_changed = false;
  bool m_autoReduce = true;
  bool m_oldHole = false;
  bool m_validOnCurve = false;
  bool m_curveLost = false;
  bool m_valid = true;

 private:
  // The placement in one process state: what a cursor move does (it answers the cursor text) and
  // what a click fixes (false: the placement answers false at once, an edited object was stored).
  // Either may correct the point by the cursor step for what follows.
  struct PlacementState {
    ProcessState state;
    std::wstring (*move)(HoleBase& hole, double& x, double& y);
    bool (*click)(HoleBase& hole, double& x, double& y);
  };
  static const PlacementState* PlacementOf(ProcessState state);
  // ps_GetPoint and ps_FindCurve: the phantom follows the cursor, a curve under it is lit; a
  // click binds the lit curve or fixes the base point.
  std::wstring FollowPoint(double x, double y);
  bool FixPoint(double x, double y);
  std::wstring PlaceOnCurve(double x, double y, bool click);
  std::wstring PlaceAngle(double& x, double& y, bool click);
  std::wstring PlaceLength(double& x, double& y, bool click);
  bool CreateAtClick(double& x, double& y);
};

// The active view of a document, or null.
zvapi::IViewPtr ActiveViewOf(const zvapi::IZelvraDocument2DPtr& doc2D);

// Drawing primitives that hand no degenerate geometry to the host: a segment or axis line whose
// ends coincide (within tol::kHoleSamePoint in x and y), a circle of radius up to
// tol::kLeastHoleRadius and a centre marker of radius up to tol::kLeastMarkerRadius are not made,
// and neither is anything with a coordinate that is not finite.
zvapi::ILineSegmentPtr LineSegZ(const zvapi::IDrawingContainerPtr& drawCont, double x1, double y1,
                                double x2, double y2, int style);
zvapi::ICirclePtr CircleZ(const zvapi::IDrawingContainerPtr& drawCont, double xc, double yc,
                          double rad, int style);
zvapi::IAxisLinePtr DrawAxisLine(zvapi::ISymbols2DContainerPtr symbCont, double x1, double y1,
                                 double x2, double y2);
// A two-axis centre marker whose semi-axes are radius times the active view's scale.
zvapi::ICircleAxisPtr DrawCircleAxis(const zvapi::IZelvraDocument2DPtr& doc2D,
                                     const zvapi::ISymbols2DContainerPtr& symbCont, double xc,
                                     double yc, double radius);
// The intersection of two curves nearest to a base point; false, the out values untouched,
// when they do not meet.
bool GetClosestPointOfCrvCrvIntersection(const zvapi::ICurve2DPtr& curve1,
                                         const zvapi::ICurve2DPtr& curve2, double basePointX,
                                         double basePointY, double& resultPointX,
                                         double& resultPointY);

// Whether a point lies on a curve, within tol::kHoleOnCurve in x and in y of its projection.
bool IsPointOnCurve(zvapi::ICurve2DPtr curve, double x, double y);
// Whether a snap catches the cursor of the process right now.
bool IsCurrentSnap(const zvapi::IProcess2DPtr& process);
// The curve of the active view at the cursor, highlighted in place of the one obj held; false
// (obj then empty, or unchanged while a snap holds the cursor) when there is none.
bool FindAndLightObject(const zvapi::IZelvraDocument2DPtr& doc2D, double x, double y,
                        zvapi::IDrawingObjectPtr& obj, ProcessState processState,
                        const zvapi::IProcess2DPtr& process);

// The folder of the last hole template saved or loaded (record 55 of the configuration, the host's
// templates folder at first); storing a new one writes record 55, false when it could not.
std::wstring GetHoleTemplateFolder();
void InitHoleTemplateFolder(std::wstring& holeTmpltFolder);
bool StoreHoleTemplateFolder(const std::wstring& holeTmpltFolder);

// Command 56: re-places the holes and threads bound to curves.
void UpdateHolesOnCurves(int comm);
