// Conversion between colour fills and hatches, by sample (57) or with default parameters (58).
// The preselected fills and hatches are converted first; then one object per click.
#pragma once

#include <memory>

#include <cstdint>
#include <vector>

#include "Events/ObjectsRegistrator2D.h"
#include "PropManager/PropertyManagerObject.h"
#include "PropManager/SnapProcess.h"
#include "zvapi/zvapi.h"

// The hatch a conversion without sample makes from a fill.
struct DefaultHatchParam {
  int32_t style = 0;
  uint32_t color = 0;
  double step = 3.0;
  double angle = 45.0;
  bool type = true;
  double width = 0.0;
};

// The colour of the fill a conversion without sample makes from a hatch.
struct DefaultFillParam {
  int32_t color = 0xFFFFFF;
};

extern const DefaultHatchParam defHatchParam;
extern const DefaultFillParam defFillParam;

enum ConvProcessState {
  ps_getSample = 0,
  ps_getObject = 1,
};

// What a pick may take.
enum WhatSearch {
  ws_both = 0,
  ws_fill = 1,
  ws_hatch = 2,
};

class FillAndHatchConvertor : public PropertyManagerObject, public SnapProcess {
 public:
  using IDrawingObjectPtr = zvapi::IDrawingObjectPtr;

  explicit FillAndHatchConvertor(int comm);
  ~FillAndHatchConvertor() override;

  bool RunProcess() override;

  // What the sample may be, given whether fills and hatches wait for it.
  static constexpr WhatSearch WSbyArrContent(bool fillsListed, bool hatchesListed) {
    if (fillsListed && !hatchesListed) return ws_hatch;
    if (hatchesListed && !fillsListed) return ws_fill;
    return ws_both;
  }
  // What may be picked, given the sample's type (0 for none).
  static constexpr WhatSearch WSbySample(int sampleType) {
    if (sampleType == zvapi::zvDrColorFill) return ws_hatch;
    if (sampleType == zvapi::zvDrHatch) return ws_fill;
    return ws_both;
  }
  // The prompt for the objects to pick, given the sample's type.
  static constexpr int GetHintBySample(int sampleType) {
    return sampleType == zvapi::zvDrColorFill ? IDS_HINT_HATCH_SELECT : IDS_HINT_FILL_SELECT;
  }

  // Each makes the new object from the given one (with the look of the sample, or the default
  // parameters without one) and answers whether it was made; made gets the new object then.
  bool FillToHatch(const IDrawingObjectPtr& fillRef, const IDrawingObjectPtr& hatchSample,
                   IDrawingObjectPtr* made = nullptr);
  bool HatchToFill(const IDrawingObjectPtr& hatchRef, const IDrawingObjectPtr& fillSample,
                   IDrawingObjectPtr* made = nullptr);

 protected:
  bool OnProcButtonClick(int buttonId) override;
  bool OnControlCommand(const IPropertyControlPtr& control, int buttonId) override;
  bool Placement2DChange(double x, double y, double angle, bool dynamic) override;
  void EndProcess() override;
  bool InitProcessParam(int captionId) override;
  virtual int GetFirstTabBmpImage();
  zvapi::IZelvraDocument2DPtr GetZelvraDocument2D() override;

  bool Convert(const IDrawingObjectPtr& sample);
  bool FindAndLightObject(double x, double y, WhatSearch ws);
  bool HatchIsGood(const IDrawingObjectPtr& hatch);
  void AddFillHatch(const IDrawingObjectPtr& object);
  void ClearArrFH();
  void FillSelectedRefArr();
  bool SelectArrObjects();
  bool DeselectArrObjects();
  WhatSearch WSbyArrContent() const {
    return WSbyArrContent(!fillArray.empty(), !hatchArray.empty());
  }
  WhatSearch WSbySample();
  int GetHintBySample();
  IDrawingObjectPtr GetSampleObject();
  void SetSampleObject(const IDrawingObjectPtr& sample);

  int32_t command;
  ConvProcessState processState = ps_getSample;
  std::vector<IDrawingObjectPtr> fillArray;
  std::vector<IDrawingObjectPtr> hatchArray;
  std::unique_ptr<ObjectsRegistrator2D> m_selector;
  IDrawingObjectPtr m_fillOrHatch;

 private:
  // Selects or unselects the listed fills, then hatches, one call each, in one redraw bracket.
  bool MarkArrObjects(bool select);
  // The candidate loses its highlight (through the holder, or the choose manager) and goes.
  void DropCandidate(bool throughHolder);
  void SetPrompt(int promptId);
  // The new object of a conversion as a copy of the sample: through a group copy when the
  // sample lies in another view, else by the document's copy. Only a copy of the type wanted is
  // kept; a copy of another type is deleted again.
  IDrawingObjectPtr CopySample(const IDrawingObjectPtr& sample, bool otherView, int type);
  // Bounds made by the source's boundaries (or its constraints' objects), on its layer, updated.
  // A failure deletes the new object. The temporary circle, if any, goes in every case.
  bool FinishConversion(const IDrawingObjectPtr& source, const IDrawingObjectPtr& made,
                        const IDrawingObjectPtr& circle);
};
