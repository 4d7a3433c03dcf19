// Selection (27) and association (40) of dimensions, and their shared settings.
#pragma once

#include <unordered_set>
#include <vector>

#include "SelectDimParams.h"
#include "zvapi/zvapi.h"

class SelectDim {
 public:
  SelectDim();
  ~SelectDim();
  SelectDim(const SelectDim&) = delete;
  SelectDim& operator=(const SelectDim&) = delete;

  void Generate(bool lighting, bool whidthDlg);
  void Associate(bool whidthDlg);

 protected:
  bool ReadCfg();

  ParamSelect m_paramSel;
  bool m_useCfg = false;

 private:
  bool WriteCfg();
  // The start both commands share: the active 2D document for a run on the flags, or null when
  // there is none (a warning) or when the panel was opened instead.
  zvapi::IZelvraDocument2DPtr StartRun(bool associate, bool lighting, bool whidthDlg);
  // The flags of a run without the panel: every kind, every view, every style.
  void ApplyDefaults();
  void IterForView(bool lighting);
  void IterForAllObj(bool lighting, unsigned int& bitFlag, const zvapi::IViewPtr& view);
  void SelectDimention(const zvapi::IDimension2DPtr& pDim, unsigned int& bitFlag);
  unsigned int DimTextPar(const zvapi::IDimension2DPtr& pDim);

  std::vector<zvapi::IZelvraAPIObjectPtr> m_arrpDim;
  // The identities of m_arrpDim's objects, so that each is collected once.
  std::unordered_set<const void*> m_collected;
};

// Appends the references of the second list to the first, room made for both at once.
void AppendObjects(std::vector<zvapi::IZelvraAPIObjectPtr>& objects,
                   const std::vector<zvapi::IZelvraAPIObjectPtr>& to_append);
