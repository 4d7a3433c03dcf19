// Trimming or extending two objects to their intersection (37).
#pragma once

#include "Events/ObjectsRegistrator2D.h"
#include "PropManager/PropertyManagerObject.h"
#include "PropManager/SnapProcess.h"
#include "zvapi/zvapi.h"

// One object of the evening command and the point at which it was picked.
struct EvenObject {
  zvapi::IDrawingObjectPtr obj;
  double x = 0.0;
  double y = 0.0;
};

class Evener : public PropertyManagerObject, public SnapProcess {
 public:
  Evener();
  ~Evener() override;

  // Not built yet: answers that no process runs, so the command is deleted at once.
  bool RunProcess() override { return false; }

  const EvenObject& GetObj1() const { return m_obj1; }
  const EvenObject& GetObj2() const { return m_obj2; }

 protected:
  bool OnProcButtonClick(int buttonId) override { return true; }
  zvapi::IZelvraDocument2DPtr GetZelvraDocument2D() override {
    return zvapi::IZelvraDocument2DPtr(m_doc.get());
  }

 private:
  EvenObject m_obj1, m_obj2;
  zvapi::IDrawingObjectPtr m_curObj;
  ObjectsRegistrator2D& m_selector;
  bool m_needUpdateObjs = true;
};
