// Selection (27) and association (40) of dimensions.
#pragma once

class SelectDim {
 public:
  SelectDim();
  ~SelectDim();
  SelectDim(const SelectDim&) = delete;
  SelectDim& operator=(const SelectDim&) = delete;

  void Generate(bool lighting, bool whidthDlg);
  void Associate(bool whidthDlg);
};
