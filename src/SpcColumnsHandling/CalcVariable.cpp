// The computing core of the column calculator: one variable set applied to the objects of a
// specification description, one entry through the host's calculator, and the current value of
// a column.
#include <algorithm>
#include <cmath>

#include "Format.h"
#include "LibFunctions.h"
#include "SpcColumnsHandling/SpcColumnsData.h"
#include "zellib.h"
#include "zellib_res.h"
#include "Tolerances.h"

using namespace zvapi;

namespace {

// Every result slot starts at it; a formula giving exactly it has failed.
constexpr double kRandDouble = -123456789.0;
// A plain name with a value above it is defined already.
constexpr double kEpsilon2 = zl::tol::kDefinedValue;
// A result within it of zero counts as zero.
constexpr double kEpsilon = zl::tol::kZeroResult;

enum class EntryResult { ok, failed, noValue };

std::wstring CommasAsPoints(std::wstring text) {
  for (wchar_t& c : text)
    if (c == L',') c = L'.';
  return text;
}

void ShowCalculatorError(const std::wstring& text) {
  LibMessage(LoadStrFormat(IDS_ERR_STR, text), zvMessageWarning, zvButtonSetOk, false);
}

// One entry, as CalcVariable::Calculate; a definition whose column text is no plain numeral is
// no value rather than a failure.
EntryResult CalculateEntry(const std::wstring& nameVal, const std::wstring& value,
                           double& result) {
  IMath2DPtr math = zelvraApp ? zelvraApp->GetMath2D() : nullptr;
  if (!math) return EntryResult::failed;
  std::wstring expression = nameVal;
  const bool formula = HasOperatorChar(nameVal);
  if (!formula) {
    // Only a whole plain numeral is a number; "INFO" or "0x1F" are names.
    if (const std::optional<double> number = ReadPlainNumeral(nameVal); number && *number != 0) {
      result = *number;
      return EntryResult::ok;
    }
    const double known = math->Evaluate(CommasAsPoints(expression));
    if (known > kEpsilon2) {
      result = known;
      return EntryResult::ok;
    }
    // The column's text defines the name only as a number: it never reaches the calculator as
    // an expression of its own.
    const std::optional<double> number = ReadPlainNumeral(value);
    if (!number) return EntryResult::noValue;
    expression += L"=" + ShortestNumeral(*number);
  }
  expression = CommasAsPoints(expression);
  const double evaluated = math->Evaluate(expression);
  result = evaluated;
  if (!std::isfinite(evaluated)) {
    ShowCalculatorError(expression);
    return EntryResult::failed;
  }
  if (formula && evaluated == kRandDouble) return EntryResult::failed;
  return EntryResult::ok;
}

std::wstring GetColumnValue(ISpecificationColumnPtr column, ISpecificationBaseObjectPtr obj,
                            int perfomanceIndex) {
  if (!column || !obj) return {};
  if (column->GetColumnType() == zvSColumnCount && column->GetValueType() > zvValueTypeUnknown)
    return CommasAsPoints(fmt::format(L"{:.6f}", obj->GetCount(perfomanceIndex, 0)));
  ITextPtr text = column->GetText();
  return text ? text->GetStr() : std::wstring();
}

// The number of main column styles of the section the object belongs to; none when the
// description's style does not know the section.
std::optional<int> MainColumnCount(const ISpecificationDescriptionPtr& descr,
                                   const std::wstring& sectionName) {
  ISpecificationStylePtr style = descr->GetStyle();
  ISpecificationSectionStylesPtr sections = style ? style->GetSectionStyles() : nullptr;
  if (!sections) return std::nullopt;
  for (const IZelvraAPIObjectPtr& member : sections->GetMembers()) {
    ISpecificationSectionStylePtr section = QueryPtr<ISpecificationSectionStyle>(member);
    if (!section || section->GetName() != sectionName) continue;
    ISpecificationColumnStylesPtr columns = section->GetMainColumnStyles();
    if (!columns) return std::nullopt;
    return columns->GetCount();
  }
  return std::nullopt;
}

}  // namespace

