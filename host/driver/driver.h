// The stand-in host seen from outside: load the library file, open documents, call the library's
// callbacks, act as the user and read the journal. Tests and tools use only this.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/panels.h"

namespace host {

struct DriverOptions {
  std::filesystem::path library = ZV_DEFAULT_LIBRARY;
  // The session folder; a fresh temporary folder when empty (removed with the driver).
  std::filesystem::path folder;
  bool testMode = false;
  // The applications folder; by default the parent of the library's folder.
  std::filesystem::path applicationsFolder;
  // The library's texts; by default <resourceModule>.txt beside the library file.
  std::filesystem::path resourceFile;
  std::wstring identity = L"{7E1A5C3D-9B2F-4D68-A0E4-3C5B7D9F1A26}";
  // What the host knows the library by: the library manager's key, the name of its resource
  // module, the font of its icons.
  std::wstring key = L"APP_ZelLib";
  std::wstring resourceModule = L"zellib";
  std::wstring iconFont = L"ZelLibIcons";
  // False: the library is loaded but its library manager does not know it, so that its look-ups
  // of itself (identity, texts, help) find nothing.
  bool knownToLibraryManager = true;
};

struct CommandState {
  bool enable = false;
  int checked = 0;
  std::wstring reason;
};

struct Version {
  int major = 0, minor = 0, release = 0, build = 0;
};

// The place of a point, part or local system in a dump line (host/driver/model.cpp).
void DescribeModelObject(const ModelObject& object, JsonObject& line);

class Driver {
 public:
  explicit Driver(DriverOptions options = {});
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Loading.
  void SetTestMode(bool on);
  bool Load();
  bool IsLoaded() const { return m_handle != nullptr; }
  // Calls UnloadZelvraLibrary and unmaps the library; its statics are destroyed.
  void Unload();
  const std::string& LoadError() const { return m_loadError; }
  // Whether the last load failed because the library's entry point answered false.
  bool LoadRefused() const { return m_refused; }

  // The library's callbacks (loading the library first when needed).
  void RunCommand(unsigned commandId, zvapi::zvRunCommandModeEnum mode = zvapi::zvRunCommandMenu);
  CommandState State(int commandId);
  int MenuId();
  Version GetVersion();

  // Documents: the transfer service's number of each.
  int NewDocument(zvapi::zvDocumentTypeEnum kind, const std::wstring& name = L"");
  bool Activate(int doc);
  bool Close(int doc);

  // Commands and events (host/driver/events.cpp). RunCommand offers the command to the library
  // manager's handlers first and dispatches it only when all of them let it through.
  // Offers a command of this library (or of the library given) to the library manager's
  // handlers; answers whether every handler let it through.
  bool OfferCommand(unsigned commandId);
  bool OfferCommand(const zvapi::ILibraryPtr& library, unsigned commandId);
  // Another library known to the library manager, for offers of foreign commands.
  zvapi::ILibraryPtr OtherLibrary();
  void RaiseDocumentCreated(int doc);
  void RaiseDocumentOpened(int doc);
  // Raises the document's closing event only; Close raises it too before closing.
  void RaiseDocumentClosing(int doc);
  bool RaiseProcessActivated(int doc, int id);
  void RaiseApplicationDestroy();
  // The library manager's unloading of the library under test, or of another library.
  bool RaiseLibraryUnload(bool other);
  // The closing of a document's window.
  void RaiseFrameClose(int doc);
  bool RaiseKeyUp(int keyCode, int keyFlags = 0);
  // Drawing-object events of a 2D document: "delete", "update", "destroy", "property" (with no
  // objects) or "process" (an object of type objType begins an edit); false for an unknown name
  // or a document that is not 2D.
  bool RaiseDrawingObjectEvent(int doc, const std::string& event, int objType = 0);
  // Selects count plain objects in a 2D or 3D document; 0 clears its selection.
  bool SetSelection(int doc, int count);
  // Attaches specification descriptions in a state to a document.
  bool AttachSpecification(int doc, zvapi::zvSlaveActiveEnum state);
  // How often the library asked the application for its active document.
  int ActiveDocumentQueries() const { return m_host->activeDocumentQueries; }
  // How often layers of a 2D document were asked for by number (-1 for no 2D document).
  int LayerLookups(int doc = 0);

