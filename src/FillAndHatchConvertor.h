// Conversion between fills and hatches, by sample (57) or with default parameters (58).
#pragma once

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
