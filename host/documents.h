// Documents of the stand-in host, one class per kind: drawings and fragments are 2D documents,
// a part is a 3D document, then specifications and text documents.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "host/app_events.h"
#include "host/choose.h"
#include "host/drawing.h"
#include "host/events.h"
#include "host/insertions.h"
#include "host/model3d.h"
#include "host/object.h"
#include "host/processes.h"
#include "host/selection.h"
#include "host/specifications.h"
#include "zvapi/zvapi.h"

namespace host {

class Host;
class Document2D;

// The host's side of every document, whatever its kind. Counted through its interface.
class Document {
 public:
  virtual ~Document() = default;
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  virtual zvapi::IZelvraDocument* Interface() = 0;
  virtual Document2D* As2D() { return nullptr; }
  long AddRef() { return Interface()->AddRef(); }
  long Release() { return Interface()->Release(); }
  zvapi::IAPIObject* Identity() {
    return static_cast<zvapi::IAPIObject*>(Interface()->QueryInterface(zvapi::IAPIObject::IID));
  }

  // The transfer service's number of this document.
  int Reference() const { return m_reference; }
  zvapi::zvDocumentTypeEnum Kind() const { return m_kind; }
  const std::wstring& Name() const { return m_name; }
  bool IsClosed() const { return m_closed; }
  void MarkClosed() { m_closed = true; }

  DocumentEvents& Events() { return *m_events; }
  // Attaches specification descriptions in the given state, or gives the attached ones that state.
  void AttachSpecification(zvapi::zvSlaveActiveEnum state);
  DocumentFrame& Frame() { return *m_frame; }
  // The document was opened for reading only.
  bool readOnly = false;
  // The full path of its file; empty until it is saved or when it was never opened from one.
  std::wstring path;
  // The parts of the document as a whole (host/document_parts.cpp): its layout sheets (drawings,
  // specifications and text documents, from one sheet on), the requirements and the roughness
  // sign of a drawing, the specification descriptions and objects, a text document's main text.
  LayoutSheetsObject* Sheets() { return m_sheets.get(); }
  virtual TechnicalDemandObject* TechnicalDemand() { return nullptr; }
  virtual SpecRoughObject* SpecRough() { return nullptr; }
  virtual FreeText* MainText() { return nullptr; }
  // A new description attached in state 2, and the last one (made when there is none).
  SpecDescriptionObject& AddDescription();
  SpecDescriptionObject& LastDescription();
  SpecDescriptionsObject* Descriptions() { return m_specification.get(); }
  SpecRegister& SpecObjects() { return m_specObjects; }
  // Appends a line to the main text: its items, or an inserted object; answers its index.
  virtual int AddMainTextLine(int kind, const LineValue& items, const zvapi::IAPIObjectPtr& inserted) { return -1; }
  // The document's own objects among those given are deleted; other kinds keep none.
  virtual bool DeleteOwnObjects(const std::vector<zvapi::IZelvraAPIObjectPtr>&) { return false; }
  bool RedrawOf(zvapi::zvRedrawModeEnum mode);
  // The library's activation of the document, and its two-flag call (journalled).
  bool ActivateOf();
  void FlagsOf(bool first, bool second);
  // The library's close, the option journalled with it.
  bool CloseOf(zvapi::DocumentCloseOptions option);

 protected:
  Document(Host& host, zvapi::zvDocumentTypeEnum kind, std::wstring name, int reference);
  bool ActivateToolbarSetOf(const std::wstring& name);

  Host& m_host;
  zvapi::zvDocumentTypeEnum m_kind;
  std::wstring m_name;
  int m_reference;
  bool m_closed = false;
  zvapi::SmartPtr<DocumentEvents> m_events;
  zvapi::SmartPtr<SpecDescriptionsObject> m_specification;
  zvapi::SmartPtr<LayoutSheetsObject> m_sheets;
  SpecRegister m_specObjects;
  zvapi::SmartPtr<DocumentFrame> m_frame{new DocumentFrame};
};

// The generic document operations for a document answering interface I.
template <class I, class... More>
class DocumentOf : public Object<I, zvapi::IZelvraAPIObject, More...>, public Document {
  using Counted = Object<I, zvapi::IZelvraAPIObject, More...>;

