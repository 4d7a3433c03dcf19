// The hole kinds (simple, countersunk, counterbored, both, conical) and their commands.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Events/LibraryMngEvent.h"
#include "Hole/HoleBase.h"
#include "Hole/HoleKinds.h"
#include "Hole/HoleProperties.h"
#include "Hole/Thread/ThreadStandart.h"
#include "zvapi/zvapi.h"

class Hole : public HoleBase, public LibraryMngEventObject, protected HoleOutlines {
 public:
  // A new hole of a kind, or the hole stored in macro.
  Hole(int comm, HoleType hType, const zvapi::IMacroObjectPtr& macro, bool interactive = true);
  // A hole made from given records (older holes converted).
  Hole(int comm, const BaseHoleParam& bhParam, const HoleParam& hParam,
       const zvapi::IMacroObjectPtr& macro);
  ~Hole() override = default;

  virtual void Assign(Hole& other);
  bool TryExecute(const zvapi::ILibraryPtr& library, int commandId) override;

  // Outside editing the running hole also listens to the library's command offers.
  bool RunProcess() override;
  bool OnProcButtonClick(int buttonId) override;
  bool OnChangeControlValue(const IPropertyControlPtr& control) override;
  bool OnButtonClick(int buttonId) override;
  // The thread list's button: the host's thread dialog chooses the thread.
  bool OnControlCommand(const IPropertyControlPtr& control, int buttonId) override;
  void ProcessActivate() override;
  void EndProcess() override;
  void RefreshControls() override;
  bool UpdateControls(UpdateCtrlType updateType) override;
  void CopyParam(HoleBase* other) override;
  double GetLength() override { return m_holeParam.l1; }
  void SetLength(double val) override;
  bool CopyDiameter(double d) override;
  bool IsValidParams() override;
  void StoreTmpElement(double x, double y) override;
  void SaveParam(CBuf& buf) override;
  bool LoadParam(CBuf& buf) override;
  bool LoadConfigParam(CBuf& buf) override;
  void GetGroup(const zvapi::IDrawingContainerPtr& drawCont) override;
  void CorrectLenght(double& length) override;
  void Validate() override;
  double GetAngleHPointLocation() override;
  // Besides the base and rotation points, the side view has the end of the hole (2) and, with a
  // thread drawn to a length, the end of the thread (3).
  bool Get(int index, zvapi::IObject2DHotPoint& hotPoint) override;
  bool Set(int index, double x, double y) override;
  std::wstring GetCursorTextEx(int index) override;
  int GetObjIdName() override { return HoleObjIdName(m_baseParam.holeType); }
  int GetPropertyID(int index) override;
  std::wstring GetGroupName() override;
  bool UpdateProperty(zvapi::IPropertyParam& param) override;
  bool ApplyProperty(zvapi::IPropertyParam& param) override;

  bool IsDrawThread() const { return m_holeParam.IsDrawThread(); }
  bool IsPatternThread() const { return m_holeParam.IsPatternThread(); }
  double GetDistToHLine() const { return HoleDistToHLine(m_baseParam, m_holeParam); }
  const HoleParam& Params() const { return m_holeParam; }

 protected:
  void ShowControls() override;
  StandartThreadParam& ThreadParams() override { return m_holeParam; }
  // A new hole diameter v from the edit (or the thread-diameter list) and what follows from it.
  void ChangeDiameter(double v, bool fromThreadList);

  // The hole's kind: its row of the kinds' table, null for no hole kind.
  const HoleKind* Kind() const { return FindHoleKind(m_baseParam.holeType); }

