/*
 * Switches the process's working directory for one scope, remembering the previous one first and
 * restoring it on destruction; copying is disabled so the restore happens once.
 */
#pragma once

#include <filesystem>
#include <string>

// Makes folder the working folder for its lifetime.
class WorkingFolder {
public:
  explicit WorkingFolder(const std::string& folder) : m_previous(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingFolder() { std::filesystem::current_path(m_previous); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
  std::filesystem::path m_previous;
};
