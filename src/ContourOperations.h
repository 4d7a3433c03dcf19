// The contour commands' base, boolean operations on two contours (47) and the contour around a
// picked point (48).
#pragma once

#include <memory>

#include <cstdint>
#include <vector>

#include "Events/ObjectsRegistrator2D.h"
#include "PropManager/PropertyManagerObject.h"
#include "PropManager/SnapProcess.h"
#include "zvapi/zvapi.h"

using IDrawingObjectPtr = zvapi::IDrawingObjectPtr;

#pragma pack(push, 1)
// The parameters of command 47.
struct BooleanParam {
  zvapi::zvBooleanType m_boolType;
  bool m_deleteSource;
  int32_t m_lineStyle;

  BooleanParam() : m_boolType(zvapi::zvUnion), m_deleteSource(false), m_lineStyle(1) {}
  BooleanParam(BooleanParam& other) { *this = other; }
  BooleanParam& operator=(BooleanParam& other) {
    m_boolType = other.m_boolType;
    m_deleteSource = other.m_deleteSource;
    m_lineStyle = other.m_lineStyle;
    return *this;
  }
};

// The parameters of command 48.
struct BoundaryParam {
  int32_t m_lineStyle;
  bool m_asHatch;

  BoundaryParam() : m_lineStyle(1), m_asHatch(false) {}
  BoundaryParam(BoundaryParam& other) { *this = other; }
  BoundaryParam& operator=(BoundaryParam& other) {
    m_lineStyle = other.m_lineStyle;
    m_asHatch = other.m_asHatch;
    return *this;
  }
};
#pragma pack(pop)
static_assert(sizeof(zvapi::zvBooleanType) == 4 && sizeof(BooleanParam) == 9);
static_assert(sizeof(BoundaryParam) == 5);

// The last-used parameters of commands 47 and 48 while the library is loaded.
extern BooleanParam boolParam;
extern BoundaryParam boundParam;

// What the contour commands share: the picked point, the selector of the picked objects and the
// test whether an object counts as a contour.
class BaseContour : public PropertyManagerObject {
 public:
  BaseContour(zvapi::ControlTypeEnum selectorControlType, int selectorId);
  ~BaseContour() override;

  void SetControlEnable(int controlId, bool enable);
  bool GetControlEnable(int controlId);
  void SetX(double val) { x = val; }
  void SetY(double val) { y = val; }
  // The object becomes the highlighted candidate when the command accepts it; else none is.
  void LightObject(const IDrawingObjectPtr& obj);
  void ClearArray() { m_selector->ClearObjectsArray(false); }
  bool IsClosed(const IDrawingObjectPtr& obj);
  bool IsSelfIntersect(const IDrawingObjectPtr& obj);
  bool IsContour(const IDrawingObjectPtr& obj);
  void DeleteLight() { m_selector->ClearCurTmpSelectObject(); }
  int GetContoursCount() { return m_selector->GetObjectsCount(); }

  bool RunProcess() override { return false; }
  virtual bool Create() { return false; }
  virtual bool IsValidObject(const IDrawingObjectPtr& obj) { return IsContour(obj); }

 protected:
  bool OnProcButtonClick(int buttonId) override { return true; }
  bool OnButtonClick(int buttonId) override { return true; }
  void ShowControls() override {}

  double x = 0.0;
  double y = 0.0;
  std::unique_ptr<ObjectsRegistrator2D> m_selector;
  bool m_allClosedObjects = false;
};

class BooleanContour : public BaseContour, public SnapProcess {
 public:
  BooleanContour();
  ~BooleanContour() override;

  bool RunProcess() override;
  bool Create() override { return Create(false); }
  bool Create(bool tmp);
  void CreateColouring();
  void ClearTmpColouring();
  void AddOrDeleteObj(const IDrawingObjectPtr& pObj);
  bool IsContoursIntersect(const IDrawingObjectPtr& obj);

  IDrawingObjectPtr GetContour1() { return m_selector->GetObject(0); }
  IDrawingObjectPtr GetContour2() { return m_selector->GetObject(1); }
  IDrawingObjectPtr GetCurTmpContour() { return m_selector->GetCurTmpSelectObject(); }
  IDrawingObjectPtr GetTmpColouring() { return m_tmpObj; }

 protected:
  bool OnProcButtonClick(int buttonId) override;
  bool OnButtonClick(int buttonId) override;
  bool OnChangeControlValue(const IPropertyControlPtr& control) override;
  bool OnControlCommand(const IPropertyControlPtr& control, int buttonId) override;
  bool Placement2DChange(double x, double y, double angle, bool dynamic) override;
  void EndProcess() override;
  zvapi::SpecPropertyToolBarEnum GetSpecToolBarType() override { return zvapi::pnEscHelp; }
  void ShowControls() override;
  zvapi::IZelvraDocument2DPtr GetZelvraDocument2D() override;

 private:
  // The first-contour prompt, shown at once.
  void PromptFirst();
  // Whether the object is one of the preview's own: its fill or one of its result contours.
  bool IsPreviewObject(const IDrawingObjectPtr& obj) const;

  BooleanParam m_boolPar;
  IDrawingObjectPtr m_tmpObj;
  std::vector<zvapi::IDrawingContourPtr> m_contours;
  // Whether m_contours are the preview's (they go with its fill) or a final result's (kept).
  bool m_previewContours = false;
};

// The contour (or hatch) around each point the user clicks (48).
class BoundaryContour : public BaseContour, public SnapProcess {
 public:
  BoundaryContour();
  ~BoundaryContour() override;

  bool RunProcess() override;
  bool Create() override;

 protected:
  bool OnProcButtonClick(int buttonId) override;
  bool OnChangeControlValue(const IPropertyControlPtr& control) override;
  bool Placement2DChange(double x, double y, double angle, bool dynamic) override;
  void EndProcess() override;
  zvapi::SpecPropertyToolBarEnum GetSpecToolBarType() override { return zvapi::pnEscHelp; }
  void ShowControls() override;
  zvapi::IZelvraDocument2DPtr GetZelvraDocument2D() override;

 private:
  BoundaryParam m_boundPar;
};
