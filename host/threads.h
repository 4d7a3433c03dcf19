// The host's thread standards: thread library files in the host's own text format (see
// host/README.md), the settings' ordered list of them, and the loaded standards.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/object.h"
#include "zvapi/zvapi.h"

namespace host {

struct ThreadRow {
  double diameter = 0;
  double pitch = 0;
  std::wstring marking;
  // The three lengths of a taper thread (0 for a cylindrical one).
  double l = 0, l1 = 0, l2 = 0;
};

class ThreadTable : public Object<zvapi::IThreadPattern> {
 public:
  ThreadTable(std::wstring fileName, std::wstring name, double taper, double coefficient,
              std::vector<ThreadRow> rows);

  std::wstring GetFileName() override { return m_fileName; }
  std::wstring GetName() override { return m_name; }
  double GetTaperAngle() override { return m_taper; }
  double GetHoleCoefficient() override { return m_coefficient; }
  int GetThreadCount() override { return static_cast<int>(m_rows.size()); }
  bool GetThread(int index, double& diameter, double& pitch, std::wstring& marking, double& l,
                 double& l1, double& l2) override;
  std::vector<double> GetDiameters() override;
  std::vector<double> GetPitches(double diameter) override;
  bool GetThreadParams(double diameter, double pitch, std::wstring& marking, double& l, double& l1,
                       double& l2) override;

  const std::vector<ThreadRow>& Rows() const { return m_rows; }

 private:
  std::wstring m_fileName;
  std::wstring m_name;
  double m_taper;
  double m_coefficient;
  std::vector<ThreadRow> m_rows;
};

// Reads a thread library file; null, with the reason in error, when it is missing or malformed.
zvapi::SmartPtr<ThreadTable> ReadThreadTable(const std::wstring& path, std::string& error);

struct ThreadFileEntry {
  std::filesystem::path path;
  bool enabled = true;
};

class ThreadLibraries : public Object<zvapi::ILibArraySettings> {
 public:
  int GetCount() override { return static_cast<int>(entries.size()); }
  bool GetItem(int index, std::wstring& path, bool& enabled) override;

  std::vector<ThreadFileEntry> entries;
};

// The thread library files shipped with the host: ISO metric coarse, ISO metric fine (disabled)
// and the taper pipe thread.
std::vector<ThreadFileEntry> ShippedThreadFiles();

// Loaded standards are kept by path: the same path gives the same object again.
class ThreadStandards {
 public:
  // Null, with the reason, for a file that does not load; a failed file is tried again next time.
  zvapi::SmartPtr<ThreadTable> Load(const std::wstring& path, std::string& error);

 private:
  std::map<std::wstring, zvapi::SmartPtr<ThreadTable>> m_loaded;
};

}  // namespace host
