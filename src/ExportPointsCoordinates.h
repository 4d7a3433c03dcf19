// Export of points picked in a 3D model to a text file (80).
#pragma once

#include <memory>

#include <string>
#include <vector>

#include "Events/ObjectsRegistrator3D.h"
#include "PropManager/PropertyManagerObject.h"
#include "zvapi/zvapi.h"

class ExportPointsCoordinates : public PropertyManagerObject {
 public:
  ExportPointsCoordinates();
  ~ExportPointsCoordinates() override;

  bool OnProcButtonClick(int buttonId) override;
  bool OnChangeControlValue(const IPropertyControlPtr& control) override;
  bool OnControlCommand(const IPropertyControlPtr& control, int buttonId) override;
  bool OnButtonUpdate(int buttonId, bool& enable, int& checked) override;
  void OnSelectItem(const IPropertyControlPtr& control, int index, bool select) override;
  bool Placement3DChange(const IZelvraAPIObjectPtr& object) override;
  bool FilterObjects(const IZelvraAPIObjectPtr& object) override;
  bool ProcessingGroupObjects(const std::vector<IZelvraAPIObjectPtr>& selectedObjs,
                              int selectionType) override;
  void EndProcess() override;

  // The start: true when the process runs (see PropertyManagerObject::StartNoModal).
  bool RunProcess() override;
  void AddOrDeleteObj(const zvapi::IModelObjectPtr& pObj);
  static bool IsValid(const zvapi::IModelObjectPtr& pObj);
  void UpdateProcessParam(bool initOnly);
  // Asks for the file and writes it; true when the file was written.
  bool Save();
  // Writes the coordinates to the file; a failure is shown to the user and answers false.
  bool WriteToFile(const std::wstring& fileName, std::vector<double> coordinates);

 protected:
  void ShowControls() override;

 private:
  zvapi::IZelvraDocument3DPtr Document3D();
  // The chosen local system, when it still exists in the top part (null for the origin).
  bool ChosenSystem(const zvapi::IPartPtr& topPart, zvapi::ILocalCoordinateSystemPtr& system);

  std::unique_ptr<ObjectsRegistrator3D> m_selector;
  std::wstring m_lcsName;
  int m_decimalPlaces = 6;
  // The systems of the list as it was built, kept by identity: item 0 is the top part's origin
  // (null here), item i the system that was at index i - 1.
  std::vector<zvapi::ILocalCoordinateSystemPtr> m_lcsItems;
  int m_lcsIndex = 0;
};
