// The equidistant of a curve (38): a curve picked, the distance and the side given with the cursor
// or on the panel, the result previewed and made.
#pragma once

#include <memory>

#include <optional>

#include "Events/ObjectsRegistrator2D.h"
#include "PropManager/PropertyManagerObject.h"
#include "PropManager/SnapProcess.h"
#include "zvapi/zvapi.h"

// The parameters of command 38.
struct SimilarityParam {
  bool twoDir = false;
  zvapi::zvEquidistantTypeEnum direction = zvapi::zvEquidistantRight;
  double distance = 10.0;
  bool parentLayer = false;

  void Assign(const SimilarityParam& other) { *this = other; }
};

// The parameters the last run of command 38 ended with, while the library is loaded.
SimilarityParam& GetObjectSimilaryConfig();

enum SimProcessState {
  sps_GetObj = 0,
  sps_GetDistance = 1,
  sps_GetDirection = 2,
  sps_ReadyToCreate = 3,
};

class ObjectSimilarity : public PropertyManagerObject, public SnapProcess {
 public:
  ObjectSimilarity();
  ~ObjectSimilarity() override;

  bool RunProcess() override;
  // Derives the step, prompt and cursor from the input; true when the result can be made.
  bool CheckProcessState(bool changeInf);
  bool IsGoodObj(const zvapi::IDrawingObjectPtr& obj);
  void SetObject(const zvapi::IDrawingObjectPtr& obj);
  void SetTmpObject(const zvapi::IDrawingObjectPtr& obj);
  void DetachObj();
  zvapi::IDrawingObjectPtr GetObject() { return m_selector->GetObject(0); }
  zvapi::IDrawingObjectPtr GetTmpObject() { return m_selector->GetCurTmpSelectObject(); }
  bool IsChanged() const { return changed; }
  void SetChanged(bool val) { changed = val; }
  void SetDirected(bool val) { directed = val; }
  void SetDistanceCtrlValue(double distance,
                            std::optional<zvapi::CheckStateEnum> state = std::nullopt);
  void EnableContextSnapAndGeomCalc(bool enable);
  void StoreTmpObj();

 protected:
  bool OnProcButtonClick(int buttonId) override;
  bool OnChangeControlValue(const IPropertyControlPtr& control) override;
  bool OnControlCommand(const IPropertyControlPtr& control, int buttonId) override;
  bool OnButtonUpdate(int buttonId, bool& enable, int& checked) override;
  void RedrawPhantom() override;
  bool Placement2DChange(double x, double y, double angle, bool dynamic) override;
  void EndProcess() override;
  bool InitProcessParam(int toolBarId) override;
  zvapi::SpecPropertyToolBarEnum GetSpecToolBarType() override { return zvapi::pnEscSaveStateHelp; }
  void ShowControls() override;
  zvapi::IZelvraDocument2DPtr GetZelvraDocument2D() override;

 private:
  void DrawGroup();
  bool TransformPointToObjectViewLCS(double& x, double& y);
  bool GetDistanceToObject(double x, double y, double& xPr, double& yPr, double& distance,
                           double& tanAngle);
  // The side of the picked curve the point lies on (the point in the object's view).
  zvapi::zvEquidistantTypeEnum SideOf(double x, double y, double xPr, double yPr, double tanAngle);
  // The active view and the picked object's view, when both exist and differ.
  bool OtherViews(zvapi::IViewPtr& active, zvapi::IViewPtr& own);
  void SetStep(SimProcessState state, int prompt, int cursor);
  // The distance edit, or null.
  IPropertyEditPtr DistanceEdit();

  bool changed = false;
  bool saveState = false;
  bool fixedDistance = false;
  bool fixedCurve = false;
  bool autoReduce = true;
  bool directed = false;
  bool drawAddLines = false;
  SimProcessState processState = sps_GetObj;
  std::unique_ptr<ObjectsRegistrator2D> m_selector;
  SimilarityParam m_simParam;
  zvapi::IDrawingGroupPtr m_phantomGroup;
};