bool CalcVariable::Calculate(const std::wstring& nameVal, const std::wstring& value,
                             double& result) const {
  return CalculateEntry(nameVal, value, result) == EntryResult::ok;
}

bool CalcVariable::GetParamSpc(ISpecificationDescriptionPtr descr,
                               zvSpecificationObjectTypeEnum objType) const {
  if (!descr) return false;
  const bool isCommon = m_sectionName == LoadStr(ID_ALL_SECTIONS);
  descr->UpdateDescription(false);
  IAPIObjectPtr objects =
      objType == zvSpecificationBaseObject
          ? IAPIObjectPtr(static_cast<IAPIObject*>(descr->GetBaseObjects().get()))
          : IAPIObjectPtr(static_cast<IAPIObject*>(descr->GetCommentObjects().get()));
  IZelvraCollectionPtr collection = QueryPtr<IZelvraCollection>(objects);
  if (!collection) return false;
  IMath2DPtr math = zelvraApp ? zelvraApp->GetMath2D() : nullptr;

  bool allRight = true;
  std::vector<std::wstring> failedSections;
  for (const IZelvraAPIObjectPtr& member : collection->GetMembers()) {
    ISpecificationObjectPtr obj = QueryPtr<ISpecificationObject>(member);
    if (!obj) continue;
    const std::wstring section = obj->GetSectionName();
    const std::optional<int> mainCount = MainColumnCount(descr, section);
    if (!mainCount) continue;
    ISpecificationColumnsPtr main = obj->GetColumns();
    ISpecificationColumnsPtr extra = obj->GetAdditionalColumns();
    if (!main || !extra) continue;
    const bool failedBefore =
        std::find(failedSections.begin(), failedSections.end(), section) != failedSections.end();
    if (!(isCommon ? allRight : m_sectionName == section && !failedBefore)) continue;

    auto columnOf = [&](const ValueFromCalcSpc& var) {
      return var.numInArray < *mainCount ? main->GetColumnByName(var.nameColumn)
                                         : extra->GetColumnByName(var.nameColumn);
    };
    ISpecificationBaseObjectPtr base = QueryPtr<ISpecificationBaseObject>(obj);
    bool failed = false, allValues = true;
    for (const ValueFromCalcSpc& var : m_vars) {
      if (var.nameValue.empty() || var.nameValue.find(L'=') != std::wstring::npos) continue;
      ISpecificationColumnPtr column = columnOf(var);
      if (!column) continue;
      const std::wstring value = GetColumnValue(column, base, var.perfomanceIndex);
      if (value.empty()) {
        allValues = false;
        continue;
      }
      double r = kRandDouble;
      const EntryResult entry = CalculateEntry(var.nameValue, value, r);
      if (entry == EntryResult::noValue) allValues = false;
      if (entry == EntryResult::failed) failed = true;
    }
    for (const ValueFromCalcSpc& var : m_vars) {
      if (var.nameValue.find(L'=') == std::wstring::npos) continue;
      ISpecificationColumnPtr column = columnOf(var);
      double r = kRandDouble;
      const bool good = CalculateEntry(var.nameValue, L"", r) == EntryResult::ok &&
                        (allValues || std::fabs(r) > kEpsilon);
      if (!good) {
        failed = true;
        continue;
      }
      if (!column) continue;
      const std::optional<std::wstring> text =
          FormatColumnResult(r, column->GetValueType() == zvValueTypeInteger);
      if (!text) {
        // A whole number an integer column cannot hold.
        ShowCalculatorError(CommasAsPoints(var.nameValue));
        failed = true;
        continue;
      }
      if (ITextPtr columnText = column->GetText()) columnText->SetStr(*text);
    }
    obj->Update();
    if (math) math->ClearVariables();
    if (failed) {
      if (isCommon)
        allRight = false;
      else
        failedSections.push_back(section);
    }
  }
  descr->UpdateDescription(true);
  descr->Refresh();
  return true;
}
