/*
 * Measures a profile the user indicates in a 2D document, then draws its centroid dimensions and
 * places a table of the figures. The calculator runs in two phases: a panel process collects
 * density, length and the drawing options, and only after Enter does the second phase ask for the
 * area. That phase fills shared member figures in a fixed order, first the box and longest curve,
 * then mass, inertia and centroid, and the drawing and table steps read them. The current view
 * matters throughout: the measuring steps work in the profile's view, the output steps in the
 * table view.
 */
#include "CalcProfileParam.h"

#include <cmath>
#include <filesystem>

#include "CalcProfileParamFigures.h"
#include "IfThrown.h"
#include "LibFiles.h"
#include "LibFunctions.h"
#include "PropManager/PropertyManagerObject.h"
#include "zellib.h"

namespace {

constexpr double kDefaultDensity = 7.856;
constexpr int kDefaultLength = kOneMetre;
// The longest prism the panel takes, in millimetres.
constexpr int kMaxLength = 50000;
// Gap between the right or top edge of the profile's box and the dimension line drawn beyond it: a
// right edge at 80 puts the vertical dimension at 100.
constexpr double kShiftDimension = 20.0;
// The host's icon of the material button, and the display setting of the result view.
constexpr int kMaterialIcon = 60403;
constexpr int kTableViewSettings = 660490;
// Serves both the lookup and the naming of a new view, so a later run finds the view an earlier
// one made.
const std::wstring kTableViewName = L"table";
// Key under which the placement handler is registered and later removed; both calls must use the
// same one.
const std::wstring kPlaceTableOwner = L"placeTable";

// The change and click handlers dispatch on these numbers. kMaterialButton is no control of its
// own: it sits on the density edit and arrives through OnButtonClick.
enum ControlId {
  kMaterialButton = 1101,
  kLengthEdit = 1103,
  kLengthSwitcher = 1104,
  kCentroidCheck = 1105,
  kMomentsCheck = 1106,
  kDensityEdit = 1107,
};

// The table file is looked for beside the library: its path keeps the folder and swaps the file
// name. The result is cached, but an empty one is not treated as final, so a call made when the
// library could not be had is followed by a fresh try.
const std::wstring& GetTableFileName() {
  static std::wstring tableFileName;
  if (tableFileName.empty())
    if (zvapi::IProceduresLibraryPtr library = GetLibrary())
      tableFileName =
          zl::HostName(zl::HostPath(library->GetFilePath()).replace_filename("Zellib.tbl"));
  return tableFileName;
}

// The group of the area the user indicates; snapping is off while the host asks for it.
zvapi::IDrawingGroupPtr WaitViewGetObjectsArea(zvapi::IZelvraDocument2D& doc) {
  zvapi::ISnapSettingsPtr snap;
  if (zvapi::IDocument2DSettingsPtr settings =
          zvapi::QueryPtr<zvapi::IDocument2DSettings>(doc.GetDocumentSettings()))
    snap = settings->GetSnapSettings();
  // The user's own setting is remembered, so that someone who works with snapping off does not
  // find it switched on afterwards.
  bool wasOff = false;
  if (snap) {
    wasOff = snap->GetSnappingOff();
    snap->SetSnappingOff(true);
  }
  zvapi::IDrawingGroupPtr group = doc.GetObjectsArea();
  // Runs whether or not a group came back, so an error left by the request does not linger in the
  // application.
  if (zvapi::IZelvraErrorPtr error = zelvraApp->GetLastError()) error->ClearError();
  if (snap) snap->SetSnappingOff(wasOff);
  return group;
}

// Finds the view by name or makes it at the sheet origin, unrotated and at scale 1. Position,
// angle and scale are set only on creation, so a view the user has since moved or rescaled keeps
// its placement. Answers null only when a new view cannot be added.
zvapi::IViewPtr GetCreateViewTable(zvapi::IViews& views) {
  zvapi::IViewPtr view = views.GetViewByName(kTableViewName);
  if (!view) {
    view = views.Add(zvapi::vt_Normal);
    if (!view) return nullptr;
    view->SetX(0.0);
    view->SetY(0.0);
    view->SetAngle(0.0);
    view->SetScale(1.0);
    view->SetViewSettings(kTableViewSettings);
    view->SetName(kTableViewName);
  }
  // Done for a found view as well as a new one: the drawing and table steps take their container
  // from the active view.
  view->MakeCurrent();
  view->Update();
  return view;
}

// Puts the whole text in the first item and blanks the rest, so remains of a line that had several
// items do not show after it. An empty line gets an item first, or there would be nowhere to
// write.
void SetLineText(zvapi::ITextLine& line, const std::wstring& text) {
  if (line.GetCount() == 0) line.AddItem();
  for (int i = 0; i < line.GetCount(); ++i)
    if (zvapi::ITextItemPtr item = line.GetItem(i)) item->SetStr(i == 0 ? text : L"");
}

// Sets up the text and arrows only; the caller still has to give orientation and points and call
// Update. Answers null when the dimension or one of its parts is not available.
zvapi::ILineDimensionPtr CreateLineDimension(zvapi::ILineDimensions& dimensions,
                                             const std::wstring& prefix, double value,
                                             zvapi::zvDimensionArrowPosEnum arrowPos) {
  zvapi::ILineDimensionPtr dimension = dimensions.Add();
  if (!dimension) return nullptr;
  zvapi::IDimensionTextPtr text = zvapi::QueryPtr<zvapi::IDimensionText>(dimension);
  zvapi::IDimensionParamsPtr params = zvapi::QueryPtr<zvapi::IDimensionParams>(text);
  zvapi::ITextLinePtr prefixLine = text ? text->GetPrefix() : nullptr;
  if (!text || !params || !prefixLine) {
    // A dimension the host made without its parts is not left half made in the drawing.
    if (zvapi::IDrawingObjectPtr object = zvapi::QueryPtr<zvapi::IDrawingObject>(dimension))
      object->Delete();
    return nullptr;
  }
  SetLineText(*prefixLine, prefix);
  text->SetNominalValue(value);
  // The given value must stand instead of the measured one: in the table view the drawn distance
  // can differ from the distance in the profile's own view.
  text->SetAutoNominalValue(false);
  params->SetTextPlacement(0);
  params->SetExtensionLine1(true);
  params->SetExtensionLine2(true);
  params->SetArrowPos(arrowPos);
  return dimension;
}

// Holds one run of the command: WaitGetParameters fills the options, Process computes and draws
// from them. The area group is a member so that the destructor can remove it if Process is left
// early.
class MassInertiaProfileCalculator : public PropertyManagerObject {
 public:
  // The area's temporary contours go on every way out, a host call that threw included.
  ~MassInertiaProfileCalculator() override {
    // A destructor that lets an exception out ends the program, and this one may run while another
    // exception is already unwinding.
    try {
      DropObjectsGroup();
    } catch (...) {
    }
  }

