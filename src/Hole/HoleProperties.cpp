/*
 * Turns property ids into complete descriptions for the host's property window. One constant table
 * gives an id its control type, limits and group key; DescribeHoleProperty copies a row into the
 * host's parameter object, and WithinPropertyLimits later tests a typed number against the same
 * row, so what is offered and what is taken agree. The thread, diameter and pitch lists are filled
 * from the thread standards, and a fill clears the caller's refill flag for that list. The
 * description raises the thread flag again after its own fill, so the next refresh replaces the
 * full list by the one that fits the object.
 */
#include "Hole/HoleProperties.h"
#include "Tolerances.h"

#include <vector>

#include "Hole/Thread/ThreadStandart.h"
#include "LibFunctions.h"
#include "zellib_res.h"

namespace {

// The image-list rows must carry a groupKey: DescribeHoleProperty passes it to the host as it
// stands, while the other rows leave it null and GetPropertyGroup then answers with an empty text.
struct PropertyRow {
  int id;
  int controlType;
  double minValue, maxValue;  // both 0: no limits
  const wchar_t* groupKey;
};

// The same tolerance is the lower end of the panel's length edits in Holes.cpp, so both ways of
// entering a size start at one limit.
constexpr double kMin = zl::tol::kLeastHoleSize;
constexpr double kMax = 50000000;

using zvapi::zvOPControlEditDouble;
using zvapi::zvOPControlFontImageList;
using zvapi::zvOPControlGroup;
using zvapi::zvOPControlListCheck;
using zvapi::zvOPControlListDouble;
using zvapi::zvOPControlListString;

// clang-format off
constexpr PropertyRow kRows[] = {
    {ID_PROP_HOLE_PARAM,    zvOPControlGroup,         0, 0, nullptr},
    {ID_PROP_MTHREAD_PARAM, zvOPControlGroup,         0, 0, nullptr},
    {ID_PROP_VIEW,          zvOPControlFontImageList, 0, 0, L"ZELLIB_PROP_VIEW"},
    {ID_PROP_HOLE_STYLE,    zvOPControlFontImageList, 0, 0, L"ZELLIB_PROP_HOLE_STYLE"},
    {ID_PROP_MTHREAD_STYLE, zvOPControlFontImageList, 0, 0, L"ZELLIB_PROP_MTHREAD_STYLE"},
    {ID_PROP_ROD,           zvOPControlListCheck,     0, 0, nullptr},
    {ID_PROP_AXIS,          zvOPControlListCheck,     0, 0, nullptr},
    {ID_PROP_AXES,          zvOPControlListCheck,     0, 0, nullptr},
    {ID_PROP_THREAD,        zvOPControlListString,    0, 0, nullptr},
    {ID_PROP_D1,            zvOPControlListDouble,    kMin, kMax, nullptr},
    {ID_PROP_P,             zvOPControlListDouble,    kMin, kMax, nullptr},
    {ID_PROP_H_TYPE,        zvOPControlFontImageList, 0, 0, L"ZELLIB_PROP_H_TYPE"},
    {ID_PROP_H,             zvOPControlEditDouble,    kMin, kMax, nullptr},
    {ID_PROP_L1,            zvOPControlEditDouble,    kMin, kMax, nullptr},
    {ID_PROP_ZENK_PARAM,    zvOPControlFontImageList, 0, 0, L"ZELLIB_PROP_ZENK_PARAM"},
    {ID_PROP_CONIC_PARAM,   zvOPControlFontImageList, 0, 0, L"ZELLIB_PROP_CONIC_PARAM"},
    {ID_PROP_D2,            zvOPControlEditDouble,    kMin, kMax, nullptr},
    {ID_PROP_D2_ZENK,       zvOPControlEditDouble,    kMin, kMax, nullptr},
    {ID_PROP_D2_CEK,        zvOPControlEditDouble,    kMin, kMax, nullptr},
    {ID_PROP_L2,            zvOPControlEditDouble,    kMin, kMax, nullptr},
    {ID_PROP_L3,            zvOPControlEditDouble,    kMin, kMax, nullptr},
    {ID_PROP_S,             zvOPControlEditDouble,    10.0, 170.0, nullptr},
    {ID_PROP_D3,            zvOPControlEditDouble,    kMin, kMax, nullptr},
    {ID_PROP_B,             zvOPControlEditDouble,    kMin, 170.0, nullptr},
    {ID_PROP_DRILL,         zvOPControlFontImageList, 0, 0, L"ZELLIB_PROP_DRILL"},
    {ID_PROP_A,             zvOPControlEditDouble,    30.0, 180.0, nullptr},
};
// clang-format on

const PropertyRow* RowOf(int id) {
  // An id that appeared twice would be answered by its first row, so a new row needs an id of its
  // own.
  for (const PropertyRow& row : kRows)
    if (row.id == id) return &row;
  return nullptr;
}

void SetNumberItems(zvapi::IPropertyParam& param, const std::vector<double>& values) {
  std::vector<zvapi::PropertyValue> items;
  items.reserve(values.size());
  for (double v : values) items.emplace_back(v);
  param.SetListItems(items);
}

// The standard's table values (moving the thread's own onto it), else the one current value.
void FillThreadNumbers(zvapi::IPropertyParam& param, ThreadPropertyLists& lists, bool diameters) {
  // A reference to the object's own thread, not a copy: LoadDiams and LoadSteps receive its
  // diameter and pitch directly, so filling a list can change the thread itself.
  StandartThreadParam& t = lists.thread;
  std::vector<double> values;
  ThreadPattern pattern;
  // FindPattern is tried only for a thread that names a standard. If the standard is not found,
  // the else branch still gives the list the current value, so it does not end up empty.
  if (t.IsPatternThread() && pattern.FindPattern(t.m_thread_fileName, t.m_threadPattern, lists.conic)) {
    if (diameters)
      pattern.LoadDiams(values, t.diam);
    else
      pattern.LoadSteps(values, t.diam, t.m_p);
  } else {
    values.push_back(diameters ? t.diam : t.m_p);
  }
  SetNumberItems(param, values);
}

}  // namespace

