#pragma once

#include <wx/string.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The store file's bytes as text: after a byte-order mark, UTF-8, UTF-16 or
// UTF-32 as the mark says; without one, UTF-8, or Latin-1 where the bytes
// are not UTF-8, as the toolkit reads them. What is no character in its
// encoding (a lone surrogate, a unit past U+10FFFF, a broken sequence, an
// odd byte at the end) is read as U+FFFD.
enum class StoreEncoding { Utf8, Latin1, Utf16, Utf32 };
const char* EncodingName(StoreEncoding encoding);

struct StoreText {
  wxString text;
  StoreEncoding encoding = StoreEncoding::Utf8;
  bool replaced = false; // something was read as U+FFFD
};
StoreText DecodeStore(const std::string& bytes);

// The store file's text split into lines as the toolkit's reader splits it
// (at "\r\n", "\r" and "\n").
std::vector<wxString> StoreLines(const wxString& text);

// A line of the store that the toolkit's reader cannot take: it stops on an
// internal check of its own there (an entry without a name, a value in
// quotes with a quote inside, a group that appears a second time and the
// entries under it), or passes over it (a value for a key that a "!" entry
// before it in its group made immutable).
struct UnreadableLine {
  size_t index;
  wxString message; // for the store's messages; empty for the lines under a repeated group
  // The line is readable in other groups: the copy holds its place with an
  // entry, so that what the toolkit adds to the group before it comes after
  // it.
  bool holdsPlace = false;
};
std::vector<UnreadableLine> UnreadableLines(const std::vector<wxString>& lines,
                                            const wxString& fileName);

// A readable copy of a store file that the toolkit cannot read or write as
// it stands: the copy is UTF-8, and the file's unreadable lines stand in it
// as comments, so that the toolkit reads the rest. Writing back puts them in
// again where their comments are, in UTF-8. The copy is a private temporary
// file, removed with this object.
class ReadableStoreCopy {
public:
  // The copy of a file with unreadable lines or in another encoding than
  // UTF-8 (the toolkit would write it back in a form it cannot read again,
  // or fail to write what that encoding cannot hold); nothing when the
  // toolkit reads and writes the file itself (or it cannot be read).
  static std::optional<ReadableStoreCopy> Of(const wxString& storePath);

  ReadableStoreCopy(ReadableStoreCopy&& other) noexcept;
  ReadableStoreCopy& operator=(ReadableStoreCopy&&) = delete;
  ReadableStoreCopy(const ReadableStoreCopy&) = delete;
  ReadableStoreCopy& operator=(const ReadableStoreCopy&) = delete;
  ~ReadableStoreCopy();

  const wxString& Path() const { return m_copyPath; }

  // A message for each unreadable line, and one for what was read as
  // U+FFFD, naming the store file.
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