  bool WaitGetParameters();
  void Process();

  bool OnProcButtonClick(int buttonID) override;
  bool OnButtonClick(int buttonID) override;
  bool OnChangeControlValue(const IPropertyControlPtr& control) override;
  void ShowControls() override;

 private:
  // Whether any object of the area gave a box.
  bool CalculateGabaritAndPerimeter();
  // Whether both of the host's calculations gave their results.
  bool CalculateMassInertiaParams();
  void DrawDimensions(const zvapi::IViewPtr& tableView);
  void FillTable(const zvapi::ITablePtr& table) const;
  void LoadPlaceTable() const;
  // Lets the area group go with its objects.
  void DropObjectsGroup();
  // Tells a drawing from other 2D documents by the interface it offers; only a drawing's profile
  // needs conversion between sheet and view coordinates.
  bool IsDrawing() const { return bool(zvapi::QueryPtr<zvapi::IDrawingDocument>(m_doc)); }

  // Steers only the switcher and whether the length edit is enabled. The calculation reads
  // m_length alone, so the two must be kept in step.
  bool m_oneMeter = true;
  bool m_drawGravityCenter = true;
  bool m_drawInertiaMoments = true;
  // Set by Enter alone, so a panel closed in another way leads to no calculation.
  bool m_done = false;
  double m_density = kDefaultDensity;
  int m_length = kDefaultLength;
  // The same box and centroid in two systems: m_viewParam in the coordinates of the profile's
  // view, m_param in those of the sheet. Outside a drawing they coincide.
  GabaritParam m_viewParam;
  GabaritParam m_param;
  double m_Wxx = 0.0, m_Wyy = 0.0;
  double m_Ixx = 0.0, m_Iyy = 0.0;
  double m_Jxx = 0.0, m_Jyy = 0.0;
  double m_FF = 0.0;
  // The greatest length among the area's curves, not their sum: curves of 40, 100 and 60 give 100.
  double m_perimeter = 0.0;
  double m_mass = 0.0;
  zvapi::IDrawingGroupPtr m_objectsGroup;
};

// Runs the panel and answers whether the user confirmed it. m_done is read only after Run has
// returned, since the button handler sets it during the process; a failed setup still ends the
// process already created.
bool MassInertiaProfileCalculator::WaitGetParameters() {
  zvapi::IZelvraDocument2DPtr doc2D = zvapi::QueryPtr<zvapi::IZelvraDocument2D>(m_doc);
  if (!doc2D) return false;
  IProcess2DPtr process = doc2D->CreateProcess(zvapi::zvProcess2DCursor);
  m_process = process;
  if (!m_process) return false;
  if (!InitProcessParam(IDS_CALC_PROFILE_PARAM)) {
    EndProcess();
    return false;
  }
  m_process->SetProcessParam(m_procParam);
  m_process->SetTakeSelection(false);
  m_process->Run(true, false);
  EndProcess();
  return m_done;
}

// Builds the panel from the member values, so the controls start in agreement with what the
// calculation would use. A control that lacks the expected interface is left uninitialised and the
// rest still follow.
void MassInertiaProfileCalculator::ShowControls() {
  if (!m_curentCollection) return;
  auto add = [this](zvapi::ControlTypeEnum type) { return m_curentCollection->Add(type); };
  if (IPropertyControlPtr control = add(zvapi::zvControlEditReal))
    if (IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control)) {
      InitPropertyControl(control, kDensityEdit, LoadStr(IDS_ED_DENSITY), true, true);
      edit->SetRange(0.0, 100.0);
      edit->SetValue(m_density);
      edit->AddButton(kMaterialButton, kMaterialIcon, LoadStr(IDS_TIPS_EDIT_MATERIAL_FROM_LIST),
                      L"");
    }
  add(zvapi::zvControlSeparator);
  if (IPropertyControlPtr control = add(zvapi::zvControlTwinSwitcher))
    if (zvapi::IPropertyTwinSwitcherPtr switcher =
            zvapi::QueryPtr<zvapi::IPropertyTwinSwitcher>(control)) {
      InitPropertyControl(control, kLengthSwitcher, LoadStr(IDS_TS_1_METR), true, true);
      switcher->SetSecondName(LoadStr(IDS_TS_LENGTH));
      switcher->SetPosition(m_oneMeter ? zvapi::zvTwinSwitcherPos1 : zvapi::zvTwinSwitcherPos2);
    }
  if (IPropertyControlPtr control = add(zvapi::zvControlEditInt))
    if (IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control)) {
      // Enabled only while the switcher stands at its second position, the same rule the
      // switcher's change handler applies later.
      InitPropertyControl(control, kLengthEdit, LoadStr(IDS_ED_LENGTH), !m_oneMeter, true);
      edit->SetRange(0, kMaxLength);
      edit->SetValue(m_length);
    }
  add(zvapi::zvControlSeparator);
  const std::pair<int, bool> checks[] = {{kCentroidCheck, m_drawGravityCenter},
                                         {kMomentsCheck, m_drawInertiaMoments}};
  for (const auto& [id, checked] : checks)
    if (IPropertyControlPtr control = add(zvapi::zvControlCheckBox))
      if (IPropertyCheckBoxPtr box = zvapi::QueryPtr<zvapi::IPropertyCheckBox>(control)) {
        InitPropertyControl(
            control, id, LoadStr(id == kCentroidCheck ? IDS_CH_DRAW_C : IDS_CH_CALC_J), true, true);
        box->SetChecked(checked);
      }
}