  // The outline of each kind (HoleOutlines), which the kind's row names.
  void DrawSimpleHole(const zvapi::IDrawingContainerPtr& drawCont, double x1, double x2, double y1,
                      double y2, double r, double r_ins, bool drawThread) override;
  void DrawZenkHole(const zvapi::IDrawingContainerPtr& drawCont, double x1, double x2, double y1,
                    double y2, double r, double r_ins, bool drawThread) override;
  void DrawCekHole(const zvapi::IDrawingContainerPtr& drawCont, double x1, double x2, double y1,
                   double y2, double r, double r_ins, bool drawThread) override;
  void DrawZenkCekHole(const zvapi::IDrawingContainerPtr& drawCont, double x1, double x2, double y1,
                       double y2, double r, double r_ins, bool drawThread) override;
  void DrawConicHole(const zvapi::IDrawingContainerPtr& drawCont, double x1, double x2, double y1,
                     double y2, double r, double r_ins, bool drawThread) override;
  // The two lines of a conical drill tip from x; answers the x of the tip.
  double DrawConicDrill(const zvapi::IDrawingContainerPtr& drawCont, double x, double y0, double y1,
                        double y2, double ang, int style);
  // The far end of the hole by its drill type, with the axis line or the centre marker.
  void DrawDrillAndAxis(const zvapi::IDrawingContainerPtr& drawCont, double x1, double x2,
                        double y1, double y2, double r, double r_ins, bool drawThread);
  // Sets a panel control that shows a value the drawing computed, when the panel has it.
  void ShowDependentValue(int controlId, double value);
  // Brings the start of each segment of a set onto the base curve, when the hole sits on a valid
  // one and every segment of the set was made.
  bool ClipToBaseCurve(std::initializer_list<const zvapi::ILineSegmentPtr*> segments);
  // The two thread lines from xs to the thread's end, and its end line unless a full thread
  // leaves a through hole.
  void DrawThreadPair(const zvapi::IDrawingContainerPtr& drawCont, double xs, double x_h, double x2,
                      double y1, double y2, zvapi::ILineSegmentPtr& t1, zvapi::ILineSegmentPtr& t2);
  // The thread pair behind an entry segment (ex1, ey1)-(ex2, ey2): from where the thread's outer
  // line crosses it, else from xFrom; nothing when the thread ends before it.
  void DrawThreadFromEntry(const zvapi::IDrawingContainerPtr& drawCont, double ex1, double ey1,
                           double ex2, double ey2, double xFrom, double x_h, double x1, double x2,
                           double y1, double y2);
  // The top view of the kinds with a countersink or counterbore: the hole's circle (the drilled
  // one under a thread, with the thread arc), then the outer one of radius r2.
  void DrawTopCircles(const zvapi::IDrawingContainerPtr& drawCont, double r, double r_ins,
                      double r2, bool drawThread);
  // The counterbore's walls from the surface to xc (b1 upper, b2 lower) and its bottom.
  void DrawCounterbore(const zvapi::IDrawingContainerPtr& drawCont, double x1, double xc, double r2,
                       zvapi::ILineSegmentPtr& b1, zvapi::ILineSegmentPtr& b2);
  // Three quarters of the thread's outer circle in a top view.
  void DrawThreadArc(const zvapi::IDrawingContainerPtr& drawCont, double radius);
  // Moves the start of an outline line onto the base curve, along the line.
  void IntersectCurveAndLineSeg(const zvapi::IDrawingObjectPtr& curve,
                                const zvapi::ILineSegmentPtr& lineSeg);

  HoleParam m_holeParam;

 private:
  // The hole's diameter given in its properties: the dependent diameters follow, and nothing
  // changes unless the thread takes the diameter.
  bool ApplyHoleDiameter(double d);
  // Reads the kind's part after the base part, keeping the length when asked.
  bool LoadHoleParam(CBuf& buf, bool keepLength);
};

// Hole commands 1 to 3, 5 to 11, 49 to 53 and 55.
void HoleCommand(int comm);
// A hole object owned by the caller, or null for a number that is no hole.
HoleBase* NewHole(int command, const zvapi::IDrawingObjectPtr& object, bool interactive = true);
// A current hole made from an older-generation hole object (numbers 1 to 3 and 5 to 11), owned by
// the caller; null for another number or an object without a record.
HoleBase* ConvertOldHole(int com, const zvapi::IMacroObjectPtr& macro);
// The base point (and, for side views, the angle) of an older hole or thread from its bearing
// object, in the drawing: for 4 and 5 the centre of its circle, else a point on its axis line;
// false, nothing set, when the macro object holds none.
bool GetPlacement(const zvapi::IMacroObjectPtr& macro, BaseHoleParam& bhParam, int com);
// The depth an older hole's outline gives (its segments' mean length, 20 without any) and, by the
// flags, the direction of its first segment or a base point between two of them.
void AnalysisMacroGeometry(const zvapi::IMacroObjectPtr& macro, float diam, float& h, double& xBase,
                           double& yBase, double& angleBase, uint8_t bitVector);
// The bearing object inside an older hole's macro: its first circle (circleObj), else its first
// axial line segment; null when there is none.
zvapi::IDrawingObjectPtr FindBearingObj(const zvapi::IDrawingContainerPtr& macro, bool circleObj);
