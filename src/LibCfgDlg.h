// The configuration file zellib.cfg in the host's configurations folder: one byte record per key,
// the key being the number of the command that owns the record.
//
// Layout, little-endian: int32 format number (1), int32 record count, then the records, each an
// int32 key, a uint32 data size and the data (a CBuf record of its owner).
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Macro.h"

// Full path of zellib.cfg; empty when the host gives no system settings.
std::filesystem::path GetCfgFileName();

// One record in memory.
struct StructCFG {
  StructCFG(int command, size_t size, const byte* data);
  // Reads one record at the file's position; null when the record is not there whole within
  // bytesLeft, which is reduced by what was read.
  static std::unique_ptr<StructCFG> Read(std::FILE* file, uint64_t& bytesLeft);
  ~StructCFG();
  StructCFG(const StructCFG&) = delete;
  StructCFG& operator=(const StructCFG&) = delete;

  bool HasData() const { return countByte != 0 && m_data; }
  // Appends the record as it lies in the file; nothing for a record without data.
  void AppendTo(std::string& bytes) const;
  byte* GetData() const { return m_data; }
  void SetData(const byte* data, size_t size);

  int numberCommand;
  size_t countByte;

 protected:
  byte* m_data = nullptr;
};

// A short-lived view of the file: reads it, hands out the record of one key, merges a record
// into the others and writes the file back. Whatever way a record is stored, the file's other
// records are kept.
class CFG {
 public:
  // Read mode.
  explicit CFG(int command);
  // Write mode: the record to merge; none when size is not positive or data is null.
  CFG(int command, int size, byte* data);
  ~CFG();
  CFG(const CFG&) = delete;
  CFG& operator=(const CFG&) = delete;

  // True when the file could be read.
  bool ReadCfg();
  // Replaces the file atomically by its records merged with this object's; true when the new
  // file is in place. On failure, and for a file the user may not write, the old file is left as
  // it was.
  bool WriteCfg();

  size_t GetSize();
  void* GetData();
  bool GetCommandParam(int command, CBuf& buf);
  void SetCommandParam(int command, CBuf& buf);

 protected:
  StructCFG* GetCfg(bool create);

 private:
  using Records = std::vector<std::unique_ptr<StructCFG>>;

  enum class FileState { absent, read, unreadable };
  // All whole records of the file, in file order.
  FileState LoadFile(Records& records) const;
  bool WriteFile(const std::vector<const StructCFG*>& records) const;

  int m_command;
  std::unique_ptr<StructCFG> m_curentCommParam;
  std::filesystem::path m_nameCfgFile;
  // Write mode after a successful ReadCfg: the whole file with this object's record merged in.
  // Otherwise only the records this object was asked to store.
  Records m_arrCfg;
  bool m_writeOrRead;
  bool m_holdsFile = false;
};

// Removes zellib.cfg at construction and again at destruction, so that every run in the host's
// automated-test mode starts from the defaults. A file that cannot be removed stays in place.
class ConfigDeleter {
 public:
  ConfigDeleter();
  ~ConfigDeleter();
  ConfigDeleter(const ConfigDeleter&) = delete;
  ConfigDeleter& operator=(const ConfigDeleter&) = delete;

 private:
  void Remove() const noexcept;

  std::filesystem::path m_nameCfgFile;
};

// Record 54: the fragment library from which converted shapes take their fragments.
struct ShapesAndSignsCommandParam {
  ShapesAndSignsCommandParam();
  bool LoadParam(CBuf& buf);
  void SaveParam(CBuf& buf) const;

  std::wstring m_hqvFileName;
  std::wstring m_hqvName;
};

// Record 55: the folder of the hole template files.
struct HoleCommandParam {
  HoleCommandParam();
  bool LoadParam(CBuf& buf);
  void SaveParam(CBuf& buf) const;

  std::wstring m_holeTemplateFolder;
};