bool MassInertiaProfileCalculator::OnChangeControlValue(const IPropertyControlPtr& control) {
  if (!control) return false;
  switch (control->GetId()) {
    case kLengthEdit:
      if (IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control)) {
        const double length = edit->GetValue();
        // Tested before rounding, so the conversion to int cannot overflow and slight excesses are
        // refused, not rounded in: -0.3 and 50000.4 are rejected, while 1250.6 becomes 1251.
        if (!std::isfinite(length) || length < 0 || length > kMaxLength) return false;
        m_length = static_cast<int>(std::lround(length));
        return true;
      }
      return false;
    case kLengthSwitcher: {
      IPropertyEditPtr length =
          zvapi::QueryPtr<zvapi::IPropertyEdit>(GetPropertyControl(kLengthEdit));
      zvapi::IPropertyTwinSwitcherPtr switcher =
          zvapi::QueryPtr<zvapi::IPropertyTwinSwitcher>(control);
      if (!switcher || !length) return false;
      m_oneMeter = switcher->GetPosition() == zvapi::zvTwinSwitcherPos1;
      // Either direction of the switch returns to the default, so a length typed earlier is
      // dropped and a disabled edit never shows a value other than one metre.
      m_length = kDefaultLength;
      length->SetEnable(!m_oneMeter);
      length->SetValue(m_length);
      return true;
    }
    case kCentroidCheck:
    case kMomentsCheck:
      if (IPropertyCheckBoxPtr box = zvapi::QueryPtr<zvapi::IPropertyCheckBox>(control)) {
        (control->GetId() == kCentroidCheck ? m_drawGravityCenter : m_drawInertiaMoments) =
            box->GetChecked();
        return true;
      }
      return false;
    case kDensityEdit:
      if (IPropertyEditPtr edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(control)) {
        const double density = edit->GetValue();
        // NaN or infinity would pass straight into the mass calculation; the last good density is
        // kept instead.
        if (!std::isfinite(density)) return false;
        m_density = density;
        return true;
      }
      return false;
    default: return false;
  }
}

