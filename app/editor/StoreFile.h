#pragma once

#include <wx/string.h>

#include <cstddef>
#include <optional>
#include <vector>

// The store file's text split into lines as the toolkit's reader splits it
// (at "\r\n", "\r" and "\n").
std::vector<wxString> StoreLines(const wxString& text);

// A line of the store that the toolkit's reader cannot take: it stops on an
// internal check of its own there (an entry without a name, a value in
// quotes with a quote inside, a group that appears a second time and the
// entries under it).
struct UnreadableLine {
  size_t index;
  wxString message; // for the store's messages; empty for the lines under a repeated group
};
std::vector<UnreadableLine> UnreadableLines(const std::vector<wxString>& lines,
                                            const wxString& fileName);

// A readable copy of a damaged store file: its unreadable lines stand in it
// as comments, so that the toolkit reads the rest. Writing back puts them in
// again where their comments are. The copy is a private temporary file,
// removed with this object.
class ReadableStoreCopy {
public:
  // The copy of a file with unreadable lines; nothing when every line is
  // readable (or the file cannot be read).
  static std::optional<ReadableStoreCopy> OfDamaged(const wxString& storePath);

  ReadableStoreCopy(ReadableStoreCopy&& other) noexcept;
  ReadableStoreCopy& operator=(ReadableStoreCopy&&) = delete;
  ReadableStoreCopy(const ReadableStoreCopy&) = delete;
  ReadableStoreCopy& operator=(const ReadableStoreCopy&) = delete;
  ~ReadableStoreCopy();

  const wxString& Path() const { return m_copyPath; }

  // A message for each unreadable line, naming the store file.
  void LogMessages() const;

  // When the copy has changed, writes it to the store file with the
  // unreadable lines put back.
  void WriteBack() const;

private:
  ReadableStoreCopy(wxString storePath, wxString copyPath, std::vector<wxString> kept,
                    wxString written, std::vector<wxString> messages);

  wxString m_storePath;
  wxString m_copyPath;
  std::vector<wxString> m_kept; // the unreadable lines, by comment number
  wxString m_written;           // the copy as made
  std::vector<wxString> m_messages;
};