 public:
  DocumentOf(Host& host, zvapi::zvDocumentTypeEnum kind, std::wstring name, int reference)
      : Document(host, kind, std::move(name), reference) {}
  long AddRef() override { return Counted::AddRef(); }
  long Release() override { return Counted::Release(); }
  zvapi::IZelvraDocument* Interface() override { return this; }

  zvapi::zvDocumentTypeEnum GetDocumentType() override { return m_kind; }
  std::wstring GetName() override { return m_name; }
  bool Activate() override { return ActivateOf(); }
  void SetFlags(bool first, bool second) override { FlagsOf(first, second); }
  bool ActivateToolbarSet(const std::wstring& name) override { return ActivateToolbarSetOf(name); }
  zvapi::ISpecificationDescriptionsPtr GetSpecificationDescriptions() override {
    return zvapi::ISpecificationDescriptionsPtr(m_specification.get());
  }
  zvapi::IZelvraDocumentEventsPtr GetDocumentEvents() override {
    return zvapi::IZelvraDocumentEventsPtr(m_events.get());
  }
  zvapi::IDocumentFramePtr GetDocumentFrame() override {
    return zvapi::IDocumentFramePtr(m_frame.get());
  }
  std::wstring GetObjectTypeName(int typeCode) override { return ObjectTypeName(typeCode); }
  bool Redraw(zvapi::zvRedrawModeEnum mode) override { return RedrawOf(mode); }
  bool DeleteObjects(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) override {
    return DeleteOwnObjects(objects);
  }
  bool IsReadOnly() override { return readOnly; }
  zvapi::ILayoutSheetsPtr GetLayoutSheets() override { return zvapi::ILayoutSheetsPtr(m_sheets.get()); }
  std::wstring GetPathName() override { return path; }
  bool Close(zvapi::DocumentCloseOptions option) override { return CloseOf(option); }
};

// The distance within which the user picks an object, in the units of the active view.
constexpr double kPickAperture = 1.0;

// A drawing or a fragment; a drawing also answers IDrawingDocument.
class Document2D : public DocumentOf<zvapi::IZelvraDocument2D, zvapi::IDrawingDocument,
                                     zvapi::IFragmentDocument, zvapi::IInsertionsManager> {
 public:
  using ObjectsSource = EventSource<bool(const std::vector<zvapi::IDrawingObjectPtr>&)>;
  using BeginProcessSource =
      EventSource<bool(zvapi::DrawingObjectTypeEnum, const zvapi::IDrawingObjectPtr&)>;

  Document2D(Host& host, zvapi::zvDocumentTypeEnum kind, std::wstring name, int reference);
  Document2D* As2D() override { return this; }
  void* QueryInterface(zvapi::IAPIObjectIID iid) override;
  zvapi::ISpecRoughPtr GetSpecRough() override { return zvapi::ISpecRoughPtr(m_specRough.get()); }
  zvapi::ITechnicalDemandPtr GetTechnicalDemand() override {
    return zvapi::ITechnicalDemandPtr(m_techDemand.get());
  }
  TechnicalDemandObject* TechnicalDemand() override { return m_techDemand.get(); }
  SpecRoughObject* SpecRough() override { return m_specRough.get(); }

  zvapi::IMacroObjectPtr GetEditedLibraryObject() override { return m_edited; }
  // Change and stamp brackets, journalled.
  bool BeginChange(bool flag) override;
  bool EndChange(bool flag) override;
  void StampBracket(bool value) override;
  zvapi::ISelectionManagerPtr GetSelectionManager() override {
    return zvapi::ISelectionManagerPtr(m_selection.get());
  }
  zvapi::IDrawingObjectEventsPtr GetDrawingObjectEvents(const std::wstring& owner) override;
  // Processes and settings (host/processes.cpp).
  zvapi::IProcess2DPtr CreateProcess(zvapi::zvProcess2DTypeEnum type) override;
  zvapi::IDocumentSettingsPtr GetDocumentSettings() override;
  SnapSettings& Snap();
  zvapi::IViewsAndLayersManagerPtr GetViewsAndLayersManager() override;
  zvapi::IChooseManagerPtr GetChooseManager() override;
  zvapi::IDrawingGroupsPtr GetDrawingGroups() override;
  bool IsUndoEnabled() override;
  void EnableUndo(bool enable) override;
  bool GetObjectsGabarit(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects, double& left,
                         double& bottom, double& right, double& top) override;
  bool DeleteOwnObjects(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) override;
  zvapi::IZelvraAPIObjectPtr CreateObject(zvapi::ZelvraAPIObjectTypeEnum kind) override;
  // Copies of drawing objects (host/drawing_copy.cpp).
  std::vector<zvapi::IDrawingObjectPtr> CopyObjects(
      const std::vector<zvapi::IZelvraAPIObjectPtr>& objects,
      const zvapi::ICopyObjectParamPtr& settings) override;
  zvapi::IDrawingGroupPtr Decompose(const zvapi::IZelvraAPIObjectPtr& object,
                                    zvapi::zvDecomposeObjectLevelEnum level, int paramType,
                                    double tolerance) override;
  zvapi::IZelvraAPIObjectPtr CurveApproximation(const zvapi::IZelvraAPIObjectPtr& object,
                                                double eps, double maxRadius, bool currentLayer,
                                                bool smooth) override;
  // Moving, turning and mirroring objects, and the change bracket (host/drawing_transform.cpp).
  bool MoveObjects(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects, double dx, double dy) override;
  bool RotateObjects(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects, double x, double y,
                     double angle) override;
  zvapi::IZelvraAPIObjectPtr MirrorObjects(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects,
                                           int copy, int keepAttributes, int deleteSource, double x1,
                                           double y1, double x2, double y2) override;
  void BeginChange() override;
  void EndChange() override;
  // Change brackets opened and not closed yet.
  int OpenChanges() const { return m_openChanges; }
  double GetPickAperture() override;
  zvapi::IDrawingObjectPtr FindObject(double x, double y, double aperture,
                                      zvapi::IZelvraAPIObjectPtr& extra) override;
  void SetRedraw(bool enable) override;
  zvapi::IUserDataStoragesMngPtr GetUserDataStoragesMng() override;
  zvapi::ILocalCoordinateSystem2DPtr AddLocalCoordinateSystem(double x, double y, double angle,
                                                            double scaleX, double scaleY) override;
  // Local coordinate systems made and not removed yet.
  int OpenLocalSystems() const { return *m_localSystems; }
  void HandOverObjects(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) override;
  // The stand-in answers no unless the driver says otherwise.
  bool GetLibraryObjectSetting() override { return libraryObjectSetting; }
  bool IsMacroEditing() override { return macroEditing; }
  zvapi::IPropertyMngPtr GetPropertyMng() override;
  // A fragment answers IFragmentDocument; a sketch is a fragment made as one.
  bool IsSketch() override { return sketch; }
  bool libraryObjectSetting = false;
  bool macroEditing = false;
  bool sketch = false;
  bool Parametrize(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects,
                   const zvapi::IParametrizationParamPtr& settings) override;
  // The area the driver queued: the face around its point in the current view.
  zvapi::IDrawingGroupPtr GetObjectsArea() override;
  // The association of dimensions with the curves through their measured points.
  int AssociateDimensions(std::vector<zvapi::DrawingObjectTypeEnum>& types,
                          zvapi::zvCheckObjectsTypeEnum scope,
                          std::vector<zvapi::zvCheckStyleEnum>& styles, int& complete,
                          int& incomplete) override;
  // The sheet's box drawn as four segments of style 1 with the sheet's number at its centre, in a
  // new temporary group of the current view (host/document_drawing.cpp).
  zvapi::IDrawingGroupPtr GetSpecificationSheetGroup(const zvapi::ISpecificationDocumentPtr& spec,
                                                     int mode, int sheet, double scale) override;
  // The drawing and the highlighting (host/document_drawing.cpp).
  host::Drawing& DrawingModel();
  ChooseManager& Choose();

  void SetEditedLibraryObject(zvapi::IMacroObjectPtr object) { m_edited = std::move(object); }
  // The insertions manager (host/insertions.cpp).
  zvapi::IInsertionDefinitionPtr NewInsertionDefinition(zvapi::zvInsertionTypeEnum type,
                                                        const std::wstring& name,
                                                        const std::wstring& source) override;
  InsertionDefinitions insertionDefinitions;
  SelectionManager& Selection() { return *m_selection; }

  // Drawing-object events, by owner key.
  ObjectsSource beginDelete, updateObject, beginDestroyObject, beginPropertyChanged;
  BeginProcessSource beginProcess;
  size_t DrawingEventHandlers(const std::wstring& owner) const;

 private:
  zvapi::IMacroObjectPtr m_edited;
  zvapi::SmartPtr<SelectionManager> m_selection;
  std::unique_ptr<host::Drawing> m_drawing;
  zvapi::SmartPtr<ChooseManager> m_choose;
  zvapi::SmartPtr<Document2DSettings> m_settings2D;
  int m_openChanges = 0;
  // Segments and arcs with ends set and not applied when the outermost change began.
  std::vector<int> m_pendingAtChange;
  std::shared_ptr<int> m_localSystems = std::make_shared<int>(0);
  zvapi::SmartPtr<TechnicalDemandObject> m_techDemand;
  zvapi::SmartPtr<SpecRoughObject> m_specRough;
};

// A part.
class Document3D : public DocumentOf<zvapi::IZelvraDocument3D> {
 public:
  Document3D(Host& host, std::wstring name, int reference);
  zvapi::ISelectionManagerPtr GetSelectionManager() override {
    return zvapi::ISelectionManagerPtr(m_selection.get());
  }
  SelectionManager& Selection() { return *m_selection; }
  zvapi::IProcess3DPtr CreateProcess(zvapi::zvProcess3DTypeEnum type) override;
  zvapi::IPartPtr GetTopPart() override {
    return zvapi::IPartPtr(static_cast<zvapi::IPart*>(&m_model.TopPart()));
  }
  zvapi::IChooseManagerPtr GetChooseManager() override;
  bool DeleteOwnObjects(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) override;
  // The model and the highlighting (host/document_drawing.cpp).
  Model3D& Model() { return m_model; }
  ChooseManager& Choose();

