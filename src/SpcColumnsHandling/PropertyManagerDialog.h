// The grid panel of the column calculator: one row per entry of every variable set, the entry
// text the only editable cell; OK hands the edited sets to the calculation.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SpcColumnsHandling/SpcColumnsData.h"
#include "zvapi/zvapi.h"

class PropertyManagerDialog : public std::enable_shared_from_this<PropertyManagerDialog> {
 public:
  using Callback = std::function<void(AllVariables&&, zvapi::ISpecificationDescriptionPtr)>;

  // Must be owned by a shared pointer: the subscription holds the panel through it.
  PropertyManagerDialog(zvapi::ISpecificationDescriptionPtr descr, AllVariables&& variables,
                        Callback&& cb);

  bool Run();
  bool CreateParamGrid(zvapi::IPropertyTabPtr tab) const;
  void AddRow(zvapi::IPropertyParamGridPtr propGrid, int row, const ValueFromCalcSpc& var,
              const std::wstring& sectionName) const;
  bool OnButtonClick(int buttonId);
  bool OnChangeControlValue(zvapi::IPropertyParamGridPtr paramGrid);
  void StopCommand(bool calculateVariables);
  bool Advise();
  void Unadvise();

  const zvapi::IZelvraDocumentPtr& Document() const { return m_curDoc; }

 private:
  AllVariables m_variables;
  Callback m_callback;
  zvapi::ISpecificationDescriptionPtr m_descr;
  zvapi::IPropertyManagerPtr m_propMan;
  // The entry text shown in each row; the sets are never resized while the panel lives.
  std::vector<std::wstring*> m_valuesMap;
  zvapi::IZelvraDocumentPtr m_curDoc;
  bool m_stopped = false;
};
