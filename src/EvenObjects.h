// Trimming or extending two objects to their intersection (37).
#pragma once

#include <memory>

#include "Events/ObjectsRegistrator2D.h"
#include "PropManager/PropertyManagerObject.h"
#include "PropManager/SnapProcess.h"
#include "zvapi/zvapi.h"

// One object of the evening command and the point at which it was picked.
struct EvenObject {
  // A null obj marks an empty slot; test obj and not the coordinates, since (0, 0) can be a real
  // pick point.
  zvapi::IDrawingObjectPtr obj;
  double x = 0.0;
  double y = 0.0;

  EvenObject() = default;
  EvenObject(const zvapi::IDrawingObjectPtr& pObj, double pX, double pY)
      : obj(pObj), x(pX), y(pY) {}
  void Init(const zvapi::IDrawingObjectPtr& pObj, double pX, double pY) {
    obj = pObj;
    x = pX;
    y = pY;
  }
  // Brings the slot back to its default-constructed state: null object, point (0, 0).
  void Clear() { Init(nullptr, 0.0, 0.0); }
};

class Evener : public PropertyManagerObject, public SnapProcess {
 public:
  Evener();
  ~Evener() override;

  bool RunProcess() override;

  bool IsValidObj(const EvenObject& evenObj);
  // Stores the object and its point and nothing more; validity is not tested here.
  void SetObj1(const zvapi::IDrawingObjectPtr& obj, double px, double py) { m_obj1.Init(obj, px, py); }
  void SetObj2(const zvapi::IDrawingObjectPtr& obj, double px, double py) { m_obj2.Init(obj, px, py); }
  // Empties both picks but leaves m_curObj, m_selector and m_needUpdateObjs as they were, and
  // turns no highlight off.
  void ClearObjects() {
    m_obj1.Clear();
    m_obj2.Clear();
  }
  void Even();
  bool EvenObjects(const zvapi::IDrawingObjectPtr& pObj1, const zvapi::IDrawingObjectPtr& pObj2,
                   double x1, double y1, double x2, double y2, bool tmp);

  // The routines that move the ends of segments and arcs; the cases share them.
  static void CompareAndSetParam(bool compare, double xc, double yc,
                                 const zvapi::ILineSegmentPtr& lineSeg);
  // linArc is a non-const reference, so the caller's own variable can be changed and a temporary
  // won't compile.
  static void SetPerimetrArcIfNull(double& linArc, double rad);
  static void CompareAndSetArcParam(bool compare, double xc, double yc, const zvapi::IArcPtr& arc,
                                    bool normal);
  void SetArcParam(double x, double y, double xo, double yo, double x1, double y1,
                   const zvapi::IArcPtr& par1, bool how);
  // Short form for the case where (xo, yo) coincides with (x, y): SetArcParam(3, 4, 8, 9, arc)
  // becomes SetArcParam(3, 4, 3, 4, 8, 9, arc, true).
  void SetArcParam(double x, double y, double x1, double y1, const zvapi::IArcPtr& par1) {
    SetArcParam(x, y, x, y, x1, y1, par1, true);
  }
  void SetSecondArcParam(const zvapi::IArcPtr& par2, double x, double y, double x2, double y2,
                         bool dir);

 protected:
  bool OnProcButtonClick(int buttonId) override;
  bool Placement2DChange(double x, double y, double angle, bool dynamic) override;
  void EndProcess() override;
  bool InitProcessParam(int toolBarId) override;
  zvapi::SpecPropertyToolBarEnum GetSpecToolBarType() override { return zvapi::pnEscHelp; }
  // Builds a 2D document pointer from the raw pointer of the inherited m_doc on each call, so it
  // follows whatever document m_doc holds then.
  zvapi::IZelvraDocument2DPtr GetZelvraDocument2D() override {
    return zvapi::IZelvraDocument2DPtr(m_doc.get());
  }

 private:
  bool EvenLineSLineS(const zvapi::ILineSegmentPtr& par1, const zvapi::ILineSegmentPtr& par2,
                      double x1, double y1, double x2, double y2);
  bool EvenLineSArc(const zvapi::IDrawingObjectPtr& pObj1, const zvapi::IDrawingObjectPtr& pObj2,
                    const zvapi::ILineSegmentPtr& par1, const zvapi::IArcPtr& par2, double x1,
                    double y1, double x2, double y2);
  // pObj2 comes before pObj1 here, the reverse of EvenLineSArc, EvenArcArc and EvenArcContour.
  // Both have the same type, so the compiler accepts swapped arguments without a word.
  bool EvenLineSContour(const zvapi::IDrawingObjectPtr& pObj2,
                        const zvapi::IDrawingObjectPtr& pObj1, const zvapi::ILineSegmentPtr& par1,
                        double x1, double y1);
  bool EvenArcArc(const zvapi::IDrawingObjectPtr& pObj1, const zvapi::IDrawingObjectPtr& pObj2,
                  const zvapi::IArcPtr& par1, const zvapi::IArcPtr& par2, double x1, double y1,
                  double x2, double y2);
  bool EvenArcContour(const zvapi::IDrawingObjectPtr& pObj1, const zvapi::IDrawingObjectPtr& pObj2,
                      const zvapi::IArcPtr& par1, double x1, double y1);
  // The measured length along the arc, in its own sense, from the direction of a to that of b.
  double ArcLength(const zvapi::IMath2DPtr& math, const zvapi::IArcPtr& arc, double ax, double ay,
                   double bx, double by);
  void Parametrize(const zvapi::IDrawingObjectPtr& pObj1, const zvapi::IDrawingObjectPtr& pObj2);
  static bool ArcStands(const zvapi::IMath2DPtr& math, const zvapi::IArcPtr& arc);
  // Switching a highlight on needs an object, so (null, true) is dropped, while (null, false) is
  // still passed to the selector. m_selector is dereferenced without a test and must exist before
  // the first call that gets through.
  void Light(const zvapi::IDrawingObjectPtr& obj, bool light) {
    if (obj || !light) m_selector->LightObj(obj, light);
  }

  EvenObject m_obj1, m_obj2;
  zvapi::IDrawingObjectPtr m_curObj;
  std::unique_ptr<ObjectsRegistrator2D> m_selector;
  bool m_needUpdateObjs = true;
};