bool MassInertiaProfileCalculator::OnButtonClick(int buttonID) {
  if (buttonID != kMaterialButton) return false;
  zvapi::IApplicationDialogsPtr dialogs = zelvraApp->GetApplicationDialogs();
  if (!dialogs) return false;
  zvapi::IChoiceMaterialDialogParamPtr param = zvapi::QueryPtr<zvapi::IChoiceMaterialDialogParam>(
      dialogs->CreateDialogParam(zvapi::zvObjectChoiceMaterialDialogParam));
  if (!param) return false;
  // A cancelled dialog counts as a handled click and leaves the density as it was.
  if (!dialogs->RunDialog(0, zvapi::QueryPtr<zvapi::IZelvraAPIObject>(param))) return true;
  IPropertyEditPtr density =
      zvapi::QueryPtr<zvapi::IPropertyEdit>(GetPropertyControl(kDensityEdit));
  if (!density) return false;
  density->SetValue(param->GetDensity());
  // The handler is called directly so that m_density takes the new value through the same check as
  // a typed one.
  return OnChangeControlValue(IPropertyControlPtr(density.get()));
}

bool MassInertiaProfileCalculator::OnProcButtonClick(int buttonID) {
  switch (buttonID) {
    case zvapi::pbEnter:
      // Must be set before the process ends, because WaitGetParameters returns it as the user's
      // answer. Esc ends the process the same way but leaves it false.
      m_done = true;
      zelvraApp->EndCurrentProcess(1);
      return true;
    case zvapi::pbEsc: zelvraApp->EndCurrentProcess(1); return false;
    case zvapi::pbHelp: OpenHelp(25); return true;
    default: return false;
  }
}

