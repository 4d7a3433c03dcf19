// The driver's hands on drawings and models: objects made as the user would draw them, the
// selection, the edited library object, dumps and pictures, and the library's object factories.
#include <algorithm>
#include <fstream>
#include <system_error>
#include <unordered_map>

#include "host/driver/driver.h"
#include "host/document_file.h"
#include "host/files.h"
#include "host/driver/dump.h"
#include "host/texts.h"
#include "host/driver/search.h"

namespace host {

// Document number 0 stands for the active document, and any other number is looked up by
// reference. Callers take a null result to mean that there is no drawing to work on.
Document2D* Driver::Doc2D(int doc) {
  Document* d = doc ? m_host->FindDocument(doc) : m_host->ActiveDocument();
  return d ? d->As2D() : nullptr;
}

// Follows the same numbering as Doc2D. The cast gives null for a document of another kind, so
// callers such as Object and Select can try both getters in turn without asking for the kind
// first.
Document3D* Driver::Doc3D(int doc) {
  Document* d = doc ? m_host->FindDocument(doc) : m_host->ActiveDocument();
  return d ? dynamic_cast<Document3D*>(d) : nullptr;
}

// Decides where a new object goes. With macro 0 it is the top level of the current view; otherwise
// it is inside that macro object, in the macro's own view, even if another view is current. An
// unknown id or an object that is not a macro gives nullopt.
std::optional<Place> Driver::PlaceFor(Document2D& doc, int macro) const {
  Drawing& drawing = doc.DrawingModel();
  if (!macro) return Place{drawing.CurrentView().number, 0};
  const DrawingItem* holder = drawing.Find(macro);
  if (!holder || holder->Kind() != zvapi::zvDrMacro) return std::nullopt;
  return Place{holder->place.view, macro};
}

// The macro is checked against the document active at this moment, and only its bare id is kept.
// Zero is accepted even with no document open, and a refused id leaves the earlier target in
// force.
bool Driver::SetAddTarget(int macro) {
  if (macro) {
    Document2D* doc = Doc2D();
    if (!doc || !PlaceFor(*doc, macro)) return false;
  }
  m_addMacro = macro;
  return true;
}

// Returns 0 if no object could be created. Otherwise the values are set first and Finish comes
// last, a pattern the other Add calls for drawing objects share; those without a layer argument
// hand Finish -1 for it.
int Driver::AddSegment(double x1, double y1, double x2, double y2, int style, int layer) {
  auto object = NewObject<SegmentObject>();
  if (!object) return 0;
  object->SetX1(x1);
  object->SetY1(y1);
  object->SetX2(x2);
  object->SetY2(y2);
  return Finish(object, style, layer);
}

int Driver::AddPolyline(const std::vector<double>& points, bool closed, int style) {
  auto object = NewObject<PolylineObject>();
  if (!object) return 0;
  // The points are a flat run of x, y pairs. The bound i + 1 < size leaves out an unpaired last
  // number, so five numbers make two points and an empty vector makes none.
  for (size_t i = 0; i + 1 < points.size(); i += 2) object->AddPoint(points[i], points[i + 1]);
  object->SetClosed(closed);
  return Finish(object, style, -1);
}

int Driver::AddEllipseArc(double xc, double yc, double a, double b, double t1, double t2,
                          double angle, int style) {
  auto object = NewObject<EllipseArcObject>();
  if (!object) return 0;
  object->SetXc(xc);
  object->SetYc(yc);
  object->SetA(a);
  object->SetB(b);
  object->SetAngle(angle);
  object->SetT1(t1);
  object->SetT2(t2);
  return Finish(object, style, -1);
}

// Two failures are told apart: -1 for markup that does not parse, 0 when no object could be
// created. Parsing comes first, so bad markup leaves no half-made text in the drawing.
int Driver::AddText(double x, double y, const std::wstring& markup, double height, double angle,
                    int style, int layer) {
  // The height reaches the text through the font values handed to the parser, not through a setter
  // on the object.
  FontValues font;
  font.height = height;
  const std::optional<TextValue> text = ParseMarkup(markup, font);
  if (!text) return -1;
  auto object = NewObject<DrawingTextObject>();
  if (!object) return 0;
  object->SetX(x);
  object->SetY(y);
  object->SetAngle(angle);
  object->Assign(*text);
  return Finish(object, style, layer);
}

// Queues one answer for the text editor. The markup is parsed only to refuse a bad string now, and
// the string itself is queued, not the parsed value. An answer without markup is queued unchecked.
bool Driver::QueueTextEdit(const std::optional<std::wstring>& markup) {
  if (markup && !ParseMarkup(*markup)) return false;
  m_host->textEditorAnswers.push_back(markup);
  return true;
}

int Driver::AddLine(double x, double y, double angle) {
  auto object = NewObject<LineObject>();
  if (!object) return 0;
  object->SetX(x);
  object->SetY(y);
  object->SetAngle(angle);
  return Finish(object, zvapi::zvCSThin, -1);
}

int Driver::AddCircle(double xc, double yc, double radius, int style) {
  auto object = NewObject<CircleObject>();
  if (!object) return 0;
  object->SetXc(xc);
  object->SetYc(yc);
  object->SetRadius(radius);
  return Finish(object, style, -1);
}

int Driver::AddArc(double xc, double yc, double radius, double angle1, double angle2,
                   bool clockwise, int style) {
  auto object = NewObject<ArcObject>();
  if (!object) return 0;
  object->SetXc(xc);
  object->SetYc(yc);
  object->SetRadius(radius);
  object->SetAngle1(angle1);
  object->SetAngle2(angle2);
  object->SetDirection(clockwise);
  return Finish(object, style, -1);
}

int Driver::AddPoint(double x, double y, int style) {
  auto object = NewObject<PointObject>();
  if (!object) return 0;
  object->SetX(x);
  object->SetY(y);
  return Finish(object, style, -1);
}

int Driver::AddAxisLine(double x1, double y1, double x2, double y2) {
  auto object = NewObject<AxisLineObject>();
  if (!object) return 0;
  object->SetX1(x1);
  object->SetY1(y1);
  object->SetX2(x2);
  object->SetY2(y2);
  return Finish(object, zvapi::zvCSAxial, -1);
}

int Driver::AddCentreMarker(double xc, double yc, zvapi::zvCentreMarkerEnum sign, double semiAxis) {
  auto object = NewObject<CentreMarkerObject>();
  if (!object) return 0;
  object->SetXc(xc);
  object->SetYc(yc);
  object->SetSignType(sign);
  // The four half-axes are set one by one to the same length, which makes the sign symmetrical
  // about its centre.
  for (auto axis :
       {zvapi::zvAxisXPlus, zvapi::zvAxisXMinus, zvapi::zvAxisYPlus, zvapi::zvAxisYMinus})
    object->SetSemiAxisLength(axis, semiAxis);
  return Finish(object, zvapi::zvCSAxial, -1);
}

// The library's own data (type, identity, path and record) is written straight into the
// parameters, and the placement is set separately. All of it is in place before Finish.
int Driver::AddMacro(int objectType, const std::wstring& identity,
                     const std::vector<uint8_t>& record, double x, double y, double angle,
                     const std::wstring& path) {
  auto object = NewObject<MacroObject>();
  if (!object) return 0;
  object->parameters->objectType = objectType;
  object->parameters->identity = identity;
  object->parameters->path = path;
  object->parameters->record = record;
  object->SetPlacement(x, y, angle, false);
  return Finish(object, zvapi::zvCSNormal, -1);
}

// Returns the new view's number, or -1 without a drawing. The view also becomes the current one,
// so objects added later with no macro target land in it.
int Driver::AddView(double x, double y, double scale, double angle) {
  Document2D* doc = Doc2D();
  if (!doc) return -1;
  ViewObject& view = doc->DrawingModel().AddView();
  // A scale of zero or less becomes 1: 0.5 is kept, -2 turns into 1. Drawing::Transform inverts a
  // view's placement and divides by this scale, so it must not be zero.
  view.placement = {x, y, angle, scale > 0 ? scale : 1, false};
  view.name = L"View " + std::to_wstring(view.number);
  doc->DrawingModel().SetCurrentView(view.number);
  return view.number;
}

// Looks in the active document, whichever of the two kinds it is. An id that is not found gives
// null, which the factory calls below pass on to the library as it is.
zvapi::IZelvraAPIObjectPtr Driver::Object(int id) {
  if (Document2D* doc = Doc2D())
    if (DrawingItem* item = doc->DrawingModel().Find(id))
      return doc->DrawingModel().ApiObject(*item);
  if (Document3D* doc = Doc3D())
    if (ModelObject* object = doc->Model().Find(id))
      return zvapi::IZelvraAPIObjectPtr(static_cast<zvapi::IZelvraAPIObject*>(object));
  return nullptr;
}

// Adds to the selection without clearing it first; Unselect does that. False means that no drawing
// or model is active. Ids that are not found are skipped, and the call still answers true.
bool Driver::Select(const std::vector<int>& ids) {
  SelectionManager* selection = nullptr;
  if (Document2D* doc = Doc2D()) selection = &doc->Selection();
  if (Document3D* doc = Doc3D()) selection = &doc->Selection();
  if (!selection) return false;
  // One pass over the document's objects, then a lookup per id: thousands of ids stay quick.
  std::unordered_map<int, zvapi::IZelvraAPIObjectPtr> byId;
  // Entries start as null and are filled when the pass meets the object, so an id still null
  // afterwards was not found. A repeated id shares one entry.
  for (int id : ids) byId.emplace(id, nullptr);
  if (Document2D* doc = Doc2D()) {
    Drawing& drawing = doc->DrawingModel();
    for (DrawingItem* item : drawing.Items())
      if (auto it = byId.find(item->id); it != byId.end()) it->second = drawing.ApiObject(*item);
  } else if (Document3D* doc = Doc3D()) {
    // A model object marked as deleted leaves its entry null, so it is treated like an unknown id.
    for (ModelObject* object : doc->Model().Objects())
      if (auto it = byId.find(object->id); it != byId.end() && !object->deleted)
        it->second = zvapi::IZelvraAPIObjectPtr(static_cast<zvapi::IZelvraAPIObject*>(object));
  }
  // The objects follow the order of ids, not that of the document. For ids 7, 3, 7 with no object
  // 3, the list holds object 7 twice.
  std::vector<zvapi::IZelvraAPIObjectPtr> objects;
  for (int id : ids)
    if (const auto& object = byId[id]) objects.push_back(object);
  selection->Add(objects);
  return true;
}

void Driver::Unselect() {
  if (Document2D* doc = Doc2D()) doc->Selection().UnselectAll();
  if (Document3D* doc = Doc3D()) doc->Selection().UnselectAll();
}

std::vector<int> Driver::SelectedIds() {
  std::vector<int> ids;
  if (Document2D* doc = Doc2D())
    for (auto& object : doc->Selection().GetSelectedObjects())
      ids.push_back(doc->DrawingModel().IdOf(object.get()));
  if (Document3D* doc = Doc3D())
    for (auto& object : doc->Selection().GetSelectedObjects())
      ids.push_back(doc->Model().IdOf(object.get()));
  return ids;
}

// Reads the objects chosen through the document's Choose(), which is reached apart from the
// Selection() that SelectedIds reads. Without a drawing or model the list is empty.
std::vector<int> Driver::HighlightedIds() {
  if (Document2D* doc = Doc2D()) return doc->Choose().ChosenIds();
  if (Document3D* doc = Doc3D()) return doc->Choose().ChosenIds();
  return {};
}

// Id 0 ends the edit in the active drawing. Any other id must name a macro object, and a refused
// one leaves the current edit untouched.
bool Driver::EditObject(int id) {
  Document2D* doc = Doc2D();
  if (!doc) return false;
  if (!id) {
    doc->SetEditedLibraryObject(nullptr);
    m_editDoc = 0;
    return true;
  }
  auto macro = zvapi::QueryPtr<zvapi::IMacroObject>(Object(id));
  if (!macro) return false;
  doc->SetEditedLibraryObject(macro);
  // The document is remembered by reference, so EndEdit can clear the edit even if a command has
  // made another document active meanwhile.
  m_editDoc = doc->Reference();
  return true;
}

// RunCommand calls this after the library's command returns. It does nothing when no edit is open,
// and if the document can no longer be found only the remembered reference is cleared.
void Driver::EndEdit() {
  if (!m_editDoc) return;
  if (Document2D* doc = Doc2D(m_editDoc)) doc->SetEditedLibraryObject(nullptr);
  m_editDoc = 0;
}

std::vector<JsonObject> Driver::Dump() {
  Document* doc = m_host->ActiveDocument();
  return doc ? Dump(doc->Reference()) : std::vector<JsonObject>{};
}

// The lines come in a fixed order: the drawing's items, then the document's parts, then the
// model's objects. SaveDocument writes them in this order, so a change here changes saved files
// too.
std::vector<JsonObject> Driver::Dump(int reference) {
  std::vector<JsonObject> lines;
  if (Document2D* doc = Doc2D(reference)) lines = DumpDrawing(doc->DrawingModel());
  if (Document* doc = m_host->FindDocument(reference)) DumpDocumentParts(*doc, lines);
  if (Document3D* doc = Doc3D(reference))
    for (ModelObject* object : doc->Model().Objects()) {
      JsonObject line;
      line.Set("id", object->id).Set("type", "model").Set("name", object->name);
      line.Set("objectType", object->type).Set("owner", object->owner);
      DescribeModelObject(*object, line);
      lines.push_back(std::move(line));
    }
  return lines;
}

bool Driver::SaveDocument(int reference, const std::filesystem::path& path, std::string& error) {
  Document* doc = m_host->FindDocument(reference);
  if (!doc) {
    error = "no document " + std::to_string(reference);
    return false;
  }
  // The absolute path is what the document keeps below, so it does not depend on the working
  // directory at a later time.
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(path, ec);
  std::ofstream file(full, std::ios::binary);
  if (ec || !file) {
    error = "cannot write " + path.string();
    return false;
  }
  file << DocumentFileHeader(doc->Kind()) << '\n';
  for (const JsonObject& line : Dump(reference)) file << line.ToJson() << '\n';
  // Closing flushes what is still buffered, so a failure such as a full disk shows in the stream's
  // state before success is reported. The destructor would hide it.
  file.close();
  if (!file) {
    error = "cannot write " + path.string();
    return false;
  }
  // The document takes its new path only once the whole file is written; a failed save leaves the
  // old path and adds no journal entry.
  doc->path = host::NameOf(full);
  m_host->journal.Add(
      JournalEntry("document").Set("event", "saved").Set("doc", reference).Set("path", doc->path));
  return true;
}

// A drawing gets its picture with the captions handed along. Another kind of document gets a
// picture of the captions alone, or an empty string if it has none.
std::string Driver::Svg() {
  Document* doc = m_host->ActiveDocument();
  if (!doc) return std::string();
  const std::vector<std::wstring> captions = DocumentPartsCaptions(*doc);
  if (Document2D* doc2D = doc->As2D()) return DrawingSvg(doc2D->DrawingModel(), captions);
  return captions.empty() ? std::string() : CaptionsSvg(captions);
}

bool Driver::SetCursorStep(bool on, double step) {
  Document* doc = m_host->ActiveDocument();
  if (!doc) return false;
  doc->Frame().stepMode = on;
  doc->Frame().step = step;
  return true;
}

bool Driver::SetFrameState(int command, int state) {
  Document* doc = m_host->ActiveDocument();
  if (!doc) return false;
  doc->Frame().commandStates[command] = state;
  return true;
}

// The cast keeps the index within 0 to 255 by dropping the higher bits: key 272 lands on entry 16.
void Driver::SetKeyDown(int virtualKey, bool down) {
  m_host->Services().keysDown[static_cast<unsigned char>(virtualKey)] = down;
}

int Driver::AddModelObject(const std::wstring& name, int type, int owner) {
  Document3D* doc = Doc3D();
  return doc ? doc->Model().Add(name, type, owner).id : 0;
}

bool Driver::ModelObjectExists(int id) {
  Document3D* doc = Doc3D();
  return doc && doc->Model().Find(id);
}

// The library is loaded first if need be, since its callbacks are registered during loading. Null
// means that the load failed, that no such callback was registered, or that the callback itself
// answered null.
zvapi::ILibraryHotPointsObject* Driver::HotPointsFactory(int id) {
  if (!EnsureLoaded() || !m_host->registrar().hotPoints) return nullptr;
  return m_host->registrar().hotPoints(Object(id));
}

zvapi::ILibraryPropertiesObject* Driver::PropertiesFactory(int id) {
  if (!EnsureLoaded() || !m_host->registrar().properties) return nullptr;
  return m_host->registrar().properties(Object(id));
}

void Driver::CreateCopy(int id) {
  if (!EnsureLoaded() || !m_host->registrar().createCopy) return;
  m_host->registrar().createCopy(Object(id));
}

// A sketch is a fragment document with its sketch flag set. The flag is set after NewDocument
// returns, so whatever runs during creation does not see it yet.
int Driver::NewSketch(const std::wstring& name) {
  const int doc = NewDocument(zvapi::zvDocumentFragment, name);
  if (Document2D* sketch = Doc2D(doc)) sketch->sketch = true;
  return doc;
}

bool Driver::SetMacroEditing(int doc, bool on) {
  Document2D* doc2D = Doc2D(doc);
  if (!doc2D) return false;
  doc2D->macroEditing = on;
  return true;
}

bool Driver::SetLibraryObjectSetting(int doc, bool on) {
  Document2D* doc2D = Doc2D(doc);
  if (!doc2D) return false;
  doc2D->libraryObjectSetting = on;
  return true;
}

}  // namespace host