std::wstring GetPropertyGroup(int id) {
  const PropertyRow* row = RowOf(id);
  return row && row->groupKey ? row->groupKey : L"";
}

bool DescribeHoleProperty(int id, zvapi::IPropertyParam& param, ThreadPropertyLists& lists) {
  param.SetId(id);
  // Id 0 is what Hole::GetPropertyID answers past the last property, so it is refused without a
  // search.
  const PropertyRow* row = id ? RowOf(id) : nullptr;
  if (!row) return false;
  param.SetResourceModule(GetModule());
  param.SetControlType(row->controlType);
  // The control type also decides the type of the first value: an integer entry, a flag, a number
  // or a text. A group header falls to the default and gets no value.
  switch (row->controlType) {
    case zvOPControlFontImageList:
      param.SetValue(zvapi::PropertyValue(0));
      param.SetGroupText(row->groupKey);
      break;
    case zvOPControlListCheck: param.SetValue(zvapi::PropertyValue(false)); break;
    case zvOPControlListDouble:
    case zvOPControlEditDouble:
      param.SetValue(zvapi::PropertyValue(0.0));
      param.SetMinValue(row->minValue);
      param.SetMaxValue(row->maxValue);
      break;
    case zvOPControlListString:
      param.SetValue(zvapi::PropertyValue(LoadStr(IDS_NO_THREAD)));
      // The order matters: the call clears needThread, so the flag is raised after it. Raised
      // before, it would be lost, and the first refresh would keep the list of every standard.
      UpdatePropComboThread(param, lists, true);
      lists.needThread = true;
      break;
    default: break;
  }
  param.SetEnable(true);
  return true;
}

void RefreshThreadList(int id, zvapi::IPropertyParam& param, ThreadPropertyLists& lists) {
  // One call refills at most one list. When the diameter and pitch flags are raised together, each
  // list is renewed as the host asks for its own row, and the other flag stays up until then.
  const bool empty = param.GetListItemsCount() == 0;
  if (id == ID_PROP_THREAD && (empty || lists.needThread))
    UpdatePropComboThread(param, lists, false);
  else if (id == ID_PROP_D1 && (empty || lists.needDiam))
    UpdatePropComboDiam(param, lists);
  else if (id == ID_PROP_P && (empty || lists.needStep))
    UpdatePropComboStep(param, lists);
}

bool UpdatePropComboThread(zvapi::IPropertyParam& param, ThreadPropertyLists& lists,
                           bool allThread) {
  std::vector<std::wstring> names;
  // A thread has no "no thread" entry: its list is the hole's without that first entry.
  if (lists.hole) names.push_back(LoadStr(IDS_NO_THREAD));
  // The names are added behind what the vector already holds, which is why the no-thread text is
  // pushed first.
  ThreadPattern().GetThreadPatters(names, allThread, lists.conic);
  std::vector<zvapi::PropertyValue> items(names.begin(), names.end());
  param.SetListItems(items);
  lists.needThread = false;
  return true;
}

void UpdatePropComboDiam(zvapi::IPropertyParam& param, ThreadPropertyLists& lists) {
  FillThreadNumbers(param, lists, true);
  lists.needDiam = false;
}

void UpdatePropComboStep(zvapi::IPropertyParam& param, ThreadPropertyLists& lists) {
  FillThreadNumbers(param, lists, false);
  lists.needStep = false;
}

bool WithinPropertyLimits(int id, double value) {
  const PropertyRow* row = RowOf(id);
  // An id without a row passes here and is left to the caller's switch. Both ends belong to the
  // range: for ID_PROP_S 10 and 170 are taken and 9.9 is not. A NaN fails the comparisons, so a
  // row with limits refuses it.
  if (!row || (row->minValue == 0 && row->maxValue == 0)) return true;
  return value >= row->minValue && value <= row->maxValue;
}

void SetPropertyEnabled(zvapi::IPropertyParam& param, bool enabled) {
  param.SetEnable(enabled);
  param.SetReadOnly(!enabled);
}