// Can be called repeatedly: the pointer is cleared after the removal, so the destructor does
// nothing once Process has dropped the group. If Remove throws, the pointer stays and the
// destructor tries again.
void MassInertiaProfileCalculator::DropObjectsGroup() {
  if (m_objectsGroup) m_objectsGroup->Remove();
  m_objectsGroup = nullptr;
}

// The order matters. The box step makes the profile's view current, which the mass step relies on
// to convert the centroid, and it supplies the box that the section figures need. The table view
// is made current only after both, or the centroid would be converted through the wrong view.
void MassInertiaProfileCalculator::Process() {
  zvapi::IZelvraDocument2DPtr doc2D = zvapi::QueryPtr<zvapi::IZelvraDocument2D>(m_doc);
  if (!doc2D) return;
  zvapi::IViewsAndLayersManagerPtr manager = doc2D->GetViewsAndLayersManager();
  zvapi::IViewsPtr views = manager ? manager->GetViews() : nullptr;
  if (!views) return;
  m_objectsGroup = WaitViewGetObjectsArea(*doc2D);
  if (!m_objectsGroup) return;
  // Without a box there is no profile to show: as after a cancelled request.
  if (!CalculateGabaritAndPerimeter()) {
    DropObjectsGroup();
    return;
  }
  // Figures the host could not compute are not shown as if they were measured.
  if (!CalculateMassInertiaParams()) {
    DropObjectsGroup();
    LibMessage(IDS_PROFILE_CALC_FAILED, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false);
    return;
  }
  const bool drawing = doc2D->GetDocumentType() == zvapi::zvDocumentDrawing;
  zvapi::IViewPtr tableView = GetCreateViewTable(*views);
  // A null view tells DrawDimensions to stay in the profile's own coordinates. The option governs
  // only the centroid mark and dimensions; the table follows in either case.
  if (m_drawGravityCenter) DrawDimensions(drawing ? tableView : nullptr);
  DropObjectsGroup();
  LoadPlaceTable();
}

bool MassInertiaProfileCalculator::CalculateGabaritAndPerimeter() {
  zvapi::IZelvraDocument2DPtr doc2D = zvapi::QueryPtr<zvapi::IZelvraDocument2D>(m_doc);
  if (!doc2D || !m_objectsGroup) return false;
  const std::vector<zvapi::IZelvraAPIObjectPtr> objects = m_objectsGroup->GetObjects({});
  // An inside-out box, so the first measured object replaces all four sides. Objects spanning 0 to
  // 50 and 30 to 80 then give x1 = 0 and x2 = 80.
  m_param.x1 = m_param.y1 = 1e10;
  m_param.x2 = m_param.y2 = -1e10;
  zvapi::IViewPtr view;
  // The first object's view stands for the whole area: it becomes current and converts the box
  // below.
  if (IsDrawing() && !objects.empty())
    if (zvapi::IDrawingObjectPtr first = zvapi::QueryPtr<zvapi::IDrawingObject>(objects.front()))
      if ((view = first->GetView())) {
        view->MakeCurrent();
        view->Update();
      }
  bool boxed = false;
  for (const zvapi::IZelvraAPIObjectPtr& object : objects) {
    double left = 0, bottom = 0, right = 0, top = 0;
    // An object without a box is passed over entirely, its curve length included; the area fails
    // only if none gives a box.
    if (!doc2D->GetObjectsGabarit({object}, left, bottom, right, top)) continue;
    boxed = true;
    if (left < m_param.x1) m_param.x1 = left;
    if (bottom < m_param.y1) m_param.y1 = bottom;
    if (right > m_param.x2) m_param.x2 = right;
    if (top > m_param.y2) m_param.y2 = top;
    if (zvapi::IDrawingObjectPtr drawn = zvapi::QueryPtr<zvapi::IDrawingObject>(object))
      if (zvapi::ICurve2DPtr curve = drawn->GetCurve2D())
        m_perimeter = std::max(m_perimeter, curve->GetLength());
  }
  m_viewParam.x1 = m_param.x1;
  m_viewParam.y1 = m_param.y1;
  m_viewParam.x2 = m_param.x2;
  m_viewParam.y2 = m_param.y2;
  // SheetToView changes its arguments in place, which is why the corners were copied first and
  // m_param keeps the sheet values.
  if (view) {
    view->SheetToView(m_viewParam.x1, m_viewParam.y1);
    view->SheetToView(m_viewParam.x2, m_viewParam.y2);
  }
  return boxed;
}