  // Drawings and models (host/driver/drawing.cpp). Objects go into the current view of the
  // active 2D document (or into the add target below); each call answers the new object's id, 0
  // without a 2D document.
  Document2D* Doc2D(int doc = 0);  // 0: the active document
  Document3D* Doc3D(int doc = 0);
  // Where the Add calls put what they make: into the contents of macro object `macro` of the
  // active 2D document, in its frame and view, or (0) into the current view. False, and the
  // target left as it was, when that document has no such macro object.
  bool SetAddTarget(int macro);
  // The place of a new object of a 2D document: its current view, or inside macro object
  // `macro`; nullopt when the document has no such macro object.
  std::optional<Place> PlaceFor(Document2D& doc, int macro) const;
  // A new object of kind T at the add target of the active 2D document; null without one.
  template <class T>
  zvapi::SmartPtr<T> NewObject() {
    Document2D* doc = Doc2D();
    const std::optional<Place> place = doc ? PlaceFor(*doc, m_addMacro) : std::nullopt;
    if (!place) return nullptr;
    return doc->DrawingModel().Create<T>(*place);
  }
  int AddSegment(double x1, double y1, double x2, double y2, int style = 1, int layer = -1);
  int AddLine(double x, double y, double angle);
  int AddCircle(double xc, double yc, double radius, int style = 1);
  int AddArc(double xc, double yc, double radius, double angle1, double angle2, bool clockwise,
             int style = 1);
  int AddPoint(double x, double y, int style = 1);
  int AddAxisLine(double x1, double y1, double x2, double y2);
  int AddCentreMarker(double xc, double yc, zvapi::zvCentreMarkerEnum sign, double semiAxis);
  // points: x1, y1, x2, y2, ...
  int AddPolyline(const std::vector<double>& points, bool closed, int style = 1);
  int AddEllipseArc(double xc, double yc, double a, double b, double t1, double t2,
                    double angle = 0, int style = 1);
  // A drawing text from markup (see host/texts.h) in the default font of the height; -1 for
  // malformed markup.
  int AddText(double x, double y, const std::wstring& markup, double height = 5, double angle = 0,
              int style = 1, int layer = -1);
  // The answer of the next run of the text editor: the edited text as markup, or null to cancel.
  // False for malformed markup.
  bool QueueTextEdit(const std::optional<std::wstring>& markup);
  // A macro object with the user parameters a library stores.
  int AddMacro(int objectType, const std::wstring& identity, const std::vector<uint8_t>& record,
               double x = 0, double y = 0, double angle = 0,
               const std::wstring& path = L"zellib/libzellib.qmx");
  // A new view at a sheet origin, scale and angle, made current; answers its number (-1 without
  // a 2D document).
  int AddView(double x, double y, double scale, double angle = 0);
  // Views and layers of the active 2D document (host/driver/views.cpp); view -1 is the current
  // view. Each answers false without such a document, view or layer.
  bool SetCurrentView(int view);
  // Whether a view's breaks are shown and how many it has (count not negative).
  // The user moves view V to a sheet origin, a positive scale and an angle; false for no such
  // view or the system view 0.
  bool MoveView(int view, double x, double y, double scale, double angle);
  bool SetViewBreaks(int view, bool visible, int count);
  // One line per layer: {"view":V,"layer":N,"name":"...","visible":B,"current":B}.
  std::vector<JsonObject> Layers(int view = -1);
  bool SetLayerName(int layer, const std::wstring& name, int view = -1);
  bool SetLayerCurrent(int layer, int view = -1);
  bool SetLayerVisible(int layer, bool visible, int view = -1);
  // The object of the active document (2D or 3D) with an id; null when there is none.
  zvapi::IZelvraAPIObjectPtr Object(int id);
  // Selection of the active document by ids; unknown ids are skipped.
  bool Select(const std::vector<int>& ids);
  void Unselect();
  std::vector<int> SelectedIds();
  // Ids of the highlighted objects of the active document.
  std::vector<int> HighlightedIds();
  // The 2D document reports macro object id as the edited library object during the next
  // RunCommand; 0 ends that at once.
  bool EditObject(int id);
  // Every object of the active 2D document (or the model objects of a 3D one), one per line.
  std::vector<JsonObject> Dump();
  // The same of any document.
  std::vector<JsonObject> Dump(int doc);
  // Writes the document's file (the host's own form: a header line, then its dump lines) and
  // makes the full path its path; false with error set when it cannot.
  bool SaveDocument(int doc, const std::filesystem::path& path, std::string& error);
  // The sheet box of the active specification.
  bool SetSheetBox(double x1, double y1, double x2, double y2, std::string& error);
  std::string Svg();
  // The document frame's cursor step of the active document.
  bool SetCursorStep(bool on, double step);
  // The state of a host command in the active document's window.
  bool SetFrameState(int command, int state);
  void SetKeyDown(int virtualKey, bool down);
  // Shapes (host/driver/shapes.cpp), in the current view of the active 2D document. Each answers
  // the new object's id; 0 without a 2D document, or when the host refuses the shape at update
  // (it is deleted again and the last error says why).
  int AddEllipse(double xc, double yc, double a, double b, double angle = 0, int style = 1);
  int AddRectangle(double x, double y, double width, double height, double angle = 0,
                   int style = 1);
  int AddPolygon(double xc, double yc, double radius, int count, double angle = 0,
                 bool inscribed = true, int style = 1);
  int AddNurbs(int degree, const std::vector<double>& poles, const std::vector<double>& weights,
               const std::vector<double>& knots, bool closed, int style = 1);
  int AddContour(const std::vector<geo::Piece>& parts, int style = 1);
  struct HatchSettings {
    int hstyle = 0;
    double angle = 45, step = 3, width = 0;
    uint32_t color = 0;
    bool type = true;
  };
  // A hatch or a fill bounded by objects of the current view, at a point (the centre of the
  // first boundary's box unless given). It stays even when its update fails (an open boundary);
  // 0 when an id is no curve of the current view.
  int AddHatch(const std::vector<int>& boundaries, const HatchSettings& settings,
               std::optional<geo::Pt> at, int style = 1, int layer = -1);
  int AddFill(const std::vector<int>& boundaries, uint32_t color, std::optional<geo::Pt> at,
              int style = 1, int layer = -1);
  // A parametric constraint of hatch or fill `object` binding the objects `ids` in order: its
  // number among the object's constraints (from 1); 0 when `object` is no hatch or fill of the
  // active 2D document or an id is no object of it.
  int AddConstraint(int object, const std::vector<int>& ids);
  // Area, centroid, moments and mass of the region the objects bound, through the math service:
  // millimetres (or centimetres), the density in g/cm3 and the length of the prism in the same
  // unit. Nullopt without a 2D document or for an unknown id.
  struct Measurement {
    bool result = false;
    double area = 0, xc = 0, yc = 0, jx = 0, jy = 0, mass = 0;
  };
  std::optional<Measurement> Measure(const std::vector<int>& ids, bool centimetres, double density,
                                     double length);
  // The contours of a boolean operation (1 intersection, 2 the first less the second, 3 union) on
  // two objects of the current view, made in it; nullopt without a 2D document or for an unknown
  // id.
  std::optional<std::vector<int>> Boolean(int first, int second, int operation);
  // The contours around a point of the current view (outer first, then islands; with hatch a
  // hatch on them last), taken into the drawing; ids empty when there is no bounded region
  // there. False without a 2D document.
  bool Boundary(double x, double y, bool hatch, std::optional<std::vector<int>>& ids);
  // The hot points of a library object through the host's factory, in the coordinates of its
  // view (host/driver/hotpoints.cpp); empty when the library gives none. offset is the point's x
  // in the object's own frame, along its axis.
  struct HotPointView {
    int index = 0;
    double x = 0, y = 0;
    int type = 0, cursor = 0;
    double offset = 0, angle = 0;
  };
  std::vector<HotPointView> HotPoints(int id);
  // The user drags hot point index of a library object to (x, y) of its view: the drag's begin,
  // the move, the cursor text and the end. Empty without an adapter.
  struct DragResult {
    bool result = false;
    std::wstring text;
  };
  std::optional<DragResult> Drag(int id, int index, double x, double y);
  // The host's object-properties panel on a library object (host/driver/properties.cpp): the
  // group name, then GetProperty for 0, 1, ... until the library answers false, then
  // UpdateProperty for each, in that order. Nullopt without an adapter.
  struct PropertiesView {
    std::wstring group;
    // Each as the library left it, its caption looked up when the library set none.
    std::vector<zvapi::SmartPtr<PropertyParam>> properties;
  };
  std::optional<PropertiesView> Properties(int id);
  // The user's value for property propertyId of a library object, read as the type of the value
  // UpdateProperty gave (a text also with its serialized form, one line in the default font, as
  // the group text), handed to ApplyProperty; its answer. Nullopt without an adapter or such a
  // property, or for a value that is not of that type.
  std::optional<int> ApplyProperty(int id, int propertyId, const std::wstring& value);
  // The host asks where the marker of property propertyId points (its point index).
  struct MarkerPoint {
    bool result = false;
    double x = 0, y = 0;
    bool valid = false;
  };
  std::optional<MarkerPoint> PropertyMarker(int id, int propertyId, int point);
  // The dictionary of the library under test; null when the library manager does not know it.
  zvapi::IZelvraDictionaryPtr LibraryDictionary();
  // The user's own edits of objects of the active 2D document, journalled by the document.
  bool DeleteObject(int id);
  bool MoveObject(int id, double dx, double dy);
  bool RotateObject(int id, double x, double y, double angle);
  // A model object of the active 3D document; owner 0 for none.
  int AddModelObject(const std::wstring& name, int type, int owner = 0);
  // Whether the active 3D document has a model object with this id.
  bool ModelObjectExists(int id);
  // The model of the active 3D document (host/driver/model.cpp): a part placed in part `in` (0
  // the top part) at an origin turned about z, a 3D point in a part, a local coordinate system of
  // the top part. Each answers the new object's id, 0 without a model or such a part.
  int AddPart(const std::wstring& name, double x, double y, double z, double angle = 0, int in = 0);
  int AddPoint3D(double x, double y, double z, const std::wstring& name = L"", int in = 0);
  int AddLocalSystem(const std::wstring& name, double x, double y, double z, double angle = 0);
  // The user renames or deletes a model object; false for no such object.
  bool RenameModelObject(int id, const std::wstring& name);
  bool DeleteModelObject(int id);
  // The library's factories and copy callback over an object of the active document.
  zvapi::ILibraryHotPointsObject* HotPointsFactory(int id);
  zvapi::ILibraryPropertiesObject* PropertiesFactory(int id);
  void CreateCopy(int id);
  // A new fragment that is a sketch, made active.
  int NewSketch(const std::wstring& name = L"");
  // Whether a 2D document is in macro-editing mode; false for another document.
  bool SetMacroEditing(int doc, bool on);
  // The 2D document's yes/no setting for library objects; false for no such document.
  bool SetLibraryObjectSetting(int doc, bool on);