 private:
  zvapi::SmartPtr<SelectionManager> m_selection;
  Model3D m_model;
  zvapi::SmartPtr<ChooseManager> m_choose;
};

class SpecificationDocument : public DocumentOf<zvapi::ISpecificationDocument> {
 public:
  SpecificationDocument(Host& host, std::wstring name, int reference)
      : DocumentOf(host, zvapi::zvDocumentSpecification, std::move(name), reference) {}
  bool GetSheetGabarit(double& x1, double& y1, double& x2, double& y2) override {
    x1 = box[0];
    y1 = box[1];
    x2 = box[2];
    y2 = box[3];
    return true;
  }
  // Left, bottom, right, top of every sheet; shown in a dump once set.
  std::array<double, 4> box{0, 0, 210, 297};
  bool boxSet = false;
};

// A text document, and any document of a kind the host does not model further (which does not
// answer ITextDocument).
class TextDocument : public DocumentOf<zvapi::ITextDocument> {
 public:
  TextDocument(Host& host, zvapi::zvDocumentTypeEnum kind, std::wstring name, int reference);
  void* QueryInterface(zvapi::IAPIObjectIID iid) override;
  zvapi::ITextPtr GetMainText() override;
  bool Update() override;
  void SwitchStamp(bool on) override;
  FreeText* MainText() override;
  int AddMainTextLine(int kind, const LineValue& items, const zvapi::IAPIObjectPtr& inserted) override;
  // One dump line a line of the main text as it was last applied.
  std::vector<JsonObject> DumpLines() const;
  int updates = 0;

 private:
  zvapi::SmartPtr<FreeText> m_mainText;
  std::vector<JsonObject> m_shownLines;
};

// Makes the document class of a kind.
zvapi::SmartPtr<Document> MakeDocument(Host& host, zvapi::zvDocumentTypeEnum kind,
                                       std::wstring name, int reference);

const char* DocumentKindName(zvapi::zvDocumentTypeEnum kind);

}  // namespace host