// Asks the host first for the section's inertia, then for the mass of a prism of that section.
// Members are written only after both calculations succeed, so a failure leaves the figures
// untouched.
bool MassInertiaProfileCalculator::CalculateMassInertiaParams() {
  zvapi::IZelvraDocument2DPtr doc2D = zvapi::QueryPtr<zvapi::IZelvraDocument2D>(m_doc);
  zvapi::IMath2DPtr math = zelvraApp->GetMath2D();
  if (!doc2D || !math) return false;
  zvapi::IInertiaPropertiesPtr inertia = zvapi::QueryPtr<zvapi::IInertiaProperties>(
      doc2D->CreateObject(zvapi::zvObjectInertiaProperties));
  zvapi::IInertiaPropertiesCalculateParamPtr inertiaSettings =
      zvapi::QueryPtr<zvapi::IInertiaPropertiesCalculateParam>(
          doc2D->CreateObject(zvapi::zvObjectInertiaPropertiesCalculateParam));
  if (!inertia || !inertiaSettings) return false;
  // The section is computed in another length unit than the mass and centroid below, so
  // DeriveSection receives area and moments in one unit and the box in drawing units.
  inertiaSettings->SetLengthUnits(zvapi::zvLUnSM);
  inertiaSettings->SetAccuracy(0);
  const std::vector<zvapi::IZelvraAPIObjectPtr> profile{
      zvapi::QueryPtr<zvapi::IZelvraAPIObject>(m_objectsGroup)};
  if (!math->CalcInertia(profile, inertia, inertiaSettings)) return false;
  zvapi::IMassInertiaPropertiesPtr mass = zvapi::QueryPtr<zvapi::IMassInertiaProperties>(
      doc2D->CreateObject(zvapi::zvObjectMassInertiaProperties));
  zvapi::IMassInertiaPropertiesCalculateParamPtr massSettings =
      zvapi::QueryPtr<zvapi::IMassInertiaPropertiesCalculateParam>(
          doc2D->CreateObject(zvapi::zvObjectMassInertiaPropertiesCalculateParam));
  if (!mass || !massSettings) return false;
  massSettings->SetLengthUnits(zvapi::zvLUnMM);
  massSettings->SetMassUnits(zvapi::zvMUnKG);
  massSettings->SetDensity(m_density);
  // Goes together with the factor of 10 applied to the mass: a length of 1000 is passed as 100 and
  // the resulting mass is multiplied by 10. Changing one without the other puts the mass out
  // tenfold.
  massSettings->SetLength(m_length / 10.0);
  massSettings->SetAccuracy(0);
  massSettings->SetCentroidFrame(0);
  if (!math->CalcMassInertia(profile, mass, massSettings)) return false;
  m_mass = mass->GetMass() * 10.0;
  m_viewParam.xc = m_param.xc = mass->GetXc();
  m_viewParam.yc = m_param.yc = mass->GetYc();
  // The centroid is taken as given in the active view, so the sheet copy is converted; in view
  // number 0 it is left as it is.
  if (zvapi::IViewPtr active = GetActiveView(); active && IsDrawing() && active->GetNumber() > 0)
    active->ViewToSheet(m_param.xc, m_param.yc);
  // Needs both box and centroid in place. The xMax and yMax that DrawDimensions measures to are
  // set nowhere else in this class.
  ChooseFartherSides(m_param, m_viewParam);
  m_FF = inertia->GetArea();
  m_Jxx = inertia->GetJx();
  m_Jyy = inertia->GetJy();
  const SectionFigures section = DeriveSection(m_FF, m_Jxx, m_Jyy, m_viewParam);
  m_Wxx = section.wxx;
  m_Wyy = section.wyy;
  m_Ixx = section.ixx;
  m_Iyy = section.iyy;
  return true;
}