  // The user on the running process and its panel (host/driver/process.cpp). Each answers what
  // the action reached; with queue set it is kept for the next modal process instead.
  ActionResult Act(UserActionKind action, std::vector<double> numbers = {},
                   const std::wstring& text = L"");
  void Queue(UserActionKind action, std::vector<double> numbers = {},
             const std::wstring& text = L"");
  ActionResult Move(double x, double y, double angle = 0) {
    return Act(UserActionKind::Move, {x, y, angle});
  }
  ActionResult Click(double x, double y, double angle = 0) {
    return Act(UserActionKind::Click, {x, y, angle});
  }
  ActionResult PressButton(int button) { return Act(UserActionKind::Button, {double(button)}); }
  ActionResult ExecuteCommand(int command) {
    return Act(UserActionKind::Command, {double(command)});
  }
  ActionResult SetValue(int controlId, const std::wstring& value) {
    return Act(UserActionKind::SetValue, {double(controlId)}, value);
  }
  ActionResult CheckItem(int controlId, int index, bool on) {
    return Act(UserActionKind::CheckItem, {double(controlId), double(index), on ? 1.0 : 0.0});
  }
  ActionResult SelectItem(int controlId, int index, bool on) {
    return Act(UserActionKind::SelectItem, {double(controlId), double(index), on ? 1.0 : 0.0});
  }
  ActionResult ListCommand(int controlId, int command) {
    return Act(UserActionKind::ListCommand, {double(controlId), double(command)});
  }
  ActionResult Abort() { return Act(UserActionKind::Abort); }
  ActionResult Stop() { return Act(UserActionKind::Stop); }
  ActionResult ActivateProcess() { return Act(UserActionKind::ActivateProcess); }
  // The panel the user sees (the running process's, else the stand-alone one shown last); an
  // empty object when none is open.
  JsonObject PanelView();
  // The process the user works with in a document (the active one when doc is 0), or null.
  ProcessCore* Process(int doc = 0);
  // Object snapping of a 2D document (false: snapping off); false for other documents.
  bool SnapOn(int doc);
  bool SetSnap(int doc, bool on);
  // Faults of the next host calls by name (see host::Faults).
  // False for a name that is not a host call's.
  bool FailNext(const std::string& call) { return m_host->faults.FailNext(call); }
  bool ThrowOnNext(const std::string& call, const std::wstring& text, int skip = 0) {
    return m_host->faults.ThrowOnNext(call, text, skip);
  }
  // The calls of armed faults that were never triggered.
  std::vector<std::string> UnfiredFaults() const { return m_host->faults.Unfired(); }
  // An exported function of the loaded library; null when there is none.
  void* Symbol(const char* name) const;

