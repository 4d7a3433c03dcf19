// Approximation of curves (23) and of contours (46).
#pragma once

#include <vector>

#include "ContourOperations.h"

// The parameters of the approximation commands.
struct ApproximationParam {
  double m_eps = 0.1;
  double m_maxRad = 1500.0;
  bool m_toNurbs = false;
  bool m_deleteSource = true;
  bool m_curLayer = false;
  // Whether the maximum radius applies.
  bool m_MaxRadFlag = false;
  bool m_smooth = true;
};

// The last-used parameters of 23 and 46 while the library is loaded.
extern ApproximationParam apprParam;

// Whether the host's curve approximation takes the object (command 23's filter).
bool IsApproximationCurve(const zvapi::IDrawingObjectPtr& obj);
// The object's view, made the current view.
zvapi::IViewPtr OpenCurveView(const zvapi::IDrawingObjectPtr& obj);

class ApproximationContour : public BaseContour, public SnapProcess {
 public:
  explicit ApproximationContour(int command);
  ~ApproximationContour() override;

  bool RunProcess() override;
  bool IsValidObject(const IDrawingObjectPtr& obj) override;

  // Toggles a valid object in the list, then the prompt and the same-view rule.
  void AddOrDeleteObj(const IDrawingObjectPtr& obj);
  // Whether every listed object lies in the current view; the current-layer box follows it.
  void IsSameView();
  void UpdateProcessParam(bool initOnly);
  void Create(bool tmp);

  // Each makes the results of the sources in list order and answers, source by source, whether
  // one got a result.
  std::vector<bool> NurbsFromContour(const std::vector<IDrawingObjectPtr>& objs);
  std::vector<bool> PolylineFromContour(const std::vector<IDrawingObjectPtr>& objs,
                                        const zvapi::IZelvraDocument2DPtr& doc);
  std::vector<bool> CurvesApproximation(const std::vector<IDrawingObjectPtr>& objs,
                                        const zvapi::IZelvraDocument2DPtr& doc);

 protected:
  bool OnProcButtonClick(int buttonId) override;
  bool OnButtonClick(int buttonId) override;
  bool OnChangeControlValue(const IPropertyControlPtr& control) override;
  bool OnControlCommand(const IPropertyControlPtr& control, int buttonId) override;
  bool OnButtonUpdate(int buttonId, bool& enable, int& checked) override;
  void OnSelectItem(const IPropertyControlPtr& control, int index, bool select) override;
  bool Placement2DChange(double x, double y, double angle, bool dynamic) override;
  void EndProcess() override;
  void ShowControls() override;
  zvapi::IZelvraDocument2DPtr GetZelvraDocument2D() override;

 private:
  int ListId() const;
  // The layer a contour algorithm gives a source's result.
  int ResultLayer(const IDrawingObjectPtr& source, int currentLayer);

  ApproximationParam m_apprPar;
  int m_command;
  bool m_sameView = true;
};