void MassInertiaProfileCalculator::DrawDimensions(const zvapi::IViewPtr& tableView) {
  // The distances shown are those of the profile's own view.
  const double dx = m_viewParam.xc - m_viewParam.xMax;
  const double dy = m_viewParam.yc - m_viewParam.yMax;
  GabaritParam& v = m_viewParam;
  if (tableView) {
    // Starts again from sheet coordinates, since the table view cannot interpret those of the
    // profile's view, and converts every point in place.
    v = m_param;
    tableView->SheetToView(v.xc, v.yc);
    tableView->SheetToView(v.xMax, v.yMax);
    tableView->SheetToView(v.x1, v.y1);
    tableView->SheetToView(v.x2, v.y2);
  }
  zvapi::IDrawingContainerPtr container =
      zvapi::QueryPtr<zvapi::IDrawingContainer>(GetActiveView());
  zvapi::ISymbols2DContainerPtr symbols = zvapi::QueryPtr<zvapi::ISymbols2DContainer>(container);
  if (!container || !symbols) return;
  Point(container, v.xc, v.yc, zvapi::zvXPoint);
  const double xxx = v.x2 + kShiftDimension, yyy = v.y2 + kShiftDimension;
  zvapi::ILineDimensionsPtr dimensions = symbols->GetLineDimensions();
  if (!dimensions) return;
  auto arrows = [](double distance) {
    return ArrowsOutside(distance) ? zvapi::zvDimArrowOutside : zvapi::zvDimArrowAuto;
  };
  // Runs from the centroid to the side at xMax, with its line above the box and midway between
  // them: xc = 30 and xMax = 80 put it at x = 55. The text shows the profile's distance, while the
  // arrows are chosen by the distance as drawn.
  if (zvapi::ILineDimensionPtr dim =
          CreateLineDimension(*dimensions, L"Xmax = ", std::abs(dx), arrows(v.xMax - v.xc))) {
    dim->SetOrientation(zvapi::zvLinDHorizontal);
    dim->SetX1(v.xc);
    dim->SetY1(v.yc);
    dim->SetX2(v.xMax);
    dim->SetY2(v.y1);
    dim->SetX3((v.xc + v.xMax) / 2);
    dim->SetY3(yyy);
    dim->Update();
  }
  // The vertical counterpart, from the centroid to yMax, with its line to the right of the box.
  if (zvapi::ILineDimensionPtr dim =
          CreateLineDimension(*dimensions, L"Ymax = ", std::abs(dy), arrows(v.yMax - v.yc))) {
    dim->SetOrientation(zvapi::zvLinDVertical);
    dim->SetX1(v.xc);
    dim->SetY1(v.yc);
    dim->SetX2(v.x1);
    dim->SetY2(v.yMax);
    dim->SetX3(xxx);
    dim->SetY3((v.yc + v.yMax) / 2);
    dim->Update();
  }
}

// Writes the figures into row 3 of the loaded table, in the columns ValueRowTexts names. A cell
// the table lacks is skipped, so the others are still filled.
void MassInertiaProfileCalculator::FillTable(const zvapi::ITablePtr& table) const {
  if (!table) return;
  auto writeToCell = [&table](int column, const std::wstring& value) {
    zvapi::ITableCellPtr cell = table->GetCell(3, column);
    if (!cell) return;
    if (zvapi::ITextPtr text = zvapi::QueryPtr<zvapi::IText>(cell->GetText())) text->SetStr(value);
  };
  // Filled by position, and the figures are all doubles, so a swapped pair would compile and land
  // in the wrong columns.
  const ProfileTableValues values{m_FF,  m_mass, m_perimeter, m_Jxx, m_Wxx,
                                  m_Ixx, m_Jyy,  m_Wyy,       m_Iyy, m_drawInertiaMoments};
  for (const auto& [column, text] : ValueRowTexts(values)) writeToCell(column, text);
  // The title's one-metre wording holds only for that length, so it is cut out for another one.
  if (m_length != kOneMetre)
    if (zvapi::ITableCellPtr cell = table->GetCell(0, 1))
      if (zvapi::ITextPtr title = zvapi::QueryPtr<zvapi::IText>(cell->GetText()))
        title->Replace(0, 0, kOneMetreTitle, L"", false, false, true);
}

