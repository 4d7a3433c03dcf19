/*
 * Switches the document's snapping off for a command and back on afterwards. SnapInit notes
 * whether snapping was on; if it was not, SnapOff and SnapRestore leave the setting alone.
 */
#include "PropManager/SnapProcess.h"

zvapi::ISnapSettingsPtr SnapProcess::GetSnapSettings() {
  zvapi::IZelvraDocument2DPtr doc = GetZelvraDocument2D();
  if (!doc) return nullptr;
  zvapi::IDocumentSettingsPtr settings = doc->GetDocumentSettings();
  zvapi::IDocument2DSettingsPtr settings2D(settings.get());
  if (!settings2D) return nullptr;
  return settings2D->GetSnapSettings();
}

void SnapProcess::SnapInit() {
  if (zvapi::ISnapSettingsPtr snap = GetSnapSettings()) m_enableSnap = !snap->GetSnappingOff();
}

void SnapProcess::SnapOff() {
  if (!m_enableSnap) return;
  zvapi::ISnapSettingsPtr snap = GetSnapSettings();
  if (snap && !snap->GetSnappingOff()) snap->SetSnappingOff(true);
}

// SnapInit must have run before SnapOff, or the setting it reads would already be changed.
void SnapProcess::SnapRestore() {
  if (!m_enableSnap) return;
  zvapi::ISnapSettingsPtr snap = GetSnapSettings();
  if (snap && snap->GetSnappingOff()) snap->SetSnappingOff(false);
}
