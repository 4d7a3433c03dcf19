// Conversion between fills and hatches, by sample (57) or with default parameters (58).
#pragma once

#include <cstdint>

// The hatch the conversion with default parameters makes from a fill.
struct DefaultHatchParam {
  int32_t style = 0;
  uint32_t color = 0;
  double step = 3.0;
  double angle = 45.0;
  bool type = true;
  double width = 0.0;
};

// The colour of the fill the conversion with default parameters makes from a hatch.
struct DefaultFillParam {
  int32_t color = 0xFFFFFF;
};

extern const DefaultHatchParam defHatchParam;
extern const DefaultFillParam defFillParam;

class FillAndHatchConvertor {
 public:
  explicit FillAndHatchConvertor(int comm);
  virtual ~FillAndHatchConvertor() = default;
  FillAndHatchConvertor(const FillAndHatchConvertor&) = delete;
  FillAndHatchConvertor& operator=(const FillAndHatchConvertor&) = delete;

  // Starts the process; from then on the process owns the object.
  void RunProcess();

 private:
  int m_comm;
};