  // Decomposition into parts answers the composite itself again (see Host).
  void DecomposeAnswersWhole(bool on) { m_host->decomposeAnswersWhole = on; }

  // The user's answers to the next dialogs.
  void AnswerNextMessage(int answer) { m_host->messageAnswers.push_back(answer); }
  void AnswerNextFileDialog(const std::filesystem::path& path) {
    m_host->fileAnswers.push_back(path);
  }
  // The thread the user picks in the next thread dialog; nullopt cancels it.
  void AnswerNextThreadDialog(std::optional<ThreadAnswer> answer) {
    m_host->threadAnswers.push_back(std::move(answer));
  }

  // The journal.
  std::vector<JournalEntry> TakeJournal() { return m_host->journal.TakeNew(); }
  std::vector<JournalEntry> JournalOf(const std::string& kind) const {
    return m_host->journal.OfKind(kind);
  }

  Host& host() { return *m_host; }
  const std::filesystem::path& Folder() const { return m_folder; }
  const DriverOptions& Options() const { return m_options; }

 private:
  // Gives a new object its style and layer (-1 keeps the current one), takes it into the drawing
  // and answers its id; 0 for none.
  template <class T>
  static int Finish(zvapi::SmartPtr<T>& object, int style, int layer) {
    if (!object) return 0;
    object->SetStyle(style);
    if (layer >= 0) object->SetLayer(layer);
    object->Update();
    return object->id;
  }
  bool EnsureLoaded();
  // Drops what holds library code, then the library itself.
  void ReleaseLibrary();
  DriverOptions m_options;
  std::filesystem::path m_folder;
  bool m_ownsFolder = false;
  std::unique_ptr<Host> m_host;
  void* m_handle = nullptr;
  std::string m_loadError;
  bool m_refused = false;
  // The document whose edited library object lasts until the end of the next RunCommand.
  int m_editDoc = 0;
  // The macro object the Add calls make their objects in; 0 for the current view.
  int m_addMacro = 0;
  void EndEdit();
};

}  // namespace host