// Builds the table in a working group, lets it follow the cursor and keeps it only if the user
// clicks. The group must be released and removed on every way out, whether or not the table was
// placed.
void MassInertiaProfileCalculator::LoadPlaceTable() const {
  zvapi::ISymbols2DContainerPtr symbols =
      zvapi::QueryPtr<zvapi::ISymbols2DContainer>(GetActiveView());
  zvapi::IDrawingTablesPtr tables = symbols ? symbols->GetDrawingTables() : nullptr;
  if (!tables) return;
  zvapi::IDrawingGroupPtr group = NewGroup(true);
  if (!group) return;
  // Covers exceptions only; the normal paths below do the same cleanup themselves.
  const zl::IfThrown dropGroup([&group] {
    group->ReleaseObjects(true);
    group->Remove();
  });
  zvapi::IDrawingTablePtr table = tables->AddTable(GetTableFileName());
  if (!table) {
    group->Remove();
    LibMessage(IDS_ERROR_6, zvapi::zvMessageWarning, zvapi::zvButtonSetOk, false);
    return;
  }
  // Filled before the Update inside the open group, so the table is drawn there with its figures
  // and the phantom shows them.
  FillTable(zvapi::QueryPtr<zvapi::ITable>(table));
  group->OpenForDrawing();
  table->Update();
  group->CloseForDrawing();
  zvapi::IZelvraDocument2DPtr doc2D = zvapi::QueryPtr<zvapi::IZelvraDocument2D>(m_doc);
  bool placed = false;
  IProcess2DPtr process = doc2D ? doc2D->CreateProcess(zvapi::zvProcess2DCursor) : nullptr;
  IProcessPtr run(process.get());
  zvapi::IPhantom2DPtr phantom = process && run ? process->GetPhantom() : nullptr;
  if (phantom) {
    phantom->SetType(zvapi::zvMoveGroupPhantom);
    phantom->SetGroup(group);
    phantom->SetScale(1.0);
    phantom->SetAngle(0.0);
    phantom->SetOffset(0.0);
    zvapi::IProcess2DEventsPtr events = process->GetProcess2DEvents();
    // Moves only show the table under the cursor; the click places it and ends the process.
    if (events)
      events->AddPlacementChange(kPlaceTableOwner, [&placed](double, double, double, bool dynamic) {
        if (dynamic) return true;
        placed = true;
        return false;
      });
    // The handler refers to this frame: it never outlives it.
    const zl::IfThrown removeHandler([&events] {
      if (events) events->RemoveHandlers(kPlaceTableOwner);
    });
    run->Run(true, false);
    if (events) events->RemoveHandlers(kPlaceTableOwner);
    // Without a click nothing is moved or stored, and the cleanup below discards the table.
    if (placed) {
      double x = 0.0, y = 0.0;
      process->GetCurrentPoint(x, y);
      // The clicked point serves as the displacement of the group. Store has to come after the
      // move and before the release that follows.
      doc2D->MoveObjects({zvapi::QueryPtr<zvapi::IZelvraAPIObject>(group)}, x, y);
      group->Store();
    }
  }
  group->ReleaseObjects(true);
  group->Remove();
}

}  // namespace

// The calculator lives for this call only, so no option or figure carries over to the next run.
void CalcProfileParam() {
  MassInertiaProfileCalculator calculator;
  if (calculator.WaitGetParameters()) calculator.Process();
}
